// Cell reading from the framebuffer's records: a printed cell is compared with its glyph as
// eight rows of eight pixels, a figure pixel by pixel.
#include "screen/CellReader.h"

#include <algorithm>
#include <string>

#include "screen/Font.h"

namespace syllogrid {

namespace {

// Whether two cells' rows are the same, compared a word at a time without a call.
bool sameRows(const CellRows& a, const CellRows& b) {
  CellRow differs = 0;
  for (std::size_t y = 0; y < a.size(); ++y) differs |= a[y] ^ b[y];
  return differs == 0;
}

}  // namespace

std::optional<char> putCharacter(const Framebuffer& frame, int cell) {
  const CellRecord& record = frame.record(cell);
  switch (record.kind) {
    case CellRecord::Kind::Nothing:
      return std::nullopt;
    case CellRecord::Kind::Printed:
      if (!frame.asPrinted(cell) &&
          !sameRows(frame.cellRows(cell), glyphCellRows(record.character))) {
        return std::nullopt;
      }
      return record.character;
    case CellRecord::Kind::Figure: {
      const auto& pixels = frame.figure(record).pixels;
      const bool inPlace = std::all_of(pixels.begin(), pixels.end(), [&](const FigurePixel& p) {
        return frame.at(p.x, p.y) == p.colour;
      });
      if (!inPlace) return std::nullopt;
      return record.character;
    }
  }
  return std::nullopt;
}

bool blankCell(const Framebuffer& frame, int cell) {
  static_assert(BackgroundColour == 0, "a blank row is a zero word");
  const CellRows rows = frame.cellRows(cell);
  return std::all_of(rows.begin(), rows.end(), [](CellRow row) { return row == 0; });
}

std::optional<char> readCell(const Framebuffer& frame, int row, int column) {
  assert(row >= 1 && row <= TextRows && column >= 1 && column <= TextColumns &&
         "cell out of range");
  const int cell = cellIndex(row, column);
  if (const std::optional<char> put = putCharacter(frame, cell)) return put;
  if (blankCell(frame, cell)) return ' ';
  return std::nullopt;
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
