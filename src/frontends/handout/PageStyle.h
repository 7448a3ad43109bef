// How a handout is printed: the paper it is laid out for and the colours of its pictures.
#pragma once

namespace syllogrid {

enum class Paper { A4, Letter };

// Colour prints the pictures in the tutor's palette; Black prints colour 1 as black and the
// background as white, for a printer with black ink alone.
enum class Ink { Colour, Black };

struct PageStyle {
  Paper paper = Paper::A4;
  Ink ink = Ink::Colour;
};

// A page's size in PostScript points (1/72 inch).
struct PageSize {
  double width = 0.0;
  double height = 0.0;
};

constexpr PageSize pageSize(Paper paper) {
  // A4 is 210 mm by 297 mm; letter 8.5 by 11 inches.
  return paper == Paper::A4 ? PageSize{210.0 / 25.4 * 72.0, 297.0 / 25.4 * 72.0}
                            : PageSize{8.5 * 72.0, 11.0 * 72.0};
}

}  // namespace syllogrid
