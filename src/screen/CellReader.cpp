// Cell recognition by exact glyph, through a table from each glyph's 64 bits to its character.
#include "screen/CellReader.h"

#include <string>
#include <unordered_map>

#include "screen/Font.h"

namespace syllogrid {

namespace {

std::uint64_t glyphBits(const Glyph& glyph) {
  std::uint64_t bits = 0;
  for (std::uint8_t row : glyph) bits = (bits << 8) | row;
  return bits;
}

const std::unordered_map<std::uint64_t, char>& glyphTable() {
  static const std::unordered_map<std::uint64_t, char> table = [] {
    std::unordered_map<std::uint64_t, char> result;
    for (int code = FirstGlyphCode; code <= LastGlyphCode; ++code) {
      result.emplace(glyphBits(glyphFor(static_cast<char>(code))), static_cast<char>(code));
    }
    return result;
  }();
  return table;
}

}  // namespace

std::optional<char> readCell(const Framebuffer& frame, int row, int column) {
  assert(row >= 1 && row <= TextRows && column >= 1 && column <= TextColumns &&
         "cell out of range");
  std::uint64_t bits = 0;
  const int left = (column - 1) * CellSize;
  const int top = (row - 1) * CellSize;
  for (int y = 0; y < CellSize; ++y) {
    for (int x = 0; x < CellSize; ++x) {
      const Colour colour = frame.at(left + x, top + y);
      if (colour != BackgroundColour && colour != ForegroundColour) return std::nullopt;
      bits = (bits << 1) | (colour == ForegroundColour ? 1U : 0U);
    }
  }
  const auto& table = glyphTable();
  const auto found = table.find(bits);
  if (found == table.end()) return std::nullopt;
  return found->second;
}

std::string screenText(const Framebuffer& frame, char unknown) {
  std::string text;
  text.reserve(TextRows * (TextColumns + 1));
  for (int row = 1; row <= TextRows; ++row) {
    for (int column = 1; column <= TextColumns; ++column) {
      text += readCell(frame, row, column).value_or(unknown);
    }
    text += '\n';
  }
  return text;
}

}  // namespace syllogrid
