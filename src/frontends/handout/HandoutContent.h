// What the handouts show, taken from the tutor itself run headless: the diagrams of the
// review with their premises, and the questions of test mode with their diagrams and
// verdicts. Every picture is the diagram part of the tutor's own framebuffer, told in words
// as the page tells it to screen readers; every text is the tutor's own wording. Laying them out on
// paper is left to the PDF writer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "frontends/handout/PageStyle.h"
#include "screen/Framebuffer.h"
#include "screen/Palette.h"

namespace syllogrid {

// A rectangle of the screen, in pixels.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The part of the screen that holds the diagram: the three circles, their labels and every
// mark, inside the frame's top and bottom edges (y 0 and 90) and clear of the review's
// counter and the title block.
constexpr PixelRect DiagramArea = {128, 4, 200, 86};
static_assert(DiagramArea.y > 0 && DiagramArea.y + DiagramArea.height <= 90);

// Each pixel of the screen is this many times as tall as it is wide, so that the whole
// screen shows at 4:3.
constexpr double PixelAspect = 2.4;

// Colour numbers of a part of the screen, row by row.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Colour> colours;
  Colour at(int x, int y) const {
    return colours[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)];
  }
};

// The diagram area of a frame.
Picture cropDiagram(const Framebuffer& frame);

// The light a colour number prints as: the palette's, or with Ink::Black colour 1 as black
// and whatever shows as the background as white.
Rgb printedColour(Colour colour, Ink ink);

// [SECTION] The review

constexpr int ReviewDiagramCount = 64;

struct ReviewDiagram {
  int number = 0;            // 1 to 64, in the review's order
  std::string majorPremise;  // "No M are P"
  std::string minorPremise;  // "Some M are S"
  Picture picture;
  std::string description;  // the picture in words (describeDiagram)
};

// The 64 diagrams as the review shows them, in its order.
std::vector<ReviewDiagram> reviewDiagrams();

// [SECTION] The worksheet

constexpr int MaxWorksheetQuestions = 100;

struct WorksheetQuestion {
  int number = 0;                         // 1 to the number of questions
  std::string formName;                   // "AAA-1"
  std::array<std::string, 3> statements;  // major premise, minor premise, "Therefore: ..."
  bool isValid = false;
  std::string verdict;      // "This AAA-1 argument form is VALID."
  std::string fallacies;    // the fallacy text of an invalid form, "" for a valid one
  Picture diagram;          // as the tutor draws it when it asks the question
  std::string description;  // that diagram in words (describeDiagram)
};

struct Worksheet {
  std::uint32_t seed = 0;
  Picture emptyDiagram;  // the three circles before any premise
  std::vector<WorksheetQuestion> questions;
};

// The first `count` questions that test mode asks with `seed`, each answered before the
// next "T".
Worksheet makeWorksheet(std::uint32_t seed, int count);

}  // namespace syllogrid
