// The handouts' content, gathered by running the tutor headless through the keys a user
// would press: "R" and a space per diagram for the review, "T" and an answer per question for
// the worksheet. Each picture is taken at the poll where the tutor waits, which is where the
// snapshot tool stops for the same keys.
#include "frontends/handout/HandoutContent.h"

#include <cassert>
#include <deque>
#include <string_view>

#include "analysis/Explanation.h"
#include "diagram/DiagramDescription.h"
#include "entry/PremiseTable.h"
#include "frontends/headless/ScriptedRun.h"
#include "quiz/TestQuestion.h"

namespace syllogrid {

namespace {

// A premise or conclusion text without the blanks that line it up on the screen.
std::string withoutLeadingBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

}  // namespace

AnalysisNotes analysisNotes(const SyllogismForm& form, Reading reading) {
  const FormAnalysis analysis = analyseForm(form, reading);
  AnalysisNotes notes;
  if (!analysis.classicalName.empty()) {
    notes.name = "Classical name: " + std::string(analysis.classicalName);
  }
  if (!analysis.valid) notes.rules = "Rules broken: " + rulesInWords(analysis.rules);
  if (analysis.counterexample)
    notes.counterexample = "Counterexample: " + counterexampleText(analysis);
  return notes;
}

namespace {

// The form judged under the reading, with its premises as the tutor words them. The verdict
// is the tutor's without the opening that says whether an answer was right.
JudgedForm judgedForm(const SyllogismForm& form, Reading reading, std::string_view majorPremise,
                      std::string_view minorPremise) {
  JudgedForm judged;
  judged.formName = std::string(form.formName);
  judged.statements = {
      withoutLeadingBlanks(majorPremise), withoutLeadingBlanks(minorPremise),
      std::string(ThereforeText) + withoutLeadingBlanks(conclusionText(form.conclusionKind))};
  judged.isValid = form.isValid != 0.0F;
  judged.verdict =
      "This " + judged.formName + std::string(judged.isValid ? ValidClosing : InvalidClosing);
  judged.fallacies = std::string(form.fallacies);
  judged.notes = analysisNotes(form, reading);
  return judged;
}

}  // namespace

Picture cropDiagram(const Framebuffer& frame) {
  Picture picture{DiagramArea.width, DiagramArea.height, {}, {}};
  picture.colours.reserve(static_cast<std::size_t>(DiagramArea.width * DiagramArea.height));
  for (int y = DiagramArea.y; y < DiagramArea.y + DiagramArea.height; ++y) {
    for (int x = DiagramArea.x; x < DiagramArea.x + DiagramArea.width; ++x) {
      picture.colours.push_back(frame.at(x, y));
    }
  }
  return picture;
}

Picture diagramPicture(const Tutor& tutor) {
  Picture picture = cropDiagram(tutor.screen.frame());
  picture.words = describeDiagram(tutor.diagram);
  return picture;
}

Rgb printedColour(Colour colour, Ink ink) {
  assert(colour < Palette.size() && "colour number out of range");
  const Rgb light = Palette[colour];
  if (ink == Ink::Colour) return light;
  if (colour == ForegroundColour) return {0, 0, 0};
  const Rgb background = Palette[BackgroundColour];
  if (light.red == background.red && light.green == background.green &&
      light.blue == background.blue) {
    return {255, 255, 255};
  }
  return light;
}

std::vector<ReviewDiagram> reviewDiagrams(Reading reading) {
  // Poll 1 takes the "R"; poll n + 1 is the wait at diagram n, whose space shows the next.
  std::deque<std::string> keys(ReviewDiagramCount + 1, " ");
  keys.front() = "R";
  std::vector<ReviewDiagram> diagrams;
  TutorOptions options;
  options.seed = 0U;
  options.reading = reading;
  ScriptedRun run(std::move(keys), options, [&](const Tutor& tutor, int poll) {
    if (poll < 2) return;
    const TutorState& state = tutor.state;
    assert(state.tutorMode == TutorMode::Guided && state.attemptCount == poll - 1 &&
           "the review waits at every diagram");
    diagrams.push_back({state.attemptCount, withoutLeadingBlanks(state.majorPremiseText),
                        withoutLeadingBlanks(state.minorPremiseText), diagramPicture(tutor)});
  });
  assert(diagrams.size() == ReviewDiagramCount && "the review shows 64 diagrams");
  return diagrams;
}

Worksheet makeWorksheet(std::uint32_t seed, int count, Reading reading) {
  assert(count >= 1 && count <= MaxWorksheetQuestions && "question count out of range");
  // Odd polls are the main loop, which takes the "T"; poll 2k is the wait for the answer to
  // question k.
  std::deque<std::string> keys;
  for (int question = 0; question < count; ++question) keys.insert(keys.end(), {"T", "v"});
  Worksheet worksheet;
  worksheet.seed = seed;
  worksheet.reading = reading;
  ScriptedRun run(std::move(keys), TutorOptions{seed, reading}, [&](const Tutor& tutor, int poll) {
    if (poll == 1) worksheet.emptyDiagram = diagramPicture(tutor);
    if (poll % 2 != 0) return;
    const TutorState& state = tutor.state;
    const int number = poll / 2;
    assert(state.tutorMode == TutorMode::Guided && state.attemptCount == number - 1 &&
           "the question waits for its answer");
    const SyllogismForm& form = tutor.catalogue[state.currentForm];
    worksheet.questions.push_back(
        {judgedForm(form, reading, state.majorPremiseText, state.minorPremiseText), number,
         diagramPicture(tutor)});
  });
  assert(static_cast<int>(worksheet.questions.size()) == count && "every question was asked");
  return worksheet;
}

FormsBooklet makeFormsBooklet(Reading reading) {
  FormsBooklet booklet;
  booklet.reading = reading;
  std::vector<ReviewDiagram> review = reviewDiagrams(reading);
  Catalogue catalogue;
  loadCatalogue(catalogue, reading);
  for (int index = 1; index <= CatalogueSize; ++index) {
    const SyllogismForm& form = catalogue[index];
    FormEntry entry{judgedForm(form, reading, findPremise(form.majorCode)->text,
                               findPremise(form.minorCode)->text)};
    // The review walks every pair of a major and a minor premise once.
    for (std::size_t d = 0; d < review.size(); ++d) {
      if (review[d].majorPremise == entry.statements[0] &&
          review[d].minorPremise == entry.statements[1]) {
        entry.diagram = d;
      }
    }
    assert(review[entry.diagram].majorPremise == entry.statements[0] &&
           review[entry.diagram].minorPremise == entry.statements[1] &&
           "the review shows every pair of premises");
    booklet.forms.push_back(std::move(entry));
  }
  for (ReviewDiagram& diagram : review) booklet.diagrams.push_back(std::move(diagram.picture));
  return booklet;
}

}  // namespace syllogrid
