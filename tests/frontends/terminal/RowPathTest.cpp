// The bytes the painter writes for one row: the cheapest path through it, emitted, for rows
// whose bytes can be worked out by hand.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "frontends/terminal/CellPictures.h"
#include "frontends/terminal/RowPath.h"

namespace syllogrid {
namespace {

using Row = std::array<char32_t, TextColumns>;

// A blank row with texts at 0-based columns.
Row rowWith(std::vector<std::pair<int, std::u32string>> texts) {
  Row row;
  // A new std::array of characters has indeterminate values, so the blanks must be filled in
  // before any text is placed.
  row.fill(U' ');
  // Each text must fit in the row, as the index is not checked: six letters at column 74 take
  // columns 74 to 79. Where texts overlap, the later one wins.
  for (const auto& [column, text] : texts) {
    for (std::size_t i = 0; i < text.size(); ++i)
      row[static_cast<std::size_t>(column) + i] = text[i];
  }
  return row;
}

// The shown row comes first here, but firstChangedColumn and RowTables take the target first. Both
// have the same type, so the compiler would not notice a swap.
std::string rowBytes(const Row& shown, const Row& target, const RowPlace& place, RowStart start,
                     bool* reversedAtEnd = nullptr) {
  std::string out;
  const std::optional<int> first = firstChangedColumn(target, shown);
  // An unchanged row gives no bytes, and reversedAtEnd is then left as the caller set it.
  if (!first) return out;
  const RowTables tables(target, shown, *first);
  // The path is chosen first and then written to out. The result tells whether reverse video is
  // still on after the last byte.
  const bool reversed =
      appendRowPath(out, cheapestRowPath(tables, target, place, start), target, place, start);
  if (reversedAtEnd != nullptr) *reversedAtEnd = reversed;
  return out;
}

TEST(RowPath, WritesTheFewestBytesForTheChanges) {
  // A cursor column of -1 stands for an unknown position, so the expected bytes begin with an
  // absolute move. Otherwise it is the 0-based column that relative moves count from.
  struct Case {
    const char* name;
    Row shown, target;
    RowPlace place;
    int cursorColumn;
    std::string expected;
  };
  // The place holds the terminal row, the columns to the left of the grid, and whether erasing to
  // the end of the line is allowed. With {14, 2, false}, column 0 is reached by "\x1b[14;3H".
  const RowPlace row13 = {13, 0, true};
  const Case cases[] = {
      {"nothing changed", rowWith({{3, U"abc"}}), rowWith({{3, U"abc"}}), row13, -1, ""},
      {"one cell", rowWith({}), rowWith({{0, U"x"}}), row13, -1, "\x1b[13Hx"},
      {"a blank between two changes is written again", rowWith({}), rowWith({{0, U"a"}, {2, U"c"}}),
       row13, -1, "\x1b[13Ha c"},
      {"a gap too long to write is moved over", rowWith({}), rowWith({{0, U"a"}, {69, U"z"}}),
       row13, -1, "\x1b[13Ha\x1b[68Cz"},
      {"text blanked again is erased", rowWith({{0, U"abcdefghij"}, {74, U"uvwxyz"}}),
       rowWith({{74, U"uvwxyz"}}), row13, -1, "\x1b[13H\x1b[10X"},
      {"blanks to the row's end erase the line", rowWith({{74, U"uvwxyz"}}), rowWith({}), row13, -1,
       "\x1b[13;75H\x1b[K"},
      {"erase to the end of the line would reach past the grid", rowWith({{74, U"uvwxyz"}}),
       rowWith({}), RowPlace{13, 0, false}, -1, "\x1b[13;75H\x1b[6X"},
      {"the grid two columns in", rowWith({}), rowWith({{0, U"x"}}), RowPlace{14, 2, false}, -1,
       "\x1b[14;3Hx"},
      {"a known cursor moves forward", rowWith({}), rowWith({{5, U"x"}}), row13, 0, "\x1b[5Cx"},
      // A path starts at the first changed cell: the cells before it are not written.
      {"a known cursor moves forward to the first change", rowWith({}), rowWith({{2, U"x"}}), row13,
       0, "\x1b[2Cx"},
      {"a cursor already there writes at once", rowWith({}), rowWith({{0, U"x"}}), row13, 0, "x"},
      {"three blanks written beat an erase", rowWith({{0, U"abc"}, {10, U"d"}}),
       rowWith({{10, U"e"}}), row13, -1, "\x1b[13H   \x1b[7Ce"},
      {"a long erase, then a move to the next change", rowWith({{0, U"abcdefghijkl"}}),
       rowWith({{20, U"e"}}), row13, -1, "\x1b[13H\x1b[12X\x1b[20Ce"},
      {"two unchanged letters between changes are written again", rowWith({{1, U"ab"}}),
       rowWith({{0, U"x"}, {1, U"ab"}, {3, U"y"}}), row13, -1, "\x1b[13Hxaby"},
      {"two unchanged blocks, three bytes each, are moved over", rowWith({{1, U"\u2588\u2588"}}),
       rowWith({{0, U"x"}, {1, U"\u2588\u2588"}, {3, U"y"}}), row13, -1, "\x1b[13Hx\x1b[2Cy"},
  };
  for (const Case& c : cases) {
    // The bytes are compared exactly, so another path of the same length fails too. The costs
    // decide each case: three blanks take 3 bytes against 4 for "\x1b[3X", while two block
    // characters take 6 in UTF-8 against 4 for "\x1b[2C".
    EXPECT_EQ(rowBytes(c.shown, c.target, c.place, {c.cursorColumn, false}), c.expected) << c.name;
  }
}

// Reversed cells are written in reverse video, which stays on from one to the next and is
// switched off for a cell in normal video and for an erase.
TEST(RowPath, ReverseVideoIsSwitchedOnlyWhereTheCellsNeedIt) {
  // The mark is combined with the character by a bitwise or, so a reversed blank is R | U' ' and
  // differs from a normal blank when rows are compared.
  constexpr char32_t R = ReversedCell;
  struct Case {
    const char* name;
    Row shown, target;
    bool startReversed;
    std::string expected;
    bool endReversed;
  };
  // Switching reverse video on takes 4 bytes and off takes 5, and the path has to count them. In
  // the erase case, switching off and "\x1b[K" make 8 bytes, against 10 for switching off and
  // writing five blanks.
  const Case cases[] = {
      {"a run of reversed blanks", rowWith({}), rowWith({{0, {R | U' ', R | U' ', R | U' '}}}),
       false, "\x1b[13H\x1b[7m   ", true},
      {"already reversed", rowWith({}), rowWith({{0, {R | U' '}}}), true, "\x1b[13H ", true},
      {"a normal cell after reversed ones", rowWith({}), rowWith({{0, U"x"}}), true,
       "\x1b[13H\x1b[27mx", false},
      {"normal, reversed, normal", rowWith({}), rowWith({{0, {U'a', R | U' ', U'b'}}}), false,
       "\x1b[13Ha\x1b[7m \x1b[27mb", false},
      // Writing the unchanged blank between would switch twice (9 bytes); moving costs 3.
      {"a blank between reversed cells is moved over", rowWith({}),
       rowWith({{0, {R | U' '}}, {2, {R | U' '}}}), false, "\x1b[13H\x1b[7m \x1b[C ", true},
      {"an erase needs normal video", rowWith({{0, U"abcde"}}), rowWith({}), true,
       "\x1b[13H\x1b[27m\x1b[K", false},
      {"a reversed braille character", rowWith({}), rowWith({{4, {R | (BrailleBlank + 0x12)}}}),
       false, "\x1b[13;5H\x1b[7m\u2812", true},
  };
  for (const Case& c : cases) {
    // Starting from the opposite of the expected value makes the check below fail if rowBytes
    // never sets it.
    bool reversed = !c.endReversed;
    EXPECT_EQ(rowBytes(c.shown, c.target, RowPlace{13, 0, true}, {-1, c.startReversed}, &reversed),
              c.expected)
        << c.name;
    EXPECT_EQ(reversed, c.endReversed) << c.name;
  }
}

}  // namespace
}  // namespace syllogrid
