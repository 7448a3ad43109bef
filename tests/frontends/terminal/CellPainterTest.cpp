// The cell painter: that its output, fed to a real terminal emulator (libvterm), shows the
// picture: after a full redraw, centred in a larger terminal, and after any series of partial
// presents exactly as a full redraw of the last frame would; and that a present writes only
// what changed.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "Emulator.h"
#include "SampleScreen.h"
#include "frontends/terminal/CellPainter.h"
#include "screen/CellReader.h"

namespace syllogrid {
namespace {

// [SECTION] Whole pictures

// The emulator's grid against the frame: every glyph cell its character, every other cell
// its picture (a braille character, a full block or a blank).
void expectGridShows(const Emulator& emulator, const Framebuffer& frame) {
  for (int row = 1; row <= TextRows; ++row) {
    for (int column = 1; column <= TextColumns; ++column) {
      const char32_t shown = emulator.gridPicture(row, column);
      if (const std::optional<char> glyph = readCell(frame, row, column)) {
        EXPECT_EQ(shown, static_cast<char32_t>(static_cast<unsigned char>(*glyph)))
            << "text at row " << row << ", column " << column;
      } else {
        EXPECT_EQ(shown, cellPicture(frame, row, column))
            << "picture at row " << row << ", column " << column;
        EXPECT_TRUE(isPictureSymbol(codePointOf(shown))) << "row " << row << ", column " << column;
      }
    }
  }
}

TEST(CellPainter, FullRedrawShowsTheTextAndThePicture) {
  const Screen screen = sampleScreen();
  Emulator emulator(80, 25);
  CellPainter painter(ColourMode::TrueColour);
  emulator.feed(painter.paint(cellPictures(screen.frame())));
  expectGridShows(emulator, screen.frame());
  EXPECT_EQ(emulator.gridCharacter(3, 5), U'A');
  EXPECT_EQ(emulator.gridPicture(8, 26), U' ' | ReversedCell) << "the shaded circle's inside";
}

TEST(CellPainter, LargerTerminalShowsThePictureCentredWithPlainMargins) {
  const Screen screen = sampleScreen();
  Emulator emulator(101, 30);
  CellPainter painter(ColourMode::TrueColour);
  painter.resize(101, 30);
  emulator.feed(painter.paint(cellPictures(screen.frame())));
  expectGridShows(emulator, screen.frame());
  // The grid starts at row 2 and column 10 (0-based): (30 - 25) / 2 and (101 - 80) / 2.
  EXPECT_EQ(emulator.cell(2 + 2, 10 + 4).character, U'A');
  const ShownCell margin = emulator.cell(0, 0);
  EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_BG(&margin.background)) << "margins keep the terminal's own";
  const ShownCell corner = emulator.cell(2, 10);
  EXPECT_FALSE(VTERM_COLOR_IS_DEFAULT_BG(&corner.background));
}

// [SECTION] Partial presents

// Mutates a frame as the tutor might between two presents: text printed, pixels plotted, a
// region filled or cleared.
void mutate(Screen& screen, std::mt19937& random) {
  auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  switch (pick(0, 5)) {
    case 0: {
      screen.moveCursor(pick(1, 25), pick(1, 60));
      std::string text;
      for (int i = pick(1, 20); i > 0; --i) text += static_cast<char>(pick(32, 126));
      screen.printText(text, EndLine::No);
      break;
    }
    case 1:
      for (int i = pick(1, 40); i > 0; --i) {
        screen.setPoint({pick(0, 639), pick(0, 199)});
        screen.plot(static_cast<Colour>(pick(0, 1) == 0 ? 1 : pick(0, 7)));
      }
      break;
    case 2:
      screen.setPoint({pick(60, 580), pick(30, 170)});
      screen.drawCircle(pick(5, 60), ForegroundColour);
      break;
    case 3:
      screen.setPoint({pick(0, 639), pick(0, 199)});
      screen.fill(static_cast<Colour>(pick(0, 1)), ForegroundColour);
      break;
    case 4:
      screen.moveCursor(pick(1, 25), 1);
      screen.printText(blanks(78), EndLine::No);
      break;
    default:
      break;  // a present with nothing new
  }
}

TEST(CellPainter, AnySeriesOfPresentsShowsWhatAFullRedrawShows) {
  for (const unsigned seed : {1U, 2U, 3U, 4U, 5U}) {
    std::mt19937 random(seed);
    Screen screen = sampleScreen();
    Emulator incremental(84, 27);
    CellPainter painter(ColourMode::Colours256);
    painter.resize(84, 27);
    incremental.feed(painter.paint(cellPictures(screen.frame())));
    for (int step = 1; step <= 60; ++step) {
      mutate(screen, random);
      incremental.feed(painter.paint(cellPictures(screen.frame())));
      Emulator reference(84, 27);
      CellPainter fresh(ColourMode::Colours256);
      fresh.resize(84, 27);
      reference.feed(fresh.paint(cellPictures(screen.frame())));
      ASSERT_TRUE(sameScreens(incremental, reference)) << "seed " << seed << ", step " << step;
    }
  }
}

TEST(CellPainter, PresentWritesOnlyWhatChanged) {
  Screen screen = sampleScreen();
  CellPainter painter(ColourMode::TrueColour);
  const std::string full = painter.paint(cellPictures(screen.frame()));
  EXPECT_EQ(painter.paint(cellPictures(screen.frame())), "") << "an unchanged picture";
  screen.moveCursor(13, 1);
  screen.printText("x", EndLine::No);
  EXPECT_EQ(painter.paint(cellPictures(screen.frame())), "\x1b[13Hx");
  // Two changes close together are one run; the cell between them is written again.
  screen.moveCursor(14, 1);
  screen.printText("a", EndLine::No);
  screen.moveCursor(14, 3);
  screen.printText("c", EndLine::No);
  EXPECT_EQ(painter.paint(cellPictures(screen.frame())), "\x1b[14Ha c");
  // Far apart, they are two runs, the second reached by moving forward.
  screen.moveCursor(15, 1);
  screen.printText("a", EndLine::No);
  screen.moveCursor(15, 70);
  screen.printText("z", EndLine::No);
  EXPECT_EQ(painter.paint(cellPictures(screen.frame())), "\x1b[15Ha\x1b[68Cz");
  // Text blanked again: its cells are erased, not written as blanks; at the end of the line
  // the rest of the line is.
  screen.moveCursor(16, 1);
  screen.printText("abcdefghij", EndLine::No);
  screen.moveCursor(16, 75);
  screen.printText("uvwxyz", EndLine::No);
  painter.paint(cellPictures(screen.frame()));
  screen.moveCursor(16, 1);
  screen.printText(blanks(10), EndLine::No);
  EXPECT_EQ(painter.paint(cellPictures(screen.frame())), "\x1b[16H\x1b[10X");
  screen.moveCursor(16, 75);
  screen.printText(blanks(6), EndLine::No);
  EXPECT_EQ(painter.paint(cellPictures(screen.frame())), "\x1b[16;75H\x1b[K");
  EXPECT_LT(full.size(), 2000U) << "a whole picture writes only the cells that are not blank";
}

TEST(CellPainter, ResizeAndInvalidateRedrawEverything) {
  const Screen screen = sampleScreen();
  const CellPictures pictures = cellPictures(screen.frame());
  CellPainter painter(ColourMode::Colours16);
  const std::string full = painter.paint(pictures);
  painter.invalidate();
  EXPECT_EQ(painter.paint(pictures), full) << "after a resume";
  painter.resize(80, 25);
  EXPECT_EQ(painter.paint(pictures), full) << "after a resize";
  EXPECT_NE(full.find("\x1b[2J"), std::string::npos) << "a full redraw clears the terminal";
}

TEST(CellPainter, TooSmallTerminalShowsTheSizesInsteadOfThePicture) {
  CellPainter painter(ColourMode::TrueColour);
  for (const auto& [columns, rows] : {std::pair{79, 25}, std::pair{80, 24}, std::pair{40, 10}}) {
    painter.resize(columns, rows);
    EXPECT_FALSE(painter.fits()) << columns << "x" << rows;
    Emulator emulator(columns, rows);
    emulator.feed(painter.paintTooSmall());
    // The rows one after another: a notice wider than the terminal wraps onto the next.
    std::string shown;
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        const std::uint32_t character = emulator.cell(row, column).character;
        shown += character == 0 ? ' ' : static_cast<char>(character);
      }
    }
    const std::string notice = tooSmallNotice(columns, rows);
    EXPECT_EQ(shown.substr(0, notice.size()), notice);
    EXPECT_EQ(shown.find_first_not_of(' ', notice.size()), std::string::npos) << "nothing else";
    EXPECT_NE(notice.find("80x25"), std::string::npos);
    EXPECT_NE(notice.find(std::to_string(columns) + "x" + std::to_string(rows)), std::string::npos);
  }
  painter.resize(80, 25);
  EXPECT_TRUE(painter.fits());
  const std::string redraw = painter.paint(cellPictures(sampleScreen().frame()));
  EXPECT_NE(redraw.find("\x1b[2J"), std::string::npos) << "large enough again: all of it";
}

}  // namespace
}  // namespace syllogrid
