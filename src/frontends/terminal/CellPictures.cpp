// Cell pictures: the character each cell of the grid shows, from what was put there or from
// its pixels.
#include "frontends/terminal/CellPictures.h"

#include <optional>

#include "screen/CellReader.h"

namespace syllogrid {

namespace {

// Bit of each braille dot, by dot row (0–3, from the top) and dot column (0 left, 1 right).
// clang-format off
constexpr std::array<std::array<unsigned, 2>, 4> BrailleDotBits = {{
    {0x01, 0x08},
    {0x02, 0x10},
    {0x04, 0x20},
    {0x40, 0x80},
}};
// clang-format on

// The quarters of a cell, as bits of a block pattern.
constexpr unsigned TopLeft = 1;
constexpr unsigned TopRight = 2;
constexpr unsigned BottomLeft = 4;
constexpr unsigned BottomRight = 8;

// clang-format off
// The block element for each pattern of lit quarters. The Linux console's font has the
// halves, the full block and the shades but not the single quarters, so one lit quarter
// shows as its upper or lower half, three as the full block and a diagonal pair as a shade.
constexpr std::array<char32_t, 16> BlockOfQuarters = {
    U' ',                  // none
    U'\u2580', U'\u2580', U'\u2580',  // top left, top right, both: upper half
    U'\u2584',             // bottom left: lower half
    U'\u258C',             // left half
    U'\u2592',             // top right and bottom left: shade
    FullBlock,
    U'\u2584',             // bottom right: lower half
    U'\u2592',             // top left and bottom right: shade
    U'\u2590',             // right half
    FullBlock,
    U'\u2584',             // both bottom: lower half
    FullBlock, FullBlock, FullBlock,
};

// The ASCII character for each pattern of lit quarters.
constexpr std::array<char32_t, 16> AsciiOfQuarters = {
    U' ',
    U'\'', U'\'', U'-',   // one top quarter, the top half
    U'.',                  // bottom left
    U'|',                  // left half
    U'/',                  // top right and bottom left
    U'#',
    U'.',                  // bottom right
    U'\\',                 // top left and bottom right
    U'|',                  // right half
    U'#',
    U'_',                  // bottom half
    U'#', U'#', U'#',
};
// clang-format on

constexpr unsigned LeftHalf = 0x0F;
constexpr unsigned RightHalf = 0xF0;

char32_t pictureOf(const CellRows& rows, PictureStyle style) {
  std::array<unsigned, CellSize> ink = {};
  unsigned any = 0;
  unsigned all = 0xFF;
  for (std::size_t y = 0; y < rows.size(); ++y) {
    ink[y] = pixelsOfColour(rows[y], ForegroundColour);
    any |= ink[y];
    all &= ink[y];
  }
  // A cell with no ink, only pixels of another colour, looks empty.
  if (any == 0) return U' ';
  if (style == PictureStyle::Braille) {
    if (all == 0xFF) return FullBlock;
    unsigned dots = 0;
    for (std::size_t dotRow = 0; dotRow < BrailleDotBits.size(); ++dotRow) {
      const unsigned pair = ink[2 * dotRow] | ink[2 * dotRow + 1];
      if ((pair & LeftHalf) != 0) dots |= BrailleDotBits[dotRow][0];
      if ((pair & RightHalf) != 0) dots |= BrailleDotBits[dotRow][1];
    }
    return BrailleBlank + dots;
  }
  const unsigned top = ink[0] | ink[1] | ink[2] | ink[3];
  const unsigned bottom = ink[4] | ink[5] | ink[6] | ink[7];
  unsigned quarters = 0;
  if ((top & LeftHalf) != 0) quarters |= TopLeft;
  if ((top & RightHalf) != 0) quarters |= TopRight;
  if ((bottom & LeftHalf) != 0) quarters |= BottomLeft;
  if ((bottom & RightHalf) != 0) quarters |= BottomRight;
  return (style == PictureStyle::Blocks ? BlockOfQuarters : AsciiOfQuarters)[quarters];
}

char32_t pictureOfCell(const Framebuffer& frame, int cell, PictureStyle style) {
  if (const std::optional<char> put = putCharacter(frame, cell)) {
    return static_cast<char32_t>(static_cast<unsigned char>(*put));
  }
  return pictureOf(frame.cellRows(cell), style);
}

}  // namespace

char32_t cellPicture(const Framebuffer& frame, int row, int column, PictureStyle style) {
  return pictureOfCell(frame, cellIndex(row, column), style);
}

CellPictures cellPictures(const Framebuffer& frame, PictureStyle style) {
  CellPictures pictures = {};
  for (int cell = 0; cell < CellCount; ++cell) {
    pictures[static_cast<std::size_t>(cell)] = pictureOfCell(frame, cell, style);
  }
  return pictures;
}

void updateCellPictures(CellPictures& pictures, const Framebuffer& frame, PictureStyle style) {
  frame.touched().forEach([&](int cell) {
    pictures[static_cast<std::size_t>(cell)] = pictureOfCell(frame, cell, style);
  });
  // A figure's character depends on pixels that may lie in other cells than its own.
  frame.forEachFigureCell([&](int cell) {
    pictures[static_cast<std::size_t>(cell)] = pictureOfCell(frame, cell, style);
  });
}

}  // namespace syllogrid
