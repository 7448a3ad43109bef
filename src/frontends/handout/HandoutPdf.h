// The handouts as PDF documents, drawn with cairo: pages of pictures in a grid, each with its
// lines of text beneath. The pictures are embedded as the framebuffer's own pixels, scaled to
// stand at 4:3 and drawn nearest-neighbour so that they print crisp; the texts are real,
// selectable text in DejaVu Sans.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "frontends/handout/HandoutContent.h"
#include "frontends/handout/PageStyle.h"

namespace syllogrid {

// The bytes of a PDF, or one line on why it could not be made.
using PdfResult = std::variant<std::vector<std::uint8_t>, std::string>;

// The review's 64 diagrams, six to a page, as drawn under the reading.
PdfResult reviewPdf(const std::vector<ReviewDiagram>& diagrams, PageStyle style,
                    Reading reading = Reading::Traditional);

// Whether the worksheet's questions name their forms; the answer key always does.
enum class QuestionNames { Shown, Hidden };

// The worksheet: its questions four to a page, then the answer key four to a page.
PdfResult worksheetPdf(const Worksheet& worksheet, PageStyle style,
                       QuestionNames names = QuestionNames::Shown);

// The booklet of all 256 forms, four to a page.
PdfResult formsPdf(const FormsBooklet& booklet, PageStyle style);

// How many pictures each kind of page holds.
constexpr int ReviewColumns = 2;
constexpr int ReviewRows = 3;
constexpr int QuestionColumns = 2;
constexpr int QuestionRows = 2;
constexpr int AnswerColumns = 2;
constexpr int AnswerRows = 2;
constexpr int FormColumns = 2;
constexpr int FormRows = 2;

// The page count of a run of `items` pictures at `perPage` to a page.
constexpr int pagesFor(int items, int perPage) {
  return (items + perPage - 1) / perPage;
}

}  // namespace syllogrid
