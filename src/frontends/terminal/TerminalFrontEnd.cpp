// The terminal front end's drawing, waiting and key reading.
#include "frontends/terminal/TerminalFrontEnd.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>

#include "app/RunTutor.h"

namespace syllogrid {

namespace {

// How long the rest of an escape sequence may take to arrive before what has come is taken
// as it stands (a lone ESC as the Esc key). Sequences from a terminal arrive in one piece;
// the margin covers slow links.
constexpr auto SequenceWait = std::chrono::milliseconds(100);

// The signals the front end acts on; no other bit is kept, since it could never clear.
constexpr std::uint64_t ActedOnSignals =
    endingSignalBits() | signalBit(SIGTSTP) | signalBit(SIGCONT) | signalBit(SIGWINCH);

}  // namespace

// [SECTION] Setting up and giving back

TerminalFrontEnd::TerminalFrontEnd(int inputFd, int outputFd, TerminalSettings settings)
    : inputFd_(inputFd),
      outputFd_(outputFd),
      signals_(TerminalModes::restoreForCrash),
      modes_(inputFd, outputFd, [this] { honourEndingSignals(); }),
      painter_(settings.colours),
      image_(GraphicsMode::Cells),
      pictureStyle_(pictureStyleFor(settings.symbols, settings.colours)) {
  if (::isatty(inputFd) == 0) throw TerminalError("standard input is not a terminal");
  pictures_.fill(U' ');
  // Started in the background, the program waits here until it is brought to the front.
  modes_.take();
  pendingSignals_ &= ~signalBit(SIGCONT);
  const GraphicsQuery query = graphicsQueryFor(settings.graphics, settings.graphicsFacts);
  const std::optional<PaletteEntries> palette =
      paletteQueryFor(query, settings.graphicsFacts, textPaletteEntries(settings.colours));
  if (query == GraphicsQuery::None) {
    takeAnswers(settings.graphics, settings.graphicsFacts, GraphicsAnswerReader(palette).answers());
    return;
  }
  writeOut(graphicsQueryBytes(query, palette));
  awaited_ = AwaitedAnswers{
      GraphicsAnswerReader(palette),
      std::chrono::steady_clock::now() + std::chrono::milliseconds(GraphicsAnswerWaitMs),
      settings.graphics, settings.graphicsFacts};
}

TerminalFrontEnd::~TerminalFrontEnd() {
  // Ended before its first frame, the program still takes the answers in, so that none
  // reaches the shell after it.
  try {
    finishQuestion();
  } catch (...) {
    // The terminal is given back all the same.
  }
  forgetImage();
  modes_.giveBack();
}

// [SECTION] Asking the terminal

void TerminalFrontEnd::finishQuestion() {
  if (!awaited_) return;
  AwaitedAnswers awaited = std::move(*awaited_);
  awaited_.reset();
  const GraphicsAnswers answers = awaitAnswers(awaited);
  takeAnswers(awaited.choice, awaited.facts, answers);
}

void TerminalFrontEnd::takeAnswers(GraphicsChoice choice, const GraphicsFacts& facts,
                                   const GraphicsAnswers& answers) {
  image_ = ImagePainter(chooseGraphicsMode(choice, facts, answers), imageColoursFor(answers));
  image_.setCellSize(answers.cellWidth, answers.cellHeight);
  resize();
}

GraphicsAnswers TerminalFrontEnd::awaitAnswers(AwaitedAnswers& awaited) {
  GraphicsAnswerReader& reader = awaited.reader;
  while (!reader.done()) {
    const auto left = awaited.deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) break;
    const int timeoutMs =
        static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
    std::array<pollfd, 2> fds = {{{inputFd_, POLLIN, 0}, {signals_.readFd(), POLLIN, 0}}};
    const int ready = ::poll(fds.data(), fds.size(), timeoutMs);
    if (ready < 0 && errno != EINTR && errno != EAGAIN) break;
    // A signal is acted on at the first key wait, with the answers given up.
    if ((fds[1].revents & POLLIN) != 0) break;
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) == 0) continue;
    std::array<char, 256> bytes = {};
    const ssize_t count = ::read(inputFd_, bytes.data(), bytes.size());
    if (count <= 0) break;
    std::string keys;
    reader.feed(std::string_view(bytes.data(), static_cast<std::size_t>(count)), keys);
    if (!keys.empty()) decoder_.feed(keys);
  }
  if (reader.inSequence()) lateAnswer_ = reader;
  return reader.answers();
}

