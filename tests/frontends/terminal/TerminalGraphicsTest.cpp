// What the program asks the terminal about images, how it reads the answers among typed keys
// and garbage, and what it decides from them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "frontends/terminal/TerminalGraphics.h"

namespace syllogrid {
namespace {

// Feeds byte strings to a GraphicsAnswerReader, which sorts them into answers about images and
// keys typed by the user, then checks the functions that decide what to ask and how to draw. A
// reader keeps its state from one feed to the next: a sequence half read, the answers so far, and
// whether it is done. So each input gets a reader of its own, and its answers are looked at after
// the last feed. The tests of choices need no reader: they hand facts and ready-made answers
// straight to the deciding functions, and compare the query bytes literally.
constexpr std::string_view XtermVt340 = "\x1b[?63;1;2;3;4;6;9;15;16;22;29c";
// No field of this list is a bare 4, the feature that stands for sixel. The leading 64 contains
// the digit but is another number, so the tables expect no sixel from it.
constexpr std::string_view XtermPlain = "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c";
// The 31 is the image id that the kitty query sends, as the literal query bytes further down show.
// An OK with another id, such as 7, must not count as kitty support.
constexpr std::string_view KittyOk = "\x1b_Gi=31;OK\x1b\\";
// The height comes before the width in this answer: 20 and then 10 has to be read as a cell 10
// wide and 20 high.
constexpr std::string_view CellSize = "\x1b[6;20;10t";

// What one reader made of a whole input. The keys are the bytes it did not take as part of a
// sequence, in the order they were typed.
struct Read {
  GraphicsAnswers answers;
  std::string keys;
  bool done = false;
};

// One reader takes all the pieces, so a sequence cut between two of them is joined again. The
// answers go into the result's own member, which outlives the local reader.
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
  // The pieces are views into the caller's bytes, so the string behind them has to live until they
  // are fed. Empty input gives no pieces at all.
  std::vector<std::string_view> pieces;
  for (std::size_t i = 0; i < bytes.size(); ++i) pieces.push_back(bytes.substr(i, 1));
  return pieces;
}

// Each input is fed twice, once whole and once in single bytes, and both must give the same six
// results. The reader is done when the device attributes arrive: a cell size alone is kept, but
// leaves it waiting.
TEST(GraphicsAnswers, AnswersAreReadWholeOrInPiecesAndTypedKeysKept) {
  // A cell width and height of 0 mean that no usable size came. The keys are what must be left
  // over for the keyboard.
  struct Case {
    const char* name;
    std::string input;
    bool done, sixel, kitty;
    int cellWidth, cellHeight;
    std::string keys;
  };
  // Fields are compared as whole numbers: "62;40;14" has two fields with the digit 4, yet neither
  // is 4. A cell height of 0 or a width of 99999 leaves the size at 0 by 0. A kitty string that
  // meets a new ESC [ before its end is lost, OK included, while the sequence that cut it is still
  // read: "?4c" then gives both done and sixel.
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
      // The label tells the two ways of feeding apart, so a failure shows whether only the split
      // input goes wrong.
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

// Covers a wait that ends in the middle of an answer. The bytes still to come must not turn up as
// typed keys, and the bytes after them must not be swallowed.
TEST(GraphicsAnswers, TheRestOfAnAnswerThatCameLateIsNoKey) {
  GraphicsAnswerReader reader;
  std::string keys;
  // The sequence stops after a semicolon, without its final letter, so the reader is neither done
  // nor out of the sequence.
  reader.feed("\x1b[?63;1;", keys);
  EXPECT_FALSE(reader.done());
  EXPECT_TRUE(reader.inSequence());
  // The wait ended here; later input goes through the rest of the answer first.
  reader.feedRestOfAnswer("4c", keys);
  // "4c" finishes the begun answer, so both bytes are taken. Without this step the user would seem
  // to have typed a 4 and a c.
  EXPECT_EQ(keys, "");
  EXPECT_FALSE(reader.inSequence());
  // The arrow key begins with ESC [ just as an answer does. Since the late answer has ended, the
  // sequence passes through whole instead of being parsed.
  reader.feedRestOfAnswer("ak\x1b[A", keys);
  EXPECT_EQ(keys, "ak\x1b[A") << "after the answer, everything is the keyboard's";
  GraphicsAnswerReader idle;
  std::string typed;
  // Even a complete device attributes answer goes to the keys here: feedRestOfAnswer only finishes
  // a sequence that feed has begun, and starts none itself.
  idle.feedRestOfAnswer("\x1b[?62c", typed);
  EXPECT_EQ(typed, "\x1b[?62c") << "with no answer begun, nothing is taken";
}

// A colour's levels as numbers, which print as such.
std::optional<std::tuple<int, int, int>> levelsOf(const std::optional<Rgb>& rgb) {
  // An absent colour stays absent, so that "no colour read" never compares equal to black, which
  // is (0,0,0).
  if (!rgb) return std::nullopt;
  return std::tuple{rgb->red, rgb->green, rgb->blue};
}

// The levels as X11 reads "rgb:" colours: each field's hex value over the largest of its
// digits (f, ff, fff or ffff), times 255, rounded. xterm answers with four digits, its
// colours 4 and 7 being (0,0,238) and (229,229,229); kitty with two.
TEST(PaletteAnswers, ColoursAreReadAsX11ReadsThem) {
  // An expected nullopt means that the whole text is refused: a colour with one bad field gives no
  // partial result.
  struct Case {
    std::string_view text;
    std::optional<Rgb> expected;
  };
  // A field of one to four digits is scaled by its own length. e5e5 is 58853, and 58853/65535 of
  // 255 is exactly 229, the same as e5 over ff. In the four-digit row, 0080 comes to 128 × 255 /
  // 65535, about 0.498, and so rounds down to 0, while 8000 rounds up to 128. The refused rows fix
  // the shape: exactly three fields, hex digits only, no sign or blank, and nothing after the
  // third field.
  const Case cases[] = {
      {"rgb:e5e5/e5e5/e5e5", Rgb{229, 229, 229}},
      {"rgb:0000/0000/eeee", Rgb{0, 0, 238}},
      {"rgb:e5/e5/e5", Rgb{229, 229, 229}},
      {"rgb:00/00/ee", Rgb{0, 0, 238}},
      {"rgb:AF/aF/Af", Rgb{175, 175, 175}},
      {"rgb:f/8/0", Rgb{255, 136, 0}},           // 8/15 of 255 is 136
      {"rgb:fff/800/001", Rgb{255, 128, 0}},     // 2048/4095 of 255 is 127.5…
      {"rgb:ffff/8000/0080", Rgb{255, 128, 0}},  // 32768/65535 is 127.5…, 128/65535 is 0.5
      {"rgb:ff/0/ffff", Rgb{255, 0, 255}},       // each field its own length
      {"", std::nullopt},
      {"rgb:", std::nullopt},
      {"rgb:e5e5/e5e5", std::nullopt},
      {"rgb:e5e5/e5e5/", std::nullopt},
      {"rgb:e5e5/e5e5/e5e5/e5e5", std::nullopt},
      {"rgb:e5e5e/e5e5/e5e5", std::nullopt},
      {"rgb:g0/00/00", std::nullopt},
      {"rgb://00/00", std::nullopt},
      {"rgb:-1/00/00", std::nullopt},
      {"rgb:+1/00/00", std::nullopt},
      {"rgb: e5/e5/e5", std::nullopt},
      {"rgb:e5/e5/e5 ", std::nullopt},
      {"rgba:e5/e5/e5/ff", std::nullopt},
      {"#e5e5e5", std::nullopt},
      {"?", std::nullopt},
  };
  for (const Case& c : cases) {
    // The parser is called directly here, without the escape sequence around the colour. The next
    // test covers the way through the reader.
    const std::optional<Rgb> read = parseColourSpec(c.text);
    EXPECT_EQ(levelsOf(read), levelsOf(c.expected)) << '"' << c.text << '"';
  }
}

// Palette answers have to be picked out of the same stream as the others, matched by entry number
// and not by order of arrival: in one row the grey for 7 comes before the blue for 4.
TEST(PaletteAnswers, TheEntriesAskedAreReadAmongTheOtherAnswers) {
  // The first entry gives the ink and the second the paper, so an answer for 4 lands in ink and
  // one for 7 in paper.
  constexpr PaletteEntries Asked = {4, 7};
  const std::string xtermBlue = "\x1b]4;4;rgb:0000/0000/eeee\x1b\\";
  const std::string xtermGrey = "\x1b]4;7;rgb:e5e5/e5e5/e5e5\x1b\\";
  const std::optional<Rgb> blue = Rgb{0, 0, 238};
  const std::optional<Rgb> grey = Rgb{229, 229, 229};
  const std::optional<Rgb> none;
  struct Case {
    const char* name;
    // Without a value the reader was told of no entries, and it must then ignore the same colour
    // bytes that it takes when they were asked for.
    std::optional<PaletteEntries> asked;
    std::string input;
    bool done;
    std::optional<Rgb> ink, paper;
    std::string keys;
  };
  // An entry must match in full: 70 is not 7. Pairs in one answer are taken one after another, so
  // a good pair stays even if the next is junk. A colour counts only once its string has ended:
  // "e5e5/e5e5/e5e5" with no terminator leaves the paper empty although all its digits are there.
  // A string cut off by the device attributes loses its colour, but the attributes still count and
  // the k after them is a key.
  const Case cases[] = {
      {"xterm: four digits, ended by ST", Asked,
       xtermBlue + xtermGrey + std::string(CellSize) + std::string(XtermVt340), true, blue, grey,
       ""},
      {"two digits, ended by BEL", Asked,
       "\x1b]4;4;rgb:00/00/ee\x07\x1b]4;7;rgb:e5/e5/e5\x07" + std::string(XtermVt340), true, blue,
       grey, ""},
      {"both in one answer", Asked,
       "\x1b]4;4;rgb:00/00/ee;7;rgb:e5/e5/e5\x1b\\" + std::string(XtermVt340), true, blue, grey,
       ""},
      {"with the kitty answer and keys typed between", Asked,
       "a" + std::string(KittyOk) + xtermGrey + "b" + xtermBlue + std::string(XtermPlain) + "c",
       true, blue, grey, "abc"},
      {"the 256 colours' entries", PaletteEntries{19, 248},
       "\x1b]4;19;rgb:0000/0000/afaf\x1b\\\x1b]4;248;rgb:a8a8/a8a8/a8a8\x1b\\" +
           std::string(XtermPlain),
       true, Rgb{0, 0, 175}, Rgb{168, 168, 168}, ""},
      {"only the paper answered", Asked, xtermGrey + std::string(XtermPlain), true, none, grey, ""},
      {"entries not asked", Asked,
       "\x1b]4;1;rgb:0000/0000/eeee\x1b\\\x1b]4;70;rgb:e5e5/e5e5/e5e5\x1b\\" +
           std::string(XtermPlain),
       true, none, none, ""},
      {"nothing asked, nothing taken", std::nullopt,
       xtermBlue + xtermGrey + std::string(XtermPlain), true, none, none, ""},
      {"the default colours' answers are not the palette's", Asked,
       "\x1b]10;rgb:0000/0000/eeee\x1b\\\x1b]11;rgb:e5e5/e5e5/e5e5\x1b\\" + std::string(XtermPlain),
       true, none, none, ""},
      {"garbage colours", Asked,
       "\x1b]4;4;rgb:zz/zz/zz\x1b\\\x1b]4;7;?\x1b\\\x1b]4;x;rgb:e5/e5/e5\x1b\\\x1b]4;\x1b\\"
       "\x1b]4;7\x07\x1b]4\x07" +
           std::string(XtermPlain),
       true, none, none, ""},
      {"a good pair before a bad one counts", Asked,
       "\x1b]4;4;rgb:00/00/ee;7;junk\x1b\\" + std::string(XtermPlain), true, blue, none, ""},
      {"cut off by the device attributes", Asked,
       "\x1b]4;7;rgb:e5e5/e5" + std::string(XtermVt340) + "k", true, none, none, "k"},
      {"cut off, nothing after", Asked, xtermBlue + "\x1b]4;7;rgb:e5e5/e5e5/e5e5", false, blue,
       none, ""},
      {"an answer of more than a few hundred bytes", Asked,
       "\x1b]4;7;rgb:e5/e5/e5" + std::string(1000, '5') + "\x1b\\" + std::string(XtermPlain), true,
       none, none, ""},
  };
  for (const Case& c : cases) {
    for (const bool split : {false, true}) {
      // The entries are given at construction, before any byte is fed, since the reader needs them
      // to judge each palette answer as it comes.
      GraphicsAnswerReader reader(c.asked);
      std::string keys;
      if (split) {
        for (const std::string_view piece : byteByByte(c.input)) reader.feed(piece, keys);
      } else {
        reader.feed(c.input, keys);
      }
      const std::string name = std::string(c.name) + (split ? ", byte by byte" : ", whole");
      const GraphicsAnswers& answers = reader.answers();
      EXPECT_EQ(reader.done(), c.done) << name;
      EXPECT_EQ(keys, c.keys) << name;
      // Both tuples must have one type to stand in the same braced list. They do, because
      // deduction turns the two literals of different lengths into plain pointers.
      for (const auto& [read, expected, what] :
           {std::tuple{answers.ink, c.ink, "ink"}, std::tuple{answers.paper, c.paper, "paper"}}) {
        EXPECT_EQ(levelsOf(read), levelsOf(expected)) << name << ": " << what;
      }
    }
  }
}

// Two steps are checked: which entries may be asked at all, and how they are placed among the
// other questions. An entry is asked only if there is one to ask, something else is asked too, and
// no multiplexer stands between.
TEST(PaletteAnswers, TheColoursAreAskedBeforeTheDeviceAttributesAndNotInAMultiplexer) {
  const GraphicsFacts plain = {};
  const GraphicsFacts tmux = {true, false, false};
  constexpr PaletteEntries Sixteen = {4, 7};
  struct Case {
    const char* name;
    GraphicsQuery query;
    GraphicsFacts facts;
    // The entries wanted for the colours, or nothing where there are none to ask, as in the row
    // for 24-bit colour.
    std::optional<PaletteEntries> textRows;
    std::optional<PaletteEntries> asked;
  };
  const Case cases[] = {
      {"auto outside a multiplexer", GraphicsQuery::WithKitty, plain, Sixteen, Sixteen},
      {"sixel chosen", GraphicsQuery::DeviceOnly, plain, PaletteEntries{19, 248},
       PaletteEntries{19, 248}},
      {"inside tmux", GraphicsQuery::DeviceOnly, tmux, Sixteen, std::nullopt},
      {"nothing else asked", GraphicsQuery::None, plain, Sixteen, std::nullopt},
      {"24-bit colour", GraphicsQuery::WithKitty, plain, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(paletteQueryFor(c.query, c.facts, c.textRows), c.asked) << c.name;
  }
  // The order is kitty, ink entry, paper entry, cell size, device attributes. The kitty question
  // carries one pixel of 24 bits: three bytes, which base64 writes as four digits.
  EXPECT_EQ(
      graphicsQueryBytes(GraphicsQuery::WithKitty, Sixteen),
      "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b]4;4;?\x1b\\\x1b]4;7;?\x1b\\\x1b[16t\x1b[c");
  // Leaving out the kitty question leaves the palette questions in, with the entry numbers written
  // in decimal.
  EXPECT_EQ(graphicsQueryBytes(GraphicsQuery::DeviceOnly, PaletteEntries{19, 248}),
            "\x1b]4;19;?\x1b\\\x1b]4;248;?\x1b\\\x1b[16t\x1b[c");
  // No query gives no bytes even when entries are passed, so nothing is sent that would bring an
  // answer.
  EXPECT_EQ(graphicsQueryBytes(GraphicsQuery::None, Sixteen), "");
}

// The query and the mode are computed by separate functions from the same choice and facts, and
// each row checks both.
TEST(GraphicsChoice, TheQueryAndTheModeFollowTheChoiceAndTheTerminal) {
  const GraphicsFacts plain = {};
  const GraphicsFacts tmux = {true, false, false};
  const GraphicsFacts console = {false, true, false};
  const GraphicsFacts noColour = {false, false, true};
  GraphicsAnswers sixel;
  // The sixel feature is a field of the device attributes answer, so an answer with sixel has the
  // attributes as well.
  sixel.deviceAttributes = sixel.sixel = true;
  GraphicsAnswers kitty;
  kitty.deviceAttributes = kitty.kitty = true;
  // Copied from the sixel answers, so it already has the device attributes and only the kitty flag
  // is added.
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
  // Some rows pass answers to questions that would not have been sent, such as sixel on the
  // console. The mode must still be cells, so chooseGraphicsMode has to weigh the facts itself. In
  // tmux a kitty answer is passed over and sixel is used. An explicit choice outweighs both facts
  // and answers: kitty on the console with no answer stays kitty.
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
  // With the second argument left out no palette question appears, and the cell size and the
  // attributes are all that is sent.
  EXPECT_EQ(graphicsQueryBytes(GraphicsQuery::DeviceOnly), "\x1b[16t\x1b[c");
  EXPECT_EQ(graphicsQueryBytes(GraphicsQuery::None), "");
}

// The four values are passed in as arguments, so the rows need not touch the environment of the
// test process.
TEST(GraphicsChoice, TheEnvironmentTellsMultiplexersTheConsoleAndNoColour) {
  const auto none = std::nullopt;
  struct Case {
    // An empty optional stands for an unset variable, an empty string for one set to nothing. The
    // two must have the same effect.
    std::optional<std::string_view> tmux, sty, term, noColor;
    bool inMultiplexer, linuxConsole, noColour;
  };
  // Any one sign of a multiplexer is enough: "screen.xterm-256color" as the terminal's name counts
  // with both variables unset. In the row of empty strings all three facts are false.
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
