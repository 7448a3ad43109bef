// The bytes the painter writes to the terminal: characters in UTF-8 and the few control
// sequences it moves the cursor and erases with, each in its shortest form, with the length
// of each worked out without writing it, so that the painter can compare ways of writing a
// row before it writes one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace syllogrid {

// The characters of a code point in UTF-8, and how many bytes they are.
void appendUtf8(std::string& out, char32_t codePoint);
constexpr std::size_t utf8Length(char32_t codePoint) {
  if (codePoint < 0x80) return 1;
  if (codePoint < 0x800) return 2;
  if (codePoint < 0x10000) return 3;
  return 4;
}

constexpr std::size_t digitCount(int value) {
  std::size_t digits = 1;
  for (; value >= 10; value /= 10) ++digits;
  return digits;
}

// The cursor to a cell, 1-based: "ESC [ row ; column H", with a column of 1 left out and
// "ESC [ H" for the top left.
std::string cursorPosition(int row, int column);
constexpr std::size_t cursorPositionLength(int row, int column) {
  if (row == 1 && column == 1) return 3;
  return 3 + digitCount(row) + (column != 1 ? 1 + digitCount(column) : 0);
}

// The cursor forward by `count` cells, and `count` cells erased from the cursor on: "ESC [ n
// letter", with n left out where it is 1, the default. countedLength is the length of either.
std::string cursorForward(int count);
std::string eraseCharacters(int count);
constexpr std::size_t countedLength(int count) {
  return 3 + (count == 1 ? 0 : digitCount(count));
}

constexpr std::string_view EraseLine = "\x1b[K";
constexpr std::string_view ClearScreen = "\x1b[2J";
// The terminal's own colours and attributes again.
constexpr std::string_view ResetAttributes = "\x1b[0m";
// Reverse video on and off: the foreground and background colours swapped, and back.
constexpr std::string_view ReverseVideo = "\x1b[7m";
constexpr std::string_view NormalVideo = "\x1b[27m";

}  // namespace syllogrid