void TerminalFrontEnd::forgetImage() {
  if (image_.mode() != GraphicsMode::Kitty) return;
  const std::string bytes = kittyDelete();
  if (::write(outputFd_, bytes.data(), bytes.size()) < 0) {
    // The terminal is going or gone; the image goes with its screen.
  }
}

// [SECTION] Drawing

void TerminalFrontEnd::present(const Framebuffer& frame) {
  if (picturesKnown_) {
    updateCellPictures(pictures_, frame, pictureStyle_);
  } else {
    pictures_ = cellPictures(frame, pictureStyle_);
    picturesKnown_ = true;
  }
  // The cells' pictures do not depend on the answers: the first frame's are worked out while
  // they may still be on their way.
  finishQuestion();
  if (image_.mode() != GraphicsMode::Cells) {
    // The image covers the diagram's rows; the cells under it stay blank.
    std::fill(pictures_.begin(), pictures_.begin() + ImageRows * TextColumns, U' ');
    image_.update(frame);
  }
  if (!painter_.fits()) {
    if (!noticeShown_) writeOut(painter_.paintTooSmall());
    noticeShown_ = true;
    return;
  }
  const bool whole = !painter_.showing();
  std::string bytes = painter_.paint(pictures_);
  appendImage(bytes, whole);
  writeOut(bytes);
}

void TerminalFrontEnd::appendImage(std::string& bytes, bool wholeRedraw) {
  if (image_.mode() == GraphicsMode::Cells) return;
  // A redraw of everything cleared the screen, and the image with it.
  if (wholeRedraw) image_.invalidate();
  bytes += image_.paint(painter_.top(), painter_.left());
}

void TerminalFrontEnd::repaint() {
  noticeShown_ = false;
  if (painter_.fits()) {
    painter_.invalidate();
    std::string bytes = painter_.paint(pictures_);
    appendImage(bytes, true);
    writeOut(bytes);
  } else {
    writeOut(painter_.paintTooSmall());
    noticeShown_ = true;
  }
}

void TerminalFrontEnd::resize() {
  winsize size = {};
  if (::ioctl(outputFd_, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    if (::ioctl(inputFd_, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
      // A terminal that does not know its size is taken to be the classic 80×25.
      size.ws_col = TextColumns;
      size.ws_row = TextRows;
    }
  }
  painter_.resize(size.ws_col, size.ws_row);
  // The terminal's window in pixels gives its cells' size, for an image scaled to them.
  if (size.ws_xpixel > 0 && size.ws_ypixel > 0) {
    image_.setCellSize(size.ws_xpixel / size.ws_col, size.ws_ypixel / size.ws_row);
  }
}

// One write for the whole of a frame's bytes, repeated only when the terminal took part.
void TerminalFrontEnd::writeOut(const std::string& bytes) {
  // A signal that ends the program need not wait for a terminal that does not read: it cuts
  // a blocked write short, with part of the bytes written or none.
  auto endingSignalCame = [&] {
    if (SignalPipe::noted()) pendingSignals_ |= signals_.drain();
    return (pendingSignals_ & endingSignalBits()) != 0;
  };
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(outputFd_, bytes.data() + done, bytes.size() - done);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
      if (done < bytes.size() && endingSignalCame()) return;
    } else if (written < 0 && errno == EINTR) {
      if (endingSignalCame()) return;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd writable = {outputFd_, POLLOUT, 0};
      ::poll(&writable, 1, -1);
    } else {
      throw FrontEndStop{LostTerminalStatus};
    }
  }
}

// [SECTION] Signals

void TerminalFrontEnd::honourEndingSignals() {
  pendingSignals_ |= signals_.drain();
  if (const EndingSignal* ending = signals_.firstEnding()) throw FrontEndStop{ending->exitStatus};
}

