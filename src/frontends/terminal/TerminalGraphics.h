// Whether the terminal draws real pixels, and which kind: sixel or the kitty graphics
// protocol, asked of the terminal at start-up.
//
// The questions are a device-attributes request (DA1, whose answer lists sixel as feature 4
// and which every terminal answers), the kitty protocol's query, the size of a cell in pixels
// and the colours of the two palette entries the text rows are shown in (OSC 4), so that an
// image can be painted in the same colours as the text below it; the answers come back on the
// terminal's input among anything typed. This file holds the pure parts: what to ask, reading
// the answers, and the decision. Asking, and waiting a bounded time for the answers, is the
// front end's.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "screen/Palette.h"

namespace syllogrid {

// The --graphics option: ask the terminal, or draw in text cells, sixel or kitty images.
enum class GraphicsChoice { Auto, Cells, Sixel, Kitty };
// How the diagram's area is drawn.
enum class GraphicsMode { Cells, Sixel, Kitty };

// What the program knows of its terminal before asking it.
struct GraphicsFacts {
  // Inside tmux or screen (TMUX or STY set, or a TERM that names them), which answer the
  // device attributes themselves and take the kitty query for a title of their own.
  bool inMultiplexer = false;
  // The Linux console (TERM=linux), which shows what it does not understand.
  bool linuxConsole = false;
  // NO_COLOR is set: the picture keeps to the terminal's own colours, so no image.
  bool noColour = false;
};

// The facts from the environment: TMUX, STY, TERM and NO_COLOR (each counting where set and
// not empty).
GraphicsFacts graphicsFactsFor(std::optional<std::string_view> tmux,
                               std::optional<std::string_view> sty,
                               std::optional<std::string_view> term,
                               std::optional<std::string_view> noColor);

// What to ask: nothing, the device attributes and the cell size, or also the kitty query.
enum class GraphicsQuery { None, DeviceOnly, WithKitty };
GraphicsQuery graphicsQueryFor(GraphicsChoice choice, const GraphicsFacts& facts);

// The two entries of the terminal's palette that the text rows show the tutor's ink and paper
// in (TerminalStyle.h gives them for each colour mode).
struct PaletteEntries {
  int ink = 0;
  int paper = 0;
  friend bool operator==(const PaletteEntries&, const PaletteEntries&) = default;
};

// The entries whose colours are asked along with the question: the text rows' entries, where
// their colours come from the terminal's palette, whenever something is asked, except inside a
// multiplexer, whose palette need not be the one its terminal shows.
std::optional<PaletteEntries> paletteQueryFor(GraphicsQuery query, const GraphicsFacts& facts,
                                              std::optional<PaletteEntries> textRows);

// The question's bytes, the device attributes last, so that their answer ends the others.
std::string graphicsQueryBytes(GraphicsQuery query,
                               std::optional<PaletteEntries> palette = std::nullopt);

// The longest the program waits for the answers at start-up.
constexpr int GraphicsAnswerWaitMs = 100;

// What the terminal answered.
struct GraphicsAnswers {
  bool deviceAttributes = false;  // DA1 came, so nothing more is coming
  bool sixel = false;
  bool kitty = false;
  // A cell's size in pixels, where the terminal said (0 where not).
  int cellWidth = 0;
  int cellHeight = 0;
  // The colours of the palette entries asked for the ink and the paper, where it said.
  std::optional<Rgb> ink;
  std::optional<Rgb> paper;
};

// A colour as a terminal reports it: "rgb:R/G/B", each of the three one to four hex digits
// (scaled to 0–255 as X11 reads them, so that "e5e5" and "e5" are both 229); nothing where the
// text is anything else.
std::optional<Rgb> parseColourSpec(std::string_view text);

// Reads the terminal's answers from its input, which may come in pieces and among keys typed
// meanwhile. Until the device attributes' answer, every escape sequence is taken as an
// answer, and one that is none of ours (or garbled) is dropped, never taken as keys; the bytes
// outside them, and all after the device attributes, are the keyboard's. A control string of
// more than a few hundred bytes is dropped as it comes.
class GraphicsAnswerReader {
 public:
  // A reader that takes the colours of the palette entries `palette` names, where asked.
  explicit GraphicsAnswerReader(std::optional<PaletteEntries> palette = std::nullopt)
      : palette_(palette) {}
  // Takes bytes from the terminal, adding the keyboard's to `keys`.
  void feed(std::string_view bytes, std::string& keys);
  // Takes bytes only while inside an answer that began before (one still coming when the wait
  // for the answers ended), adding those after its end to `keys`.
  void feedRestOfAnswer(std::string_view bytes, std::string& keys);
  // Whether the answers are all in.
  bool done() const { return answers_.deviceAttributes; }
  // Whether it stands inside an answer (an escape sequence begun and not ended).
  bool inSequence() const { return state_ != State::Ground; }
  const GraphicsAnswers& answers() const { return answers_; }

 private:
  enum class State { Ground, Escape, Csi, String, StringEscape };
  // Reads one byte; false when the byte must be read again in the state it led to.
  bool step(char byte, std::string& keys);
  void finishCsi(char final);
  void finishString();
  // An OSC 4 answer, "4;INDEX;COLOUR" (with more pairs, maybe).
  void readPaletteAnswer(std::string_view text);

  std::optional<PaletteEntries> palette_;
  State state_ = State::Ground;
  std::string sequence_;
  GraphicsAnswers answers_;
};

// How the diagram is drawn, from the choice and the answers. Auto takes the kitty protocol
// where it answered, else sixel where the device attributes list it, else cells; a choice of
// sixel or kitty is followed whatever the terminal said.
GraphicsMode chooseGraphicsMode(GraphicsChoice choice, const GraphicsFacts& facts,
                                const GraphicsAnswers& answers);

}  // namespace syllogrid
