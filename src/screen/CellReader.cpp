// Cell recognition by exact glyph, through a sorted table of each glyph's 64 bits and its
// character.
#include "screen/CellReader.h"

#include <algorithm>
#include <array>
#include <string>

#include "screen/Font.h"

namespace syllogrid {

namespace {

std::uint64_t glyphBits(const Glyph& glyph) {
  std::uint64_t bits = 0;
  for (std::uint8_t row : glyph) bits = (bits << 8) | row;
  return bits;
}

struct GlyphEntry {
  std::uint64_t bits = 0;
  char character = ' ';
};

// Every glyph's bits with its character, sorted by the bits for a binary search.
const std::array<GlyphEntry, FontGlyphs.size()>& glyphTable() {
  static const std::array<GlyphEntry, FontGlyphs.size()> table = [] {
    std::array<GlyphEntry, FontGlyphs.size()> result{};
    for (int code = FirstGlyphCode; code <= LastGlyphCode; ++code) {
      result[static_cast<std::size_t>(code - FirstGlyphCode)] = {
          glyphBits(glyphFor(static_cast<char>(code))), static_cast<char>(code)};
    }
    std::sort(result.begin(), result.end(),
              [](const GlyphEntry& a, const GlyphEntry& b) { return a.bits < b.bits; });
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
  const auto found = std::lower_bound(
      table.begin(), table.end(), bits,
      [](const GlyphEntry& entry, std::uint64_t wanted) { return entry.bits < wanted; });
  if (found == table.end() || found->bits != bits) return std::nullopt;
  return found->character;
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
