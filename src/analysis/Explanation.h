// The analysis of one form under a reading, and its words for a person and for tools.
//
// It gathers what the rules, the names and the world say of a form: whether it is valid, its
// classical name, every rule it breaks and, for an invalid form, a counterexample. The words
// are the same wherever the analysis is shown: `syllogrid --explain`, the handouts and the page.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/Counterexample.h"
#include "analysis/FormShape.h"
#include "analysis/Rules.h"
#include "catalogue/Catalogue.h"
#include "state/Reading.h"

namespace syllogrid {

struct FormAnalysis {
  std::string_view formName;  // "AAA-2"
  Reading reading = Reading::Traditional;
  FormShape shape;
  bool valid = false;
  std::string_view classicalName;  // "" for a form without one
  std::vector<Rule> rules;
  std::optional<Counterexample> counterexample;  // only for a form invalid under the reading
};

FormAnalysis analyseForm(const SyllogismForm& form, Reading reading);

// The catalogue index of the form called `name`, in any case ("aaa-2"), or nothing.
std::optional<int> formIndexNamed(const Catalogue& catalogue, std::string_view name);

// The verdict with the name: "AAA-1 (Barbara) is valid." or "AAA-2 is invalid: undistributed
// middle."
std::string verdictText(const FormAnalysis& analysis);

// The characters a text may use: any, in UTF-8, or ASCII alone, for a terminal whose locale
// is not UTF-8, where the dash is written "--".
enum class TextCharacters { Unicode, Ascii };

// The counterexample as an argument: "All cats are animals. All dogs are animals. So all dogs
// are cats — but no dogs are cats." Empty for a valid form.
std::string counterexampleText(const FormAnalysis& analysis,
                               TextCharacters characters = TextCharacters::Unicode);

// The verdict and, for an invalid form, "For example: " and the counterexample, on one line.
std::string explanationText(const FormAnalysis& analysis,
                            TextCharacters characters = TextCharacters::Unicode);

// The analysis as one JSON object on one line, as `syllogrid --explain --json` prints it.
std::string explanationJson(const FormAnalysis& analysis);

enum class ExplanationFormat { Text, Json };

// Whether `name` asks for every form: "all", in any case.
bool explainsAll(std::string_view name);

// What `syllogrid --explain NAME` prints: the analysis of the form called `name` (in any
// case), or of all 256 in catalogue order for "all" (in any case too), one line each with
// its line end; nothing when no form has that name. The text uses `characters`; JSON is
// UTF-8 whatever they are.
std::optional<std::string> explainForms(std::string_view name, Reading reading,
                                        ExplanationFormat format,
                                        TextCharacters characters = TextCharacters::Unicode);

}  // namespace syllogrid
