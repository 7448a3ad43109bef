// The cell painter: which character stands for a cell, the colours it asks for, and that its
// output, fed to a real terminal emulator (libvterm), shows the picture: after a full
// redraw, centred in a larger terminal, and after any series of partial presents exactly as
// a full redraw of the last frame would.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Emulator.h"
#include "frontends/terminal/CellPainter.h"
#include "screen/CellReader.h"
#include "screen/Font.h"
#include "screen/Screen.h"

namespace syllogrid {
namespace {

// A screen with text, circles and a shaded region, as the tutor draws them.
Screen sampleScreen() {
  Screen screen;
  screen.moveCursor(3, 5);
  screen.printText("All M are P", EndLine::No);
  screen.setPoint({200, 60});
  screen.drawCircle(50, ForegroundColour);
  screen.setPoint({200, 60});
  screen.fill(ForegroundColour, ForegroundColour);
  screen.setPoint({260, 60});
  screen.drawCircle(50, ForegroundColour);
  screen.moveCursor(20, 1);
  screen.printText("Press any key to continue.", EndLine::No);
  return screen;
}

// [SECTION] Cell pictures

void setCellPixel(Framebuffer& frame, int row, int column, int x, int y, Colour colour) {
  frame.set((column - 1) * CellSize + x, (row - 1) * CellSize + y, colour);
}

void paintGlyph(Framebuffer& frame, int row, int column, char c) {
  const Glyph& glyph = FontGlyphs[static_cast<std::size_t>(c - FirstGlyphCode)];
  for (int y = 0; y < CellSize; ++y) {
    for (int x = 0; x < CellSize; ++x) {
      if ((glyph[static_cast<std::size_t>(y)] >> (7 - x)) & 1) {
        setCellPixel(frame, row, column, x, y, ForegroundColour);
      }
    }
  }
}

void printGlyph(Framebuffer& frame, int row, int column, char c) {
  paintGlyph(frame, row, column, c);
  frame.recordPrinted(cellIndex(row, column), c);
}

TEST(CellPicture, PrintedCellsAreTheirCharactersAndOtherCellsArePictures) {
  struct Case {
    const char* name;
    std::function<void(Framebuffer&)> draw;
    char32_t expected;
  };
  const Case cases[] = {
      {"background only", [](Framebuffer&) {}, U' '},
      {"a printed letter", [](Framebuffer& f) { printGlyph(f, 4, 7, 'K'); }, U'K'},
      {"a printed hyphen", [](Framebuffer& f) { printGlyph(f, 4, 7, '-'); }, U'-'},
      {"a letter's pixels, never printed", [](Framebuffer& f) { paintGlyph(f, 4, 7, 'K'); },
       BrailleBlank + 0xEF},
      {"a hyphen's pixels, never printed", [](Framebuffer& f) { paintGlyph(f, 4, 7, '-'); },
       BrailleBlank + 0x02 + 0x10},
      {"a printed letter with a pixel gone",
       [](Framebuffer& f) {
         printGlyph(f, 4, 7, '-');
         setCellPixel(f, 4, 7, 0, 3, 0);
       },
       BrailleBlank + 0x02 + 0x10},
      {"a printed letter drawn over in another colour",
       [](Framebuffer& f) {
         printGlyph(f, 4, 7, 'I');
         setCellPixel(f, 4, 7, 0, 0, 7);
       },
       BrailleBlank + 0x01 + 0x08 + 0x02 + 0x04 + 0x40 + 0x80},
      {"a printed letter whose pixels were cleared",
       [](Framebuffer& f) {
         printGlyph(f, 4, 7, 'K');
         for (int y = 0; y < 8; ++y)
           for (int x = 0; x < 8; ++x) setCellPixel(f, 4, 7, x, y, 0);
       },
       U' '},
      {"colour 7 only looks empty", [](Framebuffer& f) { setCellPixel(f, 4, 7, 3, 3, 7); }, U' '},
      {"top-left pixel is dot 1", [](Framebuffer& f) { setCellPixel(f, 4, 7, 0, 0, 1); },
       BrailleBlank + 0x01},
      {"bottom-right pixel is dot 8", [](Framebuffer& f) { setCellPixel(f, 4, 7, 7, 7, 1); },
       BrailleBlank + 0x80},
      {"pixel (4,2) is dot 5", [](Framebuffer& f) { setCellPixel(f, 4, 7, 4, 2, 1); },
       BrailleBlank + 0x10},
      {"pixel (3,5) is dot 3", [](Framebuffer& f) { setCellPixel(f, 4, 7, 3, 5, 1); },
       BrailleBlank + 0x04},
      {"pixel (1,6) is dot 7", [](Framebuffer& f) { setCellPixel(f, 4, 7, 1, 6, 1); },
       BrailleBlank + 0x40},
      {"a letter with one pixel more",
       [](Framebuffer& f) {
         paintGlyph(f, 4, 7, 'I');
         setCellPixel(f, 4, 7, 0, 7, 1);
       },
       BrailleBlank + 0x01 + 0x08 + 0x02 + 0x04 + 0x40 + 0x80},
      {"every pixel in colour 1",
       [](Framebuffer& f) {
         for (int y = 0; y < 8; ++y)
           for (int x = 0; x < 8; ++x) setCellPixel(f, 4, 7, x, y, 1);
       },
       FullBlock},
      {"all but one pixel in colour 1 lights every dot",
       [](Framebuffer& f) {
         for (int y = 0; y < 8; ++y)
           for (int x = 0; x < 8; ++x) setCellPixel(f, 4, 7, x, y, x == 5 && y == 5 ? 0 : 1);
       },
       BrailleBlank + 0xFF},
      {"other colours than 1 are no ink",
       [](Framebuffer& f) {
         setCellPixel(f, 4, 7, 0, 0, 4);
         setCellPixel(f, 4, 7, 7, 0, 1);
       },
       BrailleBlank + 0x08},
  };
  for (const Case& c : cases) {
    Framebuffer frame;
    c.draw(frame);
    EXPECT_EQ(static_cast<std::uint32_t>(cellPicture(frame, 4, 7)),
              static_cast<std::uint32_t>(c.expected))
        << c.name;
  }
}

// [SECTION] Colours

// The same pixels in each of the three styles: braille, block elements and ASCII.
TEST(CellPicture, EachStyleDrawsTheLitQuarters) {
  struct Case {
    const char* name;
    std::function<void(Framebuffer&)> draw;
    char32_t braille, blocks, ascii;
  };
  auto fillPart = [](Framebuffer& f, int left, int top, int right, int bottom) {
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) setCellPixel(f, 4, 7, x, y, 1);
  };
  const Case cases[] = {
      {"nothing", [](Framebuffer&) {}, U' ', U' ', U' '},
      {"a flat line in the top half", [&](Framebuffer& f) { fillPart(f, 0, 3, 7, 3); },
       BrailleBlank + 0x12, U'\u2580', U'-'},
      {"a flat line in the bottom half", [&](Framebuffer& f) { fillPart(f, 0, 6, 7, 6); },
       BrailleBlank + 0xC0, U'\u2584', U'_'},
      {"the left half", [&](Framebuffer& f) { fillPart(f, 0, 0, 3, 7); }, BrailleBlank + 0x47,
       U'\u258C', U'|'},
      {"the right half", [&](Framebuffer& f) { fillPart(f, 4, 0, 7, 7); }, BrailleBlank + 0xB8,
       U'\u2590', U'|'},
      {"one pixel at the bottom left", [&](Framebuffer& f) { fillPart(f, 1, 7, 1, 7); },
       BrailleBlank + 0x40, U'\u2584', U'.'},
      {"a rising diagonal",
       [&](Framebuffer& f) {
         for (int i = 0; i < 8; ++i) setCellPixel(f, 4, 7, i, 7 - i, 1);
       },
       BrailleBlank + 0x40 + 0x04 + 0x10 + 0x08, U'\u2592', U'/'},
      {"a falling diagonal",
       [&](Framebuffer& f) {
         for (int i = 0; i < 8; ++i) setCellPixel(f, 4, 7, i, i, 1);
       },
       BrailleBlank + 0x01 + 0x02 + 0x20 + 0x80, U'\u2592', U'\\'},
      {"everything", [&](Framebuffer& f) { fillPart(f, 0, 0, 7, 7); }, FullBlock, FullBlock, U'#'},
      {"three quarters",
       [&](Framebuffer& f) {
         fillPart(f, 0, 0, 7, 3);
         fillPart(f, 0, 4, 3, 7);
       },
       BrailleBlank + 0x5F, FullBlock, U'#'},
  };
  for (const Case& c : cases) {
    Framebuffer frame;
    c.draw(frame);
    EXPECT_EQ(static_cast<std::uint32_t>(cellPicture(frame, 4, 7, PictureStyle::Braille)),
              static_cast<std::uint32_t>(c.braille))
        << c.name;
    EXPECT_EQ(static_cast<std::uint32_t>(cellPicture(frame, 4, 7, PictureStyle::Blocks)),
              static_cast<std::uint32_t>(c.blocks))
        << c.name;
    EXPECT_EQ(static_cast<std::uint32_t>(cellPicture(frame, 4, 7, PictureStyle::Ascii)),
              static_cast<std::uint32_t>(c.ascii))
        << c.name;
  }
}

TEST(PictureStyle, LocaleAndTerminalChooseTheStyle) {
  struct Case {
    std::optional<std::string_view> lcAll, lcCtype, lang, term;
    PictureStyle expected;
  };
  const auto none = std::nullopt;
  const Case cases[] = {
      {none, none, "en_GB.UTF-8", "xterm-256color", PictureStyle::Braille},
      {none, none, "C.utf8", "tmux-256color", PictureStyle::Braille},
      {none, none, "en_US.UTF-8", "linux", PictureStyle::Blocks},
      {none, none, "C", "xterm", PictureStyle::Ascii},
      {none, none, none, "xterm", PictureStyle::Ascii},
      {none, none, "de_DE.ISO-8859-1", "linux", PictureStyle::Ascii},
      {"C", none, "en_US.UTF-8", "xterm", PictureStyle::Ascii},
      {"", "C.UTF-8", "C", "xterm", PictureStyle::Braille},
      {none, "POSIX", "en_US.UTF-8", "xterm", PictureStyle::Ascii},
      {none, "", "en_US.UTF-8", "xterm", PictureStyle::Braille},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(choosePictureStyle(c.lcAll, c.lcCtype, c.lang, c.term), c.expected)
        << "LC_ALL=" << c.lcAll.value_or("(unset)") << " LC_CTYPE=" << c.lcCtype.value_or("(unset)")
        << " LANG=" << c.lang.value_or("(unset)") << " TERM=" << c.term.value_or("(unset)");
  }
}

TEST(ColourMode, EnvironmentChoosesTheColours) {
  struct Case {
    std::optional<std::string_view> noColor, colorTerm, term;
    ColourMode expected;
  };
  const Case cases[] = {
      {std::nullopt, "truecolor", "xterm-256color", ColourMode::TrueColour},
      {std::nullopt, "24bit", "xterm", ColourMode::TrueColour},
      {std::nullopt, std::nullopt, "xterm-256color", ColourMode::Colours256},
      {std::nullopt, "yes", "screen-256color", ColourMode::Colours256},
      {std::nullopt, std::nullopt, "xterm", ColourMode::Colours16},
      {std::nullopt, std::nullopt, std::nullopt, ColourMode::Colours16},
      {"1", "truecolor", "xterm-256color", ColourMode::TerminalColours},
      {"", "truecolor", "xterm", ColourMode::TrueColour},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chooseColourMode(c.noColor, c.colorTerm, c.term), c.expected)
        << "NO_COLOR=" << c.noColor.value_or("(unset)")
        << " COLORTERM=" << c.colorTerm.value_or("(unset)")
        << " TERM=" << c.term.value_or("(unset)");
  }
}

