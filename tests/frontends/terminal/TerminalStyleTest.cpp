// The picture style and the colour mode chosen from the environment, and the colours each
// mode shows in a terminal emulator (libvterm).
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string_view>

#include "Emulator.h"
#include "SampleScreen.h"
#include "frontends/terminal/CellPainter.h"
#include "frontends/terminal/TerminalStyle.h"

namespace syllogrid {
namespace {

// Tables of environment values go through chooseSymbolSet and chooseColourMode as arguments, so
// these choices are tested without changing the process's own environment. The later tests take
// the other end: a CellPainter paints the sample screen in a given mode, its output is fed to an
// 80 by 25 Emulator, and the cells shown there are examined. Colours are thus judged as a terminal
// resolves them, not by the escape sequences used. Each mode gets a new painter and emulator, so
// nothing set in one mode carries over to the next.
TEST(SymbolSet, LocaleAndTerminalChooseTheSymbols) {
  struct Case {
    // An unset variable is nullopt and an empty one is "", because the tables hold rows for both.
    std::optional<std::string_view> lcAll, lcCtype, lang, term;
    SymbolSet expected;
  };
  const auto none = std::nullopt;
  // The first of LC_ALL, LC_CTYPE and LANG that is set and not empty decides: with "", "C.UTF-8"
  // and "C" the empty LC_ALL is passed over and LC_CTYPE gives braille despite LANG. TERM matters
  // only once the locale is UTF-8, so "linux" with ISO-8859-1 still gets ASCII.
  const Case cases[] = {
      {none, none, "en_GB.UTF-8", "xterm-256color", SymbolSet::BlocksAndBraille},
      {none, none, "C.utf8", "tmux-256color", SymbolSet::BlocksAndBraille},
      {none, none, "en_US.UTF-8", "linux", SymbolSet::ConsoleBlocks},
      {none, none, "C", "xterm", SymbolSet::Ascii},
      {none, none, none, "xterm", SymbolSet::Ascii},
      {none, none, "de_DE.ISO-8859-1", "linux", SymbolSet::Ascii},
      {"C", none, "en_US.UTF-8", "xterm", SymbolSet::Ascii},
      {"", "C.UTF-8", "C", "xterm", SymbolSet::BlocksAndBraille},
      {none, "POSIX", "en_US.UTF-8", "xterm", SymbolSet::Ascii},
      {none, "", "en_US.UTF-8", "xterm", SymbolSet::BlocksAndBraille},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chooseSymbolSet(c.lcAll, c.lcCtype, c.lang, c.term), c.expected)
        << "LC_ALL=" << c.lcAll.value_or("(unset)") << " LC_CTYPE=" << c.lcCtype.value_or("(unset)")
        << " LANG=" << c.lang.value_or("(unset)") << " TERM=" << c.term.value_or("(unset)");
  }
}

TEST(ColourMode, EnvironmentChoosesTheColours) {
  struct Case {
    std::optional<std::string_view> noColor, colorTerm, term;
    ColourMode expected;
  };
  // A non-empty NO_COLOR beats even "truecolor", while an empty one counts as unset. A COLORTERM
  // such as "yes" names no known depth, so the choice falls back to the ending of TERM.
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
  // In the usual 256-colour palette, 19 is 16 + 3, the cube's blue at level 175, and 248 is the
  // grey 8 + 10 × 16 = 168, both close to the 170 of the 24-bit row.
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
    // Rows and columns count from 0, so these are the two opposite corners and one cell within the
    // text.
    for (const auto& [row, column] : {std::pair{0, 0}, std::pair{2, 4}, std::pair{24, 79}}) {
      const ShownCell cell = emulator.cell(row, column);
      EXPECT_TRUE(sameColour(cell.foreground, foreground))
          << "mode " << static_cast<int>(c.mode) << ", row " << row << ", column " << column;
      EXPECT_TRUE(sameColour(cell.background, background))
          << "mode " << static_cast<int>(c.mode) << ", row " << row << ", column " << column;
    }
  }
}

// The palette entries whose colours are asked for the image are those libvterm shows the
// painted text in; where the text is in 24-bit colour or the terminal's own, none is asked.
TEST(ColourMode, ThePaletteEntriesAskedAreThoseTheTextIsShownIn) {
  for (const ColourMode mode : {ColourMode::TrueColour, ColourMode::Colours256,
                                ColourMode::Colours16, ColourMode::TerminalColours}) {
    Emulator emulator(80, 25);
    CellPainter painter(mode);
    emulator.feed(painter.paint(cellPictures(sampleScreen().frame())));
    const ShownCell cell = emulator.cell(2, 4);
    const bool indexed =
        VTERM_COLOR_IS_INDEXED(&cell.foreground) && VTERM_COLOR_IS_INDEXED(&cell.background);
    const std::optional<PaletteEntries> entries = textPaletteEntries(mode);
    // Stops the test on a mismatch, since the comparisons below read the optional's value and the
    // index member of libvterm's colour union, which hold only for indexed colours.
    ASSERT_EQ(entries.has_value(), indexed) << "mode " << static_cast<int>(mode);
    if (!entries) continue;
    EXPECT_EQ(entries->ink, cell.foreground.indexed.idx) << "mode " << static_cast<int>(mode);
    EXPECT_EQ(entries->paper, cell.background.indexed.idx) << "mode " << static_cast<int>(mode);
  }
}

TEST(ColourMode, NoColourLeavesTheTerminalsOwnColours) {
  Emulator emulator(80, 25);
  CellPainter painter(ColourMode::TerminalColours);
  emulator.feed(painter.paint(cellPictures(sampleScreen().frame())));
  const ShownCell cell = emulator.cell(2, 4);
  // The letter proves that the cell was painted; an untouched cell would show default colours too.
  EXPECT_EQ(cell.character, U'A');
  // These macros test libvterm's default-colour flags, so an explicit colour that merely looks the
  // same would fail.
  EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_FG(&cell.foreground));
  EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_BG(&cell.background));
}

}  // namespace
}  // namespace syllogrid
