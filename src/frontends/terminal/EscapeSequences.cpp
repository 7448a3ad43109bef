// UTF-8 and the painter's control sequences.
#include "frontends/terminal/EscapeSequences.h"

#include <cstdint>

namespace syllogrid {

namespace {

// "ESC [ n letter", with n left out where it is 1, the default.
std::string countedSequence(int count, char letter) {
  std::string out = "\x1b[";
  // A count of 12 gives five bytes and 1 gives three, as countedLength predicts. Callers pass at
  // least 1, since terminals read a written 0 as 1 too.
  if (count != 1) out += std::to_string(count);
  out += letter;
  return out;
}

}  // namespace

// The range limits must match utf8Length, whose byte counts the row path's costs rest on.
void appendUtf8(std::string& out, char32_t codePoint) {
  const auto c = static_cast<std::uint32_t>(codePoint);
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // U+2500 becomes E2 94 80: its top four bits, then two groups of six.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string cursorPosition(int row, int column) {
  if (row == 1 && column == 1) return "\x1b[H";
  std::string out = "\x1b[" + std::to_string(row);
  // Row 12, column 1 gives "ESC [ 12H"; row 1, column 5 keeps its row, "ESC [ 1;5H".
  if (column != 1) out += ";" + std::to_string(column);
  out += 'H';
  return out;
}

std::string cursorForward(int count) {
  return countedSequence(count, 'C');
}

// The cursor stays put, so appendRowPath moves it past the erased cells afterwards.
std::string eraseCharacters(int count) {
  return countedSequence(count, 'X');
}

}  // namespace syllogrid