TEST(ColourMode, EachModeShowsBlueOnLightGrey) {
  struct Case {
    ColourMode mode;
    std::function<void(VTermColor&)> foreground;
    std::function<void(VTermColor&)> background;
  };
  const Case cases[] = {
      {ColourMode::TrueColour, [](VTermColor& c) { vterm_color_rgb(&c, 0, 0, 170); },
       [](VTermColor& c) { vterm_color_rgb(&c, 170, 170, 170); }},
      {ColourMode::Colours256, [](VTermColor& c) { vterm_color_indexed(&c, 19); },
       [](VTermColor& c) { vterm_color_indexed(&c, 248); }},
      {ColourMode::Colours16, [](VTermColor& c) { vterm_color_indexed(&c, 4); },
       [](VTermColor& c) { vterm_color_indexed(&c, 7); }},
  };
  for (const Case& c : cases) {
    Emulator emulator(80, 25);
    CellPainter painter(c.mode);
    emulator.feed(painter.paint(cellPictures(sampleScreen().frame())));
    VTermColor foreground = {};
    VTermColor background = {};
    c.foreground(foreground);
    c.background(background);
    for (const auto& [row, column] : {std::pair{0, 0}, std::pair{2, 4}, std::pair{24, 79}}) {
      const ShownCell cell = emulator.cell(row, column);
      EXPECT_TRUE(sameColour(cell.foreground, foreground))
          << "mode " << static_cast<int>(c.mode) << ", row " << row << ", column " << column;
      EXPECT_TRUE(sameColour(cell.background, background))
          << "mode " << static_cast<int>(c.mode) << ", row " << row << ", column " << column;
    }
  }
}

