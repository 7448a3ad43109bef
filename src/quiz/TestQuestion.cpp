// The test question and its answer: the choice of a form, the order of its premises, the
// conclusion and the question, then the wait for V or I, the verdict, the fallacies and the
// score of the series.
#include "quiz/TestQuestion.h"

#include <cassert>
#include <cmath>
#include <cstddef>
#include <span>
#include <string>

#include "entry/HandleKey.h"
#include "entry/PremiseTable.h"
#include "shell/ScreenLayout.h"

namespace syllogrid {

namespace {

// [SECTION] Texts

// clang-format off
struct ConclusionText {
  float kind = 0.0F;
  std::string_view text;
};

constexpr std::array<ConclusionText, 4> conclusionTexts = {{
  {1.0F, " All S are P"},
  {2.0F, "  No S are P"},
  {3.0F, "Some S are P"},
  {4.0F, "Some S are not P"},
}};
// clang-format on
static_assert(conclusionTexts.size() == 4);

constexpr std::string_view QuestionText =
    "Is the above argument valid or invalid?  Press V or I ------> ";
static_assert(QuestionText.size() == 62);

constexpr std::string_view CorrectOpening = "Correct!  This ";
constexpr std::string_view WrongOpening = "Wrong.  This ";

constexpr std::string_view ScoreOpening = "Score =";
constexpr std::string_view CorrectOutOf = "correct out of";
constexpr std::string_view OneTry = "try.  ";
constexpr std::string_view SeveralTries = "tries.  ";
constexpr std::string_view RateOpening = "That is a success rate of ";
constexpr std::string_view RateClosing = "%";
constexpr std::string_view ClosingLine = "Press S to start over, T for another test or Q to quit.";

// The widest score line: both counts at their limit of eight digits, each with a blank on
// either side, and a rate of three positions. It must fit on one row, or the line would wrap
// into row 24 and scroll the diagram.
constexpr std::size_t digitsOf(std::int32_t value) {
  return value < 10 ? 1 : 1 + digitsOf(value / 10);
}
static_assert(ScoreOpening.size() + CorrectOutOf.size() + SeveralTries.size() + RateOpening.size() +
                      RateClosing.size() + 3 + 2 * (digitsOf(MaxSeriesAnswers) + 2) <=
                  static_cast<std::size_t>(TextColumns),
              "the score line fits on one row");

// [SECTION] Choice and order

// Whether a premise code names a particular premise: its row in the premise table leaves
// universalKind unchanged.
bool isParticularCode(std::string_view code) {
  const PremiseRow* row = findPremise(code);
  assert(row != nullptr && "not a premise code");
  return !row->kindSet.has_value();
}

// Stores a premise code in keyText and hands it to premise entry, as a typed letter would be.
void feedPremise(Tutor& tutor, std::string_view code) {
  tutor.state.keyText = std::string(code);
  handleKey(tutor);
}

// [SECTION] Answer, verdict and score

// Polls until the answer arrives; every other key is read and dropped.
void waitForAnswer(Tutor& tutor) {
  TutorState& state = tutor.state;
  state.keyText.clear();
  tutor.keyWait = KeyWait::Answer;
  while (!isAnswerKey(state.keyText)) state.keyText = pollKey(tutor);
}

void printVerdict(Tutor& tutor, const SyllogismForm& form, bool answeredValid) {
  Screen& screen = tutor.screen;
  const bool formIsValid = form.isValid != 0.0F;
  const bool correct = answeredValid == formIsValid;
  screen.printText(answeredValid ? "V" : "I", EndLine::Yes);
  screen.printText(correct ? CorrectOpening : WrongOpening, EndLine::No);
  screen.printText(form.formName, EndLine::No);
  screen.printText(formIsValid ? ValidClosing : InvalidClosing, EndLine::Yes);
  if (!formIsValid) {
    // A fallacy text too long for the rest of the row starts on the next row.
    screen.printText(FallaciesOpening, EndLine::No);
    screen.printText(form.fallacies, EndLine::Yes);
  }
}

void printScore(Tutor& tutor) {
  Screen& screen = tutor.screen;
  const TutorState& state = tutor.state;
  assert(state.attemptCount >= 1 && state.correctCount >= 0 &&
         state.correctCount <= state.attemptCount && "score counts out of order");
  screen.printText(blanks(BlankLineWidth), EndLine::Yes);
  screen.printText(ScoreOpening, EndLine::No);
  screen.printInteger(state.correctCount, EndLine::No);
  screen.printText(CorrectOutOf, EndLine::No);
  screen.printInteger(state.attemptCount, EndLine::No);
  screen.printText(state.attemptCount == 1 ? OneTry : SeveralTries, EndLine::No);
  screen.printText(RateOpening, EndLine::No);
  const double rate =
      100.0 * static_cast<double>(state.correctCount) / static_cast<double>(state.attemptCount);
  screen.printNumber3(rate);
  screen.printText(RateClosing, EndLine::Yes);
}

}  // namespace

int chooseForm(double r1, double r2, Reading reading) {
  assert(r1 >= 0.0 && r1 < 1.0 && r2 >= 0.0 && r2 < 1.0 && "random value out of [0, 1)");
  const std::span<const std::int16_t> valid = validForms(reading);
  if (r1 >= validListChance(valid.size())) {
    return static_cast<int>(std::floor(CatalogueSize * r2)) + 1;
  }
  const double position = std::floor(static_cast<double>(valid.size()) * r2);
  return valid[static_cast<std::size_t>(position)];
}

std::array<std::string_view, 2> premiseEntryOrder(const SyllogismForm& form) {
  if (isParticularCode(form.majorCode)) return {form.minorCode, form.majorCode};
  return {form.majorCode, form.minorCode};
}

bool isAnswerKey(std::string_view key) {
  return key == "v" || key == "V" || key == "i" || key == "I";
}

void countAnswer(TutorState& state, bool correct) {
  assert(state.correctCount >= 0 && state.correctCount <= state.attemptCount &&
         "score counts out of order");
  if (state.attemptCount >= MaxSeriesAnswers) return;
  ++state.attemptCount;
  if (correct) ++state.correctCount;
}

void runTestQuestion(Tutor& tutor) {
  TutorState& state = tutor.state;
  state.tutorMode = TutorMode::Guided;
  // The two values are taken in this order, one statement each.
  const double r1 = randomUnit(tutor);
  const double r2 = randomUnit(tutor);
  state.currentForm = static_cast<std::int16_t>(chooseForm(r1, r2, tutor.options.reading));
  askTestQuestion(tutor);
}

void askTestQuestion(Tutor& tutor) {
  TutorState& state = tutor.state;
  Screen& screen = tutor.screen;
  assert(tutor.catalogue.loaded() && "the catalogue is loaded at start-up");
  assert(state.currentForm >= 1 && state.currentForm <= CatalogueSize && "no form chosen");
  state.tutorMode = TutorMode::Guided;

  const SyllogismForm& form = tutor.catalogue[state.currentForm];
  for (std::string_view code : premiseEntryOrder(form)) feedPremise(tutor, code);

  screen.moveCursor(ConclusionRow, ConclusionColumn);
  screen.printText(ThereforeText, EndLine::No);
  printConclusion(tutor);
  screen.printText(blanks(BlankLineWidth), EndLine::Yes);
  screen.printText(blanks(BlankLineWidth), EndLine::Yes);
  screen.printText(QuestionText, EndLine::No);

  waitForAnswer(tutor);
  const bool answeredValid = state.keyText == "v" || state.keyText == "V";
  const bool formIsValid = form.isValid != 0.0F;
  countAnswer(state, answeredValid == formIsValid);
  printVerdict(tutor, form, answeredValid);
  printScore(tutor);

  screen.moveCursor(ClosingRow, 1);
  screen.printText(ClosingLine, EndLine::No);
}

std::string_view conclusionText(float kind) {
  for (const ConclusionText& conclusion : conclusionTexts) {
    if (kind == conclusion.kind) return conclusion.text;
  }
  return {};
}

void printConclusion(Tutor& tutor) {
  const std::string_view text =
      conclusionText(tutor.catalogue[tutor.state.currentForm].conclusionKind);
  assert(!text.empty() && "conclusion kind out of range");
  tutor.screen.printText(text, EndLine::Yes);
}

}  // namespace syllogrid
