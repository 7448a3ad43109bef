// Test mode: one question about a syllogism form, its answer, verdict and score.
//
// A question picks a form from the catalogue, weighted towards the forms valid under the
// tutor's reading, diagrams its premises by feeding their codes through premise entry, prints
// the conclusion and asks whether the form is valid. It then waits for V or I, gives the
// verdict, names the fallacies of an invalid form and shows the running score of the series.
// Drawing the premises is left to premise entry and the diagram; the score is zeroed by "S" in
// premise entry.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/Tutor.h"

namespace syllogrid {

// Texts of the question and its verdict that the handouts print as well.
constexpr std::string_view ThereforeText = "Therefore: ";
constexpr std::string_view ValidClosing = " argument form is VALID.";
constexpr std::string_view InvalidClosing = " argument form is INVALID.";
constexpr std::string_view FallaciesOpening = "It contains the following fallacies: ";
static_assert(FallaciesOpening.size() == 37);

// The most answers that a series counts. Beyond it an answer still gets its verdict, but the
// score stays as it stands, so both counts stay true and the score line stays on one row.
constexpr std::int32_t MaxSeriesAnswers = 99'999'999;

// Under the traditional reading four questions in ten are drawn from its valid forms and the
// others from all forms, so that a valid form is asked in 45.625 % of the questions.
constexpr double TraditionalValidListChance = 0.4;
constexpr double ValidQuestionShare =
    TraditionalValidListChance +
    (1.0 - TraditionalValidListChance) * static_cast<double>(validFormList.size()) / CatalogueSize;

// The chance that a question is drawn from a list of `validCount` valid forms rather than
// from all forms, such that the valid forms make up ValidQuestionShare of the questions.
constexpr double validListChance(std::size_t validCount) {
  const double validAmongAll = static_cast<double>(validCount) / CatalogueSize;
  return (ValidQuestionShare - validAmongAll) / (1.0 - validAmongAll);
}
static_assert(validListChance(validFormList.size()) == TraditionalValidListChance);

// The catalogue index (1 to 256) chosen by two random values, each at least 0 and below 1:
// with r1 below the valid list's chance one of the forms valid under the reading, picked by
// r2; otherwise any form, picked by r2.
int chooseForm(double r1, double r2, Reading reading);

// The two premise codes of a form in the order in which they are entered: a universal
// premise before a particular one, the major premise first when both are universal and the
// minor premise first when both are particular.
std::array<std::string_view, 2> premiseEntryOrder(const SyllogismForm& form);

// Whether a key text answers the question: "v", "V", "i" or "I".
bool isAnswerKey(std::string_view key);

// Counts one answer into the series: one more attempt, and one more right answer when it was
// right. A series that has reached MaxSeriesAnswers counts nothing more.
void countAnswer(TutorState& state, bool correct);

// Asks one test question and judges its answer: sets Guided mode, chooses the form with two
// values of the random source and goes on with askTestQuestion. The caller has just drawn
// the main screen, so the entry is empty.
void runTestQuestion(Tutor& tutor);

// The question about the form at state.currentForm, from its diagram to the closing line.
void askTestQuestion(Tutor& tutor);

// The text of a conclusion of kind 1 to 4 ("Some S are not P"), blanks first as the screen
// shows it; the empty text for any other kind.
std::string_view conclusionText(float kind);

// Prints the conclusion of the current form at the cursor and ends the line.
void printConclusion(Tutor& tutor);

}  // namespace syllogrid