TEST(ColourMode, NoColourLeavesTheTerminalsOwnColours) {
  Emulator emulator(80, 25);
  CellPainter painter(ColourMode::TerminalColours);
  emulator.feed(painter.paint(cellPictures(sampleScreen().frame())));
  const ShownCell cell = emulator.cell(2, 4);
  EXPECT_EQ(cell.character, U'A');
  EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_FG(&cell.foreground));
  EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_BG(&cell.background));
}

// [SECTION] Whole pictures

// The emulator's grid against the frame: every glyph cell its character, every other cell
// its picture (a braille character, a full block or a blank).
void expectGridShows(const Emulator& emulator, const Framebuffer& frame) {
  for (int row = 1; row <= TextRows; ++row) {
    for (int column = 1; column <= TextColumns; ++column) {
      const std::uint32_t shown = emulator.gridCharacter(row, column);
      if (const std::optional<char> glyph = readCell(frame, row, column)) {
        EXPECT_EQ(shown, static_cast<std::uint32_t>(static_cast<unsigned char>(*glyph)))
            << "text at row " << row << ", column " << column;
      } else {
        EXPECT_EQ(shown, static_cast<std::uint32_t>(cellPicture(frame, row, column)))
            << "picture at row " << row << ", column " << column;
        EXPECT_TRUE(shown == U' ' || shown == FullBlock ||
                    (shown > BrailleBlank && shown <= BrailleBlank + 0xFF))
            << "row " << row << ", column " << column;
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
  EXPECT_EQ(emulator.gridCharacter(8, 26), FullBlock) << "the shaded circle's inside";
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

TEST(Utf8, CodePointsOfEveryLength) {
  struct Case {
    char32_t codePoint;
    std::string bytes;
  };
  const Case cases[] = {
      {U'A', "A"},
      {U'\u00e9', "\xc3\xa9"},
      {FullBlock, "\xe2\x96\x88"},
      {BrailleBlank + 0xFF, "\xe2\xa3\xbf"},
      {U'\U0001F642', "\xf0\x9f\x99\x82"},
  };
  for (const Case& c : cases) {
    std::string out;
    appendUtf8(out, c.codePoint);
    EXPECT_EQ(out, c.bytes) << "U+" << std::hex << static_cast<std::uint32_t>(c.codePoint);
  }
}

}  // namespace
}  // namespace syllogrid
