// What the program asks the terminal about images, how it reads the answers among typed keys
// and garbage, and what it decides from them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/terminal/TerminalGraphics.h"

namespace syllogrid {
namespace {

constexpr std::string_view XtermVt340 = "\x1b[?63;1;2;3;4;6;9;15;16;22;29c";
constexpr std::string_view XtermPlain = "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c";
constexpr std::string_view KittyOk = "\x1b_Gi=31;OK\x1b\\";
constexpr std::string_view CellSize = "\x1b[6;20;10t";

struct Read {
  GraphicsAnswers answers;
  std::string keys;
  bool done = false;
};

Read readAll(const std::vector<std::string_view>& pieces) {
  GraphicsAnswerReader reader;
  Read read;
  for (const std::string_view piece : pieces) reader.feed(piece, read.keys);
  read.answers = reader.answers();
  read.done = reader.done();
  return read;
}

// Every answer the same whether it comes whole or byte by byte.
std::vector<std::string_view> byteByByte(std::string_view bytes) {
  std::vector<std::string_view> pieces;
  for (std::size_t i = 0; i < bytes.size(); ++i) pieces.push_back(bytes.substr(i, 1));
  return pieces;
}

TEST(GraphicsAnswers, AnswersAreReadWholeOrInPiecesAndTypedKeysKept) {
  struct Case {
    const char* name;
    std::string input;
    bool done, sixel, kitty;
    int cellWidth, cellHeight;
    std::string keys;
  };
  const Case cases[] = {
      {"xterm -ti vt340", std::string(CellSize) + std::string(XtermVt340), true, true, false, 10,
       20, ""},
      {"plain xterm", std::string(XtermPlain), true, false, false, 0, 0, ""},
      {"kitty", std::string(KittyOk) + std::string(CellSize) + "\x1b[?62;c", true, false, true, 10,
       20, ""},
      {"an answer of another image", "\x1b_Gi=7;OK\x1b\\\x1b[?62c", true, false, false, 0, 0, ""},
      {"kitty refusing", "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62c", true, false, false, 0, 0,
       ""},
      {"a string ended by BEL", "\x1b_Gi=31;OK\x07\x1b[?62c", true, false, true, 0, 0, ""},
      {"keys typed before and after", "ab" + std::string(XtermVt340) + "KQ", true, true, false, 0,
       0, "abKQ"},
      {"no device attributes yet", std::string(CellSize), false, false, false, 10, 20, ""},
      {"a cell size out of reason", "\x1b[6;0;10t\x1b[6;20;99999t\x1b[?1c", true, false, false, 0,
       0, ""},
      {"garbage sequences dropped",
       "\x1b[?x\x1b[6;::;<t\x1b]junk\x1b\\\x1bZ\x1bP1$r\x1b\\\x1b[\x01\x1b[?6c", true, false, false,
       0, 0, ""},
      {"a string cut short by another sequence", "\x1b_Gi=31;OK\x1b[?4c", true, true, false, 0, 0,
       ""},
      {"a long string dropped as it comes",
       "\x1b_G" + std::string(5000, 'A') + ";OK\x1b\\" + std::string(XtermPlain) + "x", true, false,
       false, 0, 0, "x"},
      {"sixel among many features", "\x1b[?65;1;9;4c", true, true, false, 0, 0, ""},
      {"feature 40 is not sixel", "\x1b[?62;40;14c", true, false, false, 0, 0, ""},
  };
  for (const Case& c : cases) {
    for (const bool split : {false, true}) {
      const Read read = split ? readAll(byteByByte(c.input)) : readAll({c.input});
      const std::string name = std::string(c.name) + (split ? ", byte by byte" : ", whole");
      EXPECT_EQ(read.done, c.done) << name;
      EXPECT_EQ(read.answers.sixel, c.sixel) << name;
      EXPECT_EQ(read.answers.kitty, c.kitty) << name;
      EXPECT_EQ(read.answers.cellWidth, c.cellWidth) << name;
      EXPECT_EQ(read.answers.cellHeight, c.cellHeight) << name;
      EXPECT_EQ(read.keys, c.keys) << name;
    }
  }
}

TEST(GraphicsAnswers, TheRestOfAnAnswerThatCameLateIsNoKey) {
  GraphicsAnswerReader reader;
  std::string keys;
  reader.feed("\x1b[?63;1;", keys);
  EXPECT_FALSE(reader.done());
  EXPECT_TRUE(reader.inSequence());
  // The wait ended here; later input goes through the rest of the answer first.
  reader.feedRestOfAnswer("4c", keys);
  EXPECT_EQ(keys, "");
  EXPECT_FALSE(reader.inSequence());
  reader.feedRestOfAnswer("ak\x1b[A", keys);
  EXPECT_EQ(keys, "ak\x1b[A") << "after the answer, everything is the keyboard's";
  GraphicsAnswerReader idle;
  std::string typed;
  idle.feedRestOfAnswer("\x1b[?62c", typed);
  EXPECT_EQ(typed, "\x1b[?62c") << "with no answer begun, nothing is taken";
}

TEST(GraphicsChoice, TheQueryAndTheModeFollowTheChoiceAndTheTerminal) {
  const GraphicsFacts plain = {};
  const GraphicsFacts tmux = {true, false, false};
  const GraphicsFacts console = {false, true, false};
  const GraphicsFacts noColour = {false, false, true};
  GraphicsAnswers sixel;
  sixel.deviceAttributes = sixel.sixel = true;
  GraphicsAnswers kitty;
  kitty.deviceAttributes = kitty.kitty = true;
  GraphicsAnswers both = sixel;
  both.kitty = true;
  const GraphicsAnswers none = {};
  struct Case {
    const char* name;
    GraphicsChoice choice;
    GraphicsFacts facts;
    GraphicsAnswers answers;
    GraphicsQuery query;
    GraphicsMode mode;
  };
  const Case cases[] = {
      {"auto, sixel answered", GraphicsChoice::Auto, plain, sixel, GraphicsQuery::WithKitty,
       GraphicsMode::Sixel},
      {"auto, kitty answered", GraphicsChoice::Auto, plain, kitty, GraphicsQuery::WithKitty,
       GraphicsMode::Kitty},
      {"auto, both: kitty", GraphicsChoice::Auto, plain, both, GraphicsQuery::WithKitty,
       GraphicsMode::Kitty},
      {"auto, no answer", GraphicsChoice::Auto, plain, none, GraphicsQuery::WithKitty,
       GraphicsMode::Cells},
      {"auto in tmux: no kitty query, sixel where tmux has it", GraphicsChoice::Auto, tmux, both,
       GraphicsQuery::DeviceOnly, GraphicsMode::Sixel},
      {"auto on the console: nothing asked", GraphicsChoice::Auto, console, sixel,
       GraphicsQuery::None, GraphicsMode::Cells},
      {"auto without colour: nothing asked", GraphicsChoice::Auto, noColour, kitty,
       GraphicsQuery::None, GraphicsMode::Cells},
      {"cells", GraphicsChoice::Cells, plain, both, GraphicsQuery::None, GraphicsMode::Cells},
      {"sixel, whatever the answer; its cell size asked", GraphicsChoice::Sixel, plain, none,
       GraphicsQuery::DeviceOnly, GraphicsMode::Sixel},
      {"kitty, whatever the answer", GraphicsChoice::Kitty, console, none, GraphicsQuery::None,
       GraphicsMode::Kitty},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(graphicsQueryFor(c.choice, c.facts), c.query) << c.name;
    EXPECT_EQ(chooseGraphicsMode(c.choice, c.facts, c.answers), c.mode) << c.name;
  }
  // The device attributes come last, so that their answer ends the others.
  EXPECT_TRUE(graphicsQueryBytes(GraphicsQuery::WithKitty).starts_with("\x1b_G"));
  EXPECT_TRUE(graphicsQueryBytes(GraphicsQuery::WithKitty).ends_with("\x1b[c"));
  EXPECT_EQ(graphicsQueryBytes(GraphicsQuery::DeviceOnly), "\x1b[16t\x1b[c");
  EXPECT_EQ(graphicsQueryBytes(GraphicsQuery::None), "");
}

TEST(GraphicsChoice, TheEnvironmentTellsMultiplexersTheConsoleAndNoColour) {
  const auto none = std::nullopt;
  struct Case {
    std::optional<std::string_view> tmux, sty, term, noColor;
    bool inMultiplexer, linuxConsole, noColour;
  };
  const Case cases[] = {
      {none, none, "xterm-256color", none, false, false, false},
      {"/tmp/tmux-0/default,1,0", none, "tmux-256color", none, true, false, false},
      {none, "1234.pts-0.host", "screen", none, true, false, false},
      {none, none, "screen.xterm-256color", none, true, false, false},
      {"", "", "xterm", "", false, false, false},
      {none, none, "linux", none, false, true, false},
      {none, none, "xterm", "1", false, false, true},
  };
  for (const Case& c : cases) {
    const GraphicsFacts facts = graphicsFactsFor(c.tmux, c.sty, c.term, c.noColor);
    EXPECT_EQ(facts.inMultiplexer, c.inMultiplexer) << c.term.value_or("(unset)");
    EXPECT_EQ(facts.linuxConsole, c.linuxConsole) << c.term.value_or("(unset)");
    EXPECT_EQ(facts.noColour, c.noColour) << c.term.value_or("(unset)");
  }
}

}  // namespace
}  // namespace syllogrid
