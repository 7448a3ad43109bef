// What the handouts show, taken from the tutor itself run headless: the diagrams of the
// review with their premises, the questions of test mode with their diagrams and verdicts,
// and every form with its diagram, its verdict and its analysis. Every picture is the diagram
// part of the tutor's own framebuffer, with the diagram in words as the page tells it to
// screen readers; every text is the tutor's own wording, or the
// analysis's, which `syllogrid --explain` prints too. Laying them out on paper is left to the
// PDF writer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "frontends/handout/PageStyle.h"
#include "screen/Framebuffer.h"
#include "screen/Palette.h"
#include "shell/ScreenLayout.h"
#include "shell/Tutor.h"
#include "state/Reading.h"

namespace syllogrid {

// Colour numbers of a part of the screen, row by row, and what the diagram in it shows.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Colour> colours;
  std::string words;  // describeDiagram's, or "" for a part that is no diagram
  Colour at(int x, int y) const {
    return colours[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)];
  }
};

// The diagram area of a frame.
Picture cropDiagram(const Framebuffer& frame);

// The diagram area of the tutor's screen, with the words of its diagram.
Picture diagramPicture(const Tutor& tutor);

// The light a colour number prints as: the palette's, or with Ink::Black colour 1 as black
// and whatever shows as the background as white.
Rgb printedColour(Colour colour, Ink ink);

// [SECTION] The analysis

// What the analysis of a form says, in the lines the handouts print under the tutor's
// verdict; a line that does not apply is empty.
struct AnalysisNotes {
  std::string name;            // "Classical name: Barbara"
  std::string rules;           // "Rules broken: undistributed middle, illicit minor"
  std::string counterexample;  // "Counterexample: All cats are animals. All dogs are ..."
};

AnalysisNotes analysisNotes(const SyllogismForm& form, Reading reading);

// A form as a handout prints it: its statements, the tutor's verdict and fallacies, and what
// the analysis adds.
struct JudgedForm {
  std::string formName;                   // "AAA-1"
  std::array<std::string, 3> statements;  // major premise, minor premise, "Therefore: ..."
  bool isValid = false;
  std::string verdict;    // "This AAA-1 argument form is VALID."
  std::string fallacies;  // the tutor's fallacy text of an invalid form, "" for a valid one
  AnalysisNotes notes;
};

// [SECTION] The review

constexpr int ReviewDiagramCount = 64;

struct ReviewDiagram {
  int number = 0;            // 1 to 64, in the review's order
  std::string majorPremise;  // "No M are P"
  std::string minorPremise;  // "Some M are S"
  Picture picture;
};

// The 64 diagrams as the review shows them under the reading, in its order.
std::vector<ReviewDiagram> reviewDiagrams(Reading reading = Reading::Traditional);

// [SECTION] The worksheet

constexpr int MaxWorksheetQuestions = 100;

struct WorksheetQuestion : JudgedForm {
  int number = 0;   // 1 to the number of questions
  Picture diagram;  // as the tutor draws it when it asks the question
};

struct Worksheet {
  std::uint32_t seed = 0;
  Reading reading = Reading::Traditional;
  Picture emptyDiagram;  // the three circles before any premise
  std::vector<WorksheetQuestion> questions;
};

// The first `count` questions that test mode asks with `seed` under the reading, each
// answered before the next "T".
Worksheet makeWorksheet(std::uint32_t seed, int count, Reading reading = Reading::Traditional);

// [SECTION] The booklet of all forms

struct FormEntry : JudgedForm {
  std::size_t diagram = 0;  // the index of its premises' diagram in the booklet's diagrams
};

struct FormsBooklet {
  Reading reading = Reading::Traditional;
  std::vector<Picture> diagrams;  // the review's 64, in its order
  std::vector<FormEntry> forms;   // all 256, in catalogue order
};

// Every form in catalogue order, each with the diagram of its two premises as the review
// draws it, judged and drawn under the reading.
FormsBooklet makeFormsBooklet(Reading reading = Reading::Traditional);

}  // namespace syllogrid