void TerminalFrontEnd::handleSignals() {
  if (SignalPipe::noted()) pendingSignals_ |= signals_.drain();
  while (pendingSignals_ != 0) {
    honourEndingSignals();
    bool redraw = false;
    if ((pendingSignals_ & signalBit(SIGTSTP)) != 0) {
      pendingSignals_ &= ~signalBit(SIGTSTP);
      suspend();
      // The continue that woke us is already answered by the redraw below.
      pendingSignals_ |= signals_.drain();
      pendingSignals_ &= ~signalBit(SIGCONT);
      redraw = true;
    }
    if ((pendingSignals_ & signalBit(SIGCONT)) != 0) {
      // Stopped and continued by someone else: the shell may have changed the modes.
      pendingSignals_ &= ~signalBit(SIGCONT);
      takeBack(&TerminalModes::retake);
      redraw = true;
    }
    if ((pendingSignals_ & signalBit(SIGWINCH)) != 0) {
      pendingSignals_ &= ~signalBit(SIGWINCH);
      redraw = true;
    }
    if (redraw) {
      resize();
      repaint();
    }
    pendingSignals_ |= signals_.drain();
    pendingSignals_ &= ActedOnSignals;
  }
}

// Gives the terminal back and stops the process as Ctrl-Z would have. When it is continued,
// a terminal that went away meanwhile ends the program as a hang-up (whatever the shell that
// lost it sent its jobs on leaving), and a signal that ends the program and came meanwhile
// (a kill of the stopped job) ends it now, with the terminal still given back. Otherwise it
// takes the terminal again, with the modes as they are now, waiting first to be in the
// foreground.
void TerminalFrontEnd::suspend() {
  pendingSignals_ &= ~signalBit(SIGCONT);
  forgetImage();
  modes_.giveBack();
  // A continue that came while the terminal was given back (the shell was quicker) would be
  // lost on a process that stops after it, and leave the job stopped for good: then, and
  // for a signal that ends the program, there is no stop.
  pendingSignals_ |= signals_.drain();
  if ((pendingSignals_ & signalBit(SIGCONT)) == 0 && signals_.firstEnding() == nullptr) {
    SignalPipe::stopProcess();
  }
  if (modes_.lost()) throw FrontEndStop{LostTerminalStatus};
  honourEndingSignals();
  takeBack(&TerminalModes::takeAfterStop);
}

// A terminal that went away while the program was stopped ends it as a hang-up does.
void TerminalFrontEnd::takeBack(void (TerminalModes::*take)()) {
  try {
    (modes_.*take)();
  } catch (const TerminalLost&) {
    throw FrontEndStop{LostTerminalStatus};
  }
}

// [SECTION] Keys

void TerminalFrontEnd::readInput() {
  std::array<char, 256> bytes = {};
  const ssize_t count = ::read(inputFd_, bytes.data(), bytes.size());
  if (count > 0) {
    const std::string_view input(bytes.data(), static_cast<std::size_t>(count));
    if (lateAnswer_.inSequence()) {
      // The rest of an answer that was still coming when the wait for the answers ended.
      std::string keys;
      lateAnswer_.feedRestOfAnswer(input, keys);
      decoder_.feed(keys);
    } else {
      decoder_.feed(input);
    }
    sequenceDeadline_ = std::chrono::steady_clock::now() + SequenceWait;
    return;
  }
  if (count < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return;
  throw FrontEndStop{LostTerminalStatus};
}

std::string TerminalFrontEnd::pollKey() {
  finishQuestion();
  for (;;) {
    handleSignals();
    if (std::optional<std::string> key = decoder_.nextKey()) {
      // Keys typed while the picture cannot be seen are not taken.
      if (painter_.fits()) return *key;
      continue;
    }
    int timeoutMs = -1;
    if (decoder_.waiting()) {
      const auto left = sequenceDeadline_ - std::chrono::steady_clock::now();
      if (left <= std::chrono::steady_clock::duration::zero()) {
        decoder_.expire();
        continue;
      }
      timeoutMs = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
    }
    std::array<pollfd, 2> fds = {{{inputFd_, POLLIN, 0}, {signals_.readFd(), POLLIN, 0}}};
    const int ready = ::poll(fds.data(), fds.size(), timeoutMs);
    if (ready < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      throw FrontEndStop{LostTerminalStatus};
    }
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0) readInput();
    if ((fds[1].revents & POLLIN) != 0) pendingSignals_ |= signals_.drain();
  }
}

// [SECTION] The program's run

int runTerminalTutor(TerminalSettings settings, TutorOptions options) {
  try {
    TerminalFrontEnd frontEnd(STDIN_FILENO, STDOUT_FILENO, settings);
    return runTutorOn(frontEnd, options).end.exitStatus;
  } catch (const FrontEndStop& stop) {
    // Ended by a signal before the tutor started: while waiting to be in the foreground.
    return stop.exitStatus;
  }
}

}  // namespace syllogrid
