// What the terminal is asked to show, chosen from the environment before anything is written:
// the style of the cell pictures, from the locale and the terminal's name, and how its
// colours are set, with the sequence that sets them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "frontends/terminal/CellPictures.h"
#include "frontends/terminal/TerminalGraphics.h"

namespace syllogrid {

// Whether the locale's character set is UTF-8, as the C library finds it: LC_ALL, else
// LC_CTYPE, else LANG, the first that is set and not empty, names it ("en_GB.UTF-8",
// "C.utf8"). Any other locale, or none, shows ASCII alone.
bool localeIsUtf8(std::optional<std::string_view> lcAll, std::optional<std::string_view> lcCtype,
                  std::optional<std::string_view> lang);

// The symbols for the environment: the locale's character set (localeIsUtf8) and the
// terminal's name. A UTF-8 locale gets block elements and braille, except on the Linux
// console, which gets its half blocks; any other locale gets ASCII.
SymbolSet chooseSymbolSet(std::optional<std::string_view> lcAll,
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

// The entries of the terminal's palette that colourSequence shows the ink and the paper in:
// ANSI 4 and 7 in 16 colours, 19 and 248 in 256; none in 24-bit colour, whose colours are the
// tutor's own, nor in the terminal's own colours, which are no entries of its palette.
std::optional<PaletteEntries> textPaletteEntries(ColourMode mode);

// How pictures are drawn with these symbols in this colour mode: reversed where that shows a
// cell better, except where the terminal keeps its own colours, which leaves the ink as the
// foreground of symbols on the terminal's background.
constexpr PictureStyle pictureStyleFor(SymbolSet symbols, ColourMode mode) {
  return {symbols,
          mode == ColourMode::TerminalColours ? CellColours::InkOnly : CellColours::InkAndPaper};
}

}  // namespace syllogrid
