// Every mark of every diagram shows as an "x" in the terminal and in the snapshot's text, and
// nothing the program did not print shows as a character: over every premise pair and every
// diagram of the review. The marks are found from the pixels alone, as a reader of the PNG
// would find them.
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Emulator.h"
#include "ScreenLines.h"
#include "app/RunTutor.h"
#include "diagram/Marks.h"
#include "frontends/headless/ScriptedRun.h"
#include "frontends/terminal/CellPainter.h"
#include "screen/Font.h"
#include "shell/ScreenLayout.h"

namespace syllogrid {
namespace {

using Cells = std::set<std::pair<int, int>>;  // (row, column), 1-based

// The diagram's rows, and its columns left of the title box: the cells inside its frame.
constexpr int DiagramLastRow = DiagramFrame.bottomRight.y / CellSize;
constexpr int DiagramLastColumn = DiagramFrame.bottomRight.x / CellSize;
static_assert(DiagramLastRow == 11 && DiagramLastColumn == 61);

struct FigurePattern {
  std::vector<FigurePixel> pixels;  // relative to the start point
  FigurePixel firstBreak;           // the first pixel of the blanking colour
};

// The straddle figure's pixels, drawn once on a blank screen.
FigurePattern straddlePattern() {
  constexpr Point Start = {100, 100};
  Screen screen;
  screen.clearScreen();
  drawStraddleMark(screen, Start);
  FigurePattern pattern;
  bool breakFound = false;
  for (int y = Start.y - 10; y <= Start.y + 10; ++y) {
    for (int x = Start.x - 10; x <= Start.x + 10; ++x) {
      const Colour colour = screen.readPixel({x, y});
      if (colour == BackgroundColour) continue;
      const FigurePixel pixel = {static_cast<std::int16_t>(x - Start.x),
                                 static_cast<std::int16_t>(y - Start.y), colour};
      pattern.pixels.push_back(pixel);
      if (colour == BlankingColour && !breakFound) {
        pattern.firstBreak = pixel;
        breakFound = true;
      }
    }
  }
  return pattern;
}

// The cells of the diagram that hold a mark, from the pixels: those that show the glyph of
// "x" exactly, and the centre cell of each place where the whole straddle figure is drawn
// (its colour 7 pixels are drawn by nothing else).
Cells markCellsFromPixels(const Framebuffer& frame) {
  static const FigurePattern pattern = straddlePattern();
  Cells cells;
  for (int row = 1; row <= DiagramLastRow; ++row) {
    for (int column = 1; column <= DiagramLastColumn; ++column) {
      if (frame.cellRows(cellIndex(row, column)) == glyphCellRows('x')) cells.insert({row, column});
    }
  }
  for (int y = 0; y < DiagramLastRow * CellSize; ++y) {
    for (int x = 0; x < DiagramLastColumn * CellSize; ++x) {
      if (frame.at(x, y) != 7) continue;
      const Point start = {x - pattern.firstBreak.x, y - pattern.firstBreak.y};
      bool whole = true;
      for (const FigurePixel& p : pattern.pixels) {
        const int px = start.x + p.x;
        const int py = start.y + p.y;
        whole = whole && Framebuffer::contains(px, py) && frame.at(px, py) == p.colour;
      }
      if (!whole) continue;
      const Point centre = {start.x + StraddleCentreOffset, start.y + StraddleCentreOffset};
      cells.insert({centre.y / CellSize + 1, centre.x / CellSize + 1});
    }
  }
  return cells;
}

// One key for each character.
std::deque<std::string> keysOf(const std::string& keys) {
  std::deque<std::string> result;
  for (char key : keys) result.emplace_back(1, key);
  return result;
}

// Checks one screen: the "x" cells of the text and of the terminal are the mark cells, and
// the diagram shows no other character than the letters of its circles.
void expectMarksShown(const std::string& keys, Reading reading = Reading::Traditional) {
  ScriptedRun run(keysOf(keys), TutorOptions{0U, reading});
  const Framebuffer& frame = run.frame();
  const Cells marks = markCellsFromPixels(frame);
  const std::vector<std::string> text = testing::lines(run.text());
  Emulator terminal(80, 25);
  CellPainter painter(ColourMode::TrueColour);
  terminal.feed(painter.paint(cellPictures(frame)));
  Cells textMarks;
  Cells terminalMarks;
  for (int row = 1; row <= DiagramLastRow; ++row) {
    for (int column = 1; column <= DiagramLastColumn; ++column) {
      const char written =
          text[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
      const std::uint32_t shown = terminal.gridCharacter(row, column);
      if (written == 'x') textMarks.insert({row, column});
      if (shown == U'x') terminalMarks.insert({row, column});
      // The review numbers its diagrams at the top left.
      const bool reviewNumber = row == 2 && column >= 2 && column <= 4 && written >= '0' &&
                                written <= '9' && keys.starts_with("R");
      if (reviewNumber) {
        EXPECT_EQ(shown, static_cast<std::uint32_t>(written));
        continue;
      }
      EXPECT_TRUE(written == '#' || written == ' ' || written == 'x' || written == 'S' ||
                  written == 'P' || written == 'M')
          << "keys \"" << keys << "\": '" << written << "' in the text at row " << row
          << ", column " << column;
      EXPECT_TRUE(isPictureSymbol(shown) || shown == U'x' || shown == U'S' || shown == U'P' ||
                  shown == U'M')
          << "keys \"" << keys << "\": U+" << std::hex << shown << " in the terminal at row "
          << std::dec << row << ", column " << column;
    }
  }
  EXPECT_EQ(textMarks, marks) << "keys \"" << keys << "\": the text";
  EXPECT_EQ(terminalMarks, marks) << "keys \"" << keys << "\": the terminal";
  // The last row ends with the note of the Boolean reading, or with blanks.
  std::u32string noteCells;
  for (int column = 65; column <= 79; ++column) noteCells += terminal.gridCharacter(25, column);
  EXPECT_EQ(noteCells, reading == Reading::Boolean ? U"Boolean reading" : std::u32string(15, U' '))
      << "keys \"" << keys << "\"";
}

TEST(MarksShown, EveryPremisePairShowsEachMarkAsAnX) {
  for (char first = 'A'; first <= 'P'; ++first) {
    for (char second = 'A'; second <= 'P'; ++second) expectMarksShown({first, second});
  }
}

TEST(MarksShown, EveryReviewDiagramShowsEachMarkAsAnX) {
  for (Reading reading : {Reading::Traditional, Reading::Boolean}) {
    std::string keys = "R";
    for (int diagram = 1; diagram <= 64; ++diagram) {
      expectMarksShown(keys, reading);
      keys += ' ';
    }
  }
}

TEST(MarksShown, TheStraddleFiguresOfTwoParticularPremisesAreTwoXs) {
  ScriptedRun run(keysOf("KC"));
  EXPECT_EQ(markCellsFromPixels(run.frame()).size(), 2U);
  expectMarksShown("KC");
}

TEST(MarksShown, AFreshMainScreenShowsNoLineAsText) {
  ScriptedRun run({});
  const std::vector<std::string> text = testing::lines(run.text());
  for (int row = 1; row <= DiagramLastRow; ++row) {
    const std::string inside = text[static_cast<std::size_t>(row - 1)].substr(0, DiagramLastColumn);
    EXPECT_EQ(inside.find_first_of("-_"), std::string::npos) << "row " << row << ": " << inside;
  }
  expectMarksShown("");
}

// A front end that keeps its pictures as the terminal does, from the cells each frame says
// were written, and compares them with pictures made from the whole frame.
class PictureKeepingFrontEnd : public HeadlessFrontEnd {
 public:
  using HeadlessFrontEnd::HeadlessFrontEnd;
  void present(const Framebuffer& frame) override {
    HeadlessFrontEnd::present(frame);
    if (known_) {
      updateCellPictures(pictures_, frame, PictureStyle{});
    } else {
      pictures_ = cellPictures(frame);
      known_ = true;
    }
    if (pictures_ != cellPictures(frame)) ++stale;
  }
  int stale = 0;

 private:
  CellPictures pictures_ = {};
  bool known_ = false;
};

TEST(MarksShown, PicturesKeptFromTheWrittenCellsMatchTheWholeFrame) {
  const std::deque<std::string> keys =
      keysOf("AKSCMSEMSKCSBNSTvTiTvSR" + std::string(64, ' ') + "GJSHOSq");
  PictureKeepingFrontEnd frontEnd(keys);
  runTutorOn(frontEnd, TutorOptions{7U});
  EXPECT_GT(frontEnd.presentCount(), 80);
  EXPECT_EQ(frontEnd.stale, 0);
}

}  // namespace
}  // namespace syllogrid
