// The symbols and colours of every picture cell over the 64 review diagrams, as a terminal
// emulator (libvterm) shows them after the painter's bytes: the colour that covers most of a
// cell is its background, its symbol is one that terminals draw everywhere, a cell's ink as
// the font draws the symbol is within half a cell of the pixels', and a cell with some ink and
// some paper never shows as all one or the other.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "Emulator.h"
#include "frontends/headless/ScriptedRun.h"
#include "frontends/terminal/CellPainter.h"
#include "screen/CellReader.h"

namespace syllogrid {
namespace {

// The ink of a symbol in 64ths of a cell (the fonts' table), or -1 for one that no picture
// uses.
int symbolInk(std::uint32_t symbol) {
  if (symbol == U' ') return 0;
  int total = 0;
  if (symbol >= 0x2800 && symbol <= 0x28FF) {
    for (std::size_t block = 0; block < 8; ++block) {
      if (((symbol - 0x2800) & BrailleDotOfBlock[block]) != 0) total += BrailleDotCoverage[block];
    }
    return total;
  }
  for (const SymbolCoverage& eighths : EighthSymbols) {
    if (eighths.symbol != symbol) continue;
    for (const std::uint8_t ink : eighths.ink) total += ink;
    return total;
  }
  for (unsigned quarters = 0; quarters < QuarterSymbols.size(); ++quarters) {
    if (QuarterSymbols[quarters] != symbol) continue;
    for (std::size_t block = 0; block < 8; ++block) {
      const unsigned quarter = (block & 1) + 2 * (block / 4);
      if ((quarters >> quarter & 1) != 0) total += FilledBlockCoverage[block];
    }
    return total;
  }
  return -1;
}

int inkPixels(const Framebuffer& frame, int row, int column) {
  int ink = 0;
  for (int y = 0; y < CellSize; ++y) {
    for (int x = 0; x < CellSize; ++x) {
      ink += frame.at((column - 1) * CellSize + x, (row - 1) * CellSize + y) == ForegroundColour;
    }
  }
  return ink;
}

void expectPicturesShowTheirInk(const Framebuffer& frame, ColourMode mode,
                                const std::string& what) {
  Emulator emulator(80, 25);
  CellPainter painter(mode);
  emulator.feed(
      painter.paint(cellPictures(frame, pictureStyleFor(SymbolSet::BlocksAndBraille, mode))));
  VTermColor ink = {};
  VTermColor paper = {};
  vterm_color_rgb(&ink, 0, 0, 170);
  vterm_color_rgb(&paper, 170, 170, 170);
  for (int row = 1; row <= TextRows; ++row) {
    for (int column = 1; column <= TextColumns; ++column) {
      if (readCell(frame, row, column) && !blankCell(frame, cellIndex(row, column))) continue;
      if (row >= 4 && row <= 6 && column >= 75 && column <= 77) continue;  // the circled c
      const ShownCell shown = emulator.cell(row - 1, column - 1);
      const std::string where =
          what + ", row " + std::to_string(row) + ", column " + std::to_string(column);
      const int pixels = inkPixels(frame, row, column);
      const int symbol = symbolInk(shown.character);
      ASSERT_GE(symbol, 0) << where << ": U+" << std::hex << shown.character;
      const bool twoColours = mode != ColourMode::TerminalColours;
      EXPECT_EQ(shown.reversed, twoColours && 2 * pixels > 64) << where << ": " << pixels;
      if (twoColours) {
        EXPECT_TRUE(sameColour(shown.foreground, ink)) << where;
        EXPECT_TRUE(sameColour(shown.background, paper)) << where;
      } else {
        EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_BG(&shown.background)) << where;
      }
      const int shownInk = shown.reversed ? 512 - symbol : symbol;
      EXPECT_LE(std::abs(shownInk - 8 * pixels), 256) << where << ": " << pixels << " pixels";
      if (pixels > 0 && pixels < 64) {
        EXPECT_GT(shownInk, 0) << where << ": ink lost";
        EXPECT_LT(shownInk, 512) << where << ": paper lost";
      } else if (pixels == 0) {
        EXPECT_EQ(shownInk, 0) << where;
      } else {
        EXPECT_GE(shownInk, 500) << where << ": a cell of ink is solid";
      }
    }
  }
}

TEST(CellColours, EveryReviewDiagramShowsItsInkInItsColours) {
  std::deque<std::string> keys = {"R"};
  for (int diagram = 1; diagram <= 64; ++diagram) {
    ScriptedRun run(keys);
    for (const ColourMode mode : {ColourMode::TrueColour, ColourMode::TerminalColours}) {
      expectPicturesShowTheirInk(run.frame(), mode,
                                 "diagram " + std::to_string(diagram) +
                                     (mode == ColourMode::TrueColour ? "" : ", no colour"));
    }
    if (::testing::Test::HasFailure()) return;
    keys.emplace_back(" ");
  }
}

}  // namespace
}  // namespace syllogrid
