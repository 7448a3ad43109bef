// The terminal front end: the tutor full-screen in a text terminal, over ssh as well as
// locally.
//
// It takes the terminal over (TerminalModes), draws each presented frame through the cell
// painter, looking again only at the cells the frame says were written, and decodes the keyboard's
// bytes into key texts. While nobody types it sleeps in poll() on the terminal and on the self-pipe
// of its signal handlers (SignalPipe), with a timeout only while an escape sequence is incomplete.
// Ctrl-Z suspends it with the terminal restored; a resize, a resume and the first frame redraw
// everything. Every way out gives the terminal back as it was: the destructor, the signals that end
// the program (a FrontEndStop out of the core's wait) and, for a crash, the signal pipe's crash
// hook.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "frontends/terminal/CellPainter.h"
#include "frontends/terminal/KeyDecoder.h"
#include "frontends/terminal/SignalPipe.h"
#include "frontends/terminal/TerminalGraphics.h"
#include "frontends/terminal/TerminalImage.h"
#include "frontends/terminal/TerminalModes.h"
#include "screen/FrontEnd.h"
#include "shell/Tutor.h"

namespace syllogrid {

// The exit status when the terminal goes away: a hang-up's, or the end of its input.
constexpr int LostTerminalStatus = endingStatus(SIGHUP);

// How the terminal is drawn on: its colours, the symbols of its pictures, and whether the
// diagram may be drawn as an image, with what is known of the terminal beforehand.
struct TerminalSettings {
  ColourMode colours = ColourMode::TrueColour;
  SymbolSet symbols = SymbolSet::BlocksAndBraille;
  GraphicsChoice graphics = GraphicsChoice::Auto;
  GraphicsFacts graphicsFacts;
};

class TerminalFrontEnd : public FrontEnd {
 public:
  // Takes over the terminal on the two descriptors. Only one may exist at a time, since the
  // signals it handles belong to the whole process. Throws TerminalError (or, for the signal
  // pipe, std::runtime_error) when the input is not a terminal or its modes cannot be set.
  TerminalFrontEnd(int inputFd, int outputFd, TerminalSettings settings);
  ~TerminalFrontEnd() override;
  TerminalFrontEnd(const TerminalFrontEnd&) = delete;
  TerminalFrontEnd& operator=(const TerminalFrontEnd&) = delete;

  void present(const Framebuffer& frame) override;
  // Every frame that was written to: the painter compares the cells' pictures with what the
  // terminal shows, and the image its pixels with those it drew.
  Presenting presenting() const override { return Presenting::Written; }
  // Waits for the next key; returns only with a key, never with "". Stops the tutor with
  // the exit status of a signal that ends the program, or of a terminal that went away.
  std::string pollKey() override;
  TimeOfDay timeOfDay() override { return localTimeOfDay(); }

 private:
  // The terminal's answers to the start-up question, while they are still awaited.
  struct AwaitedAnswers {
    GraphicsAnswerReader reader;
    std::chrono::steady_clock::time_point deadline;
    GraphicsChoice choice = GraphicsChoice::Auto;
    GraphicsFacts facts;
  };
  // Waits for the answers, at most until their deadline (GraphicsAnswerWaitMs after the
  // question); keys typed after them are kept.
  GraphicsAnswers awaitAnswers(AwaitedAnswers& awaited);
  // Sets the image up from the answers (or from none) and takes the terminal's size.
  void takeAnswers(GraphicsChoice choice, const GraphicsFacts& facts,
                   const GraphicsAnswers& answers);
  // Takes the answers when they are still awaited; done before anything that draws or reads
  // keys.
  void finishQuestion();
  // Deletes a kitty image, which would outlive the program's screen.
  void forgetImage();
  void handleSignals();
  // Ends the program (FrontEndStop) when a signal that ends it is pending.
  void honourEndingSignals();
  void suspend();
  void takeBack(void (TerminalModes::*take)());
  void resize();
  void repaint();
  // The image's bytes after the painter's, on whatever it drew.
  void appendImage(std::string& bytes, bool wholeRedraw);
  void readInput();
  void writeOut(const std::string& bytes);

  int inputFd_ = -1;
  int outputFd_ = -1;
  SignalPipe signals_;
  TerminalModes modes_;
  CellPainter painter_;
  ImagePainter image_;
  KeyDecoder decoder_;
  PictureStyle pictureStyle_;
  // The start-up question's answers, while awaited: the question is asked as the front end
  // takes the terminal over, the answers read at the first frame, so that the tutor sets out
  // its first screen while the question goes to the terminal and back.
  std::optional<AwaitedAnswers> awaited_;
  // An answer of the terminal still coming in when the wait for the answers ended: its rest
  // is dropped, not taken as keys.
  GraphicsAnswerReader lateAnswer_;
  CellPictures pictures_ = {};
  // Whether pictures_ holds the last presented frame, so that only its written cells need
  // another look.
  bool picturesKnown_ = false;
  bool noticeShown_ = false;
  // Signals noted by the handlers and not yet acted on, one bit per signal number.
  std::uint64_t pendingSignals_ = 0;
  // When the incomplete escape sequence in the decoder is taken as it stands.
  std::chrono::steady_clock::time_point sequenceDeadline_ = {};
};

// Runs the tutor in the terminal on standard input and output and returns the program's exit
// status: 0 after the farewell screen, that of the ending signal (cli/EndingSignals.h) after
// Ctrl-C, SIGTERM, a hang-up or Ctrl-backslash, 129 when the terminal went away. Throws
// TerminalError (or std::runtime_error) when the terminal cannot be taken over; the program's
// edge reports it.
int runTerminalTutor(TerminalSettings settings, TutorOptions options);

}  // namespace syllogrid
