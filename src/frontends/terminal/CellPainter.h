// The tutor's 640×200 screen drawn in a terminal, one terminal cell for each 8×8 cell of
// its text grid.
//
// A cell that holds a character the program put there (printed, or a mark that stands for
// one) and still shows it is printed as that character, so the text is real, selectable
// text. A cell of background only is a blank. Any other cell is a picture drawn from its
// pixels, in the style the terminal can show: braille, whose 2×4 dots each stand for a
// 4×2-pixel block; block elements, whose quarters each stand for a 4×4-pixel block; or plain
// ASCII chosen the same way. A dot or quarter is lit when any pixel of its block is colour 1.
// The painter keeps what the terminal shows and writes only the cells that changed, by the
// fewest bytes it finds (erasing runs of blanks where that is shorter); it returns bytes and
// leaves writing them, and everything else about the terminal, to the front end.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "screen/Framebuffer.h"

namespace syllogrid {

constexpr char32_t FullBlock = U'\u2588';
constexpr char32_t BrailleBlank = U'\u2800';

// The picture of each cell as one character, row by row.
using CellPictures = std::array<char32_t, TextRows * TextColumns>;

// How cells that are pictures are drawn: braille dots, block elements (for the Linux
// console, whose font has them but no braille), or plain ASCII (for a terminal that is not
// UTF-8).
enum class PictureStyle { Braille, Blocks, Ascii };

// The character that stands for the cell at row 1–25, column 1–80.
char32_t cellPicture(const Framebuffer& frame, int row, int column,
                     PictureStyle style = PictureStyle::Braille);
CellPictures cellPictures(const Framebuffer& frame, PictureStyle style = PictureStyle::Braille);
// Brings pictures of an earlier present of the same screen up to date with `frame`: only
// the cells it wrote since then (frame.touched()) and those that hold figures are looked at.
void updateCellPictures(CellPictures& pictures, const Framebuffer& frame, PictureStyle style);

// The picture style for the environment: the locale's character set as the C library
// finds it (LC_ALL, else LC_CTYPE, else LANG, the first that is set and not empty) and the
// terminal's name. A UTF-8 locale gets braille, except on the Linux console, which gets
// block elements; any other locale gets ASCII.
PictureStyle choosePictureStyle(std::optional<std::string_view> lcAll,
                                std::optional<std::string_view> lcCtype,
                                std::optional<std::string_view> lang,
                                std::optional<std::string_view> term);

// How the terminal is told the colours: blue on light grey in 24-bit colour, as the nearest
// of the 256 colours, as two of the 16 standard colours, or not at all.
enum class ColourMode { TrueColour, Colours256, Colours16, TerminalColours };

// The colour mode for the environment: NO_COLOR (when set and not empty) keeps the
// terminal's own colours, COLORTERM=truecolor or 24bit asks for 24-bit colour, a TERM that
// names 256 colours gives 256, and anything else the 16 standard colours.
ColourMode chooseColourMode(std::optional<std::string_view> noColor,
                            std::optional<std::string_view> colorTerm,
                            std::optional<std::string_view> term);

// The index of the xterm 256-colour entry nearest to an RGB colour, among the colour cube
// and the grey ramp (entries 16 to 255, whose colours do not depend on the terminal's theme).
constexpr int nearestXterm256(int red, int green, int blue) {
  constexpr std::array<int, 6> levels = {0, 95, 135, 175, 215, 255};
  auto distance = [](int r1, int g1, int b1, int r2, int g2, int b2) {
    return (r1 - r2) * (r1 - r2) + (g1 - g2) * (g1 - g2) + (b1 - b2) * (b1 - b2);
  };
  int best = 16;
  int bestDistance = distance(red, green, blue, 0, 0, 0);
  for (int index = 16; index < 256; ++index) {
    int r = 0, g = 0, b = 0;
    if (index < 232) {
      r = levels[static_cast<std::size_t>((index - 16) / 36)];
      g = levels[static_cast<std::size_t>((index - 16) / 6 % 6)];
      b = levels[static_cast<std::size_t>((index - 16) % 6)];
    } else {
      r = g = b = 8 + 10 * (index - 232);
    }
    const int d = distance(red, green, blue, r, g, b);
    if (d < bestDistance) {
      best = index;
      bestDistance = d;
    }
  }
  return best;
}

// The select-graphic-rendition sequence that sets the tutor's colours.
std::string colourSequence(ColourMode mode);

// The characters of a code point in UTF-8.
void appendUtf8(std::string& out, char32_t codePoint);

// The line shown instead of the picture while the terminal is too small.
std::string tooSmallNotice(int columns, int rows);

// The control sequences the painter writes, by the shortest form each has.
std::string cursorPosition(int row, int column);  // 1-based
std::string cursorForward(int count);
std::string eraseCharacters(int count);
constexpr std::string_view EraseLine = "\x1b[K";
constexpr std::string_view ClearScreen = "\x1b[2J";

class CellPainter {
 public:
  explicit CellPainter(ColourMode mode) : colours_(colourSequence(mode)) {}

  // Tells the painter the terminal's size. The next paint redraws everything.
  void resize(int columns, int rows);
  // Whether the 80×25 picture fits.
  bool fits() const { return columns_ >= TextColumns && rows_ >= TextRows; }
  // Forgets what the terminal shows, so that the next paint redraws everything.
  void invalidate() { shownValid_ = false; }

  // The bytes that make the terminal show `pictures`: after a resize or invalidate the whole
  // picture, centred, else only the cells that changed. Nothing when nothing changed. Must
  // not be called while the picture does not fit. A whole picture that fills the terminal is
  // the colours, the screen cleared in them, and the cells that are not blank; in a larger
  // terminal the margins keep the terminal's own colours.
  std::string paint(const CellPictures& pictures);

  // The bytes that clear the terminal and show the too-small notice.
  std::string paintTooSmall();

 private:
  std::string cursorTo(int row, int column) const;
  std::size_t cursorToLength(int row, int column) const;
  std::string fullRedraw(const CellPictures& pictures);
  // Writes the cells of a row (1-based) that differ from what the terminal shows.
  // `cursorColumn` is the 0-based column of the grid where the cursor stands, if known.
  void appendRowChanges(std::string& out, const CellPictures& pictures, int row,
                        int cursorColumn) const;
  // Whether "erase to the end of the line" stops at the grid's right edge.
  bool eraseLineFits() const { return (columns_ - TextColumns) / 2 + TextColumns == columns_; }

  std::string colours_;
  int columns_ = TextColumns;
  int rows_ = TextRows;
  CellPictures shown_ = {};
  bool shownValid_ = false;
};

}  // namespace syllogrid
