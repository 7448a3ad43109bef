// A terminal emulator (libvterm) to feed the painter's bytes to, and to read its grid back.
#pragma once

#include <gtest/gtest.h>
#include <vterm.h>

#include <memory>
#include <string>

#include "screen/Framebuffer.h"

namespace syllogrid {

struct ShownCell {
  std::uint32_t character = 0;
  VTermColor foreground = {};
  VTermColor background = {};
  bool reversed = false;
};

inline bool sameColour(const VTermColor& a, const VTermColor& b) {
  if (VTERM_COLOR_IS_DEFAULT_FG(&a) != VTERM_COLOR_IS_DEFAULT_FG(&b)) return false;
  if (VTERM_COLOR_IS_DEFAULT_BG(&a) != VTERM_COLOR_IS_DEFAULT_BG(&b)) return false;
  if (VTERM_COLOR_IS_INDEXED(&a) != VTERM_COLOR_IS_INDEXED(&b)) return false;
  if (VTERM_COLOR_IS_INDEXED(&a)) return a.indexed.idx == b.indexed.idx;
  return a.rgb.red == b.rgb.red && a.rgb.green == b.rgb.green && a.rgb.blue == b.rgb.blue;
}

// Whether a character is one that cell pictures are drawn with: a blank, a block element or
// braille.
inline bool isPictureSymbol(std::uint32_t c) {
  return c == U' ' || (c >= 0x2580 && c <= 0x259F) || (c >= 0x2800 && c <= 0x28FF);
}

class Emulator {
 public:
  Emulator(int columns, int rows)
      : columns_(columns), rows_(rows), terminal_(vterm_new(rows, columns), vterm_free) {
    vterm_set_utf8(terminal_.get(), 1);
    screen_ = vterm_obtain_screen(terminal_.get());
    vterm_screen_reset(screen_, 1);
  }
  void feed(const std::string& bytes) {
    vterm_input_write(terminal_.get(), bytes.data(), bytes.size());
  }
  ShownCell cell(int row, int column) const {
    VTermScreenCell cell = {};
    vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
    // An erased cell holds no character and shows as a blank.
    return ShownCell{cell.chars[0] == 0 ? U' ' : cell.chars[0], cell.fg, cell.bg,
                     cell.attrs.reverse != 0};
  }
  // The character at a 1-based cell of the tutor's grid, painted centred.
  std::uint32_t gridCharacter(int row, int column) const {
    return cell((rows_ - TextRows) / 2 + row - 1, (columns_ - TextColumns) / 2 + column - 1)
        .character;
  }
  // The same as a cell picture: the character, with ReversedCell where it is in reverse video.
  char32_t gridPicture(int row, int column) const {
    const ShownCell shown =
        cell((rows_ - TextRows) / 2 + row - 1, (columns_ - TextColumns) / 2 + column - 1);
    return shown.reversed ? shown.character | 0x8000'0000U : shown.character;
  }
  int columns() const { return columns_; }
  int rows() const { return rows_; }

 private:
  int columns_;
  int rows_;
  std::unique_ptr<VTerm, void (*)(VTerm*)> terminal_;
  VTermScreen* screen_ = nullptr;
};

// Every cell of two emulators, with the first difference described.
inline ::testing::AssertionResult sameScreens(const Emulator& a, const Emulator& b) {
  for (int row = 0; row < a.rows(); ++row) {
    for (int column = 0; column < a.columns(); ++column) {
      const ShownCell x = a.cell(row, column);
      const ShownCell y = b.cell(row, column);
      if (x.character != y.character || x.reversed != y.reversed ||
          !sameColour(x.foreground, y.foreground) || !sameColour(x.background, y.background)) {
        return ::testing::AssertionFailure()
               << "cell at row " << row << ", column " << column << ": U+" << std::hex
               << x.character << " against U+" << y.character;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace syllogrid
