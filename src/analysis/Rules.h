// The textbook rules of the categorical syllogism, and the classical names of the valid forms.
//
// A form is valid exactly when it breaks none of the rules that apply under the reading: the
// rules of distribution and of quality under both, and under the Boolean reading also the
// rule that two universal premises give no particular conclusion. Unlike the tutor's own
// fallacy text, which names at most one fault of distribution in its own words, the list here
// names every rule broken, in the words the textbooks use.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/FormShape.h"
#include "state/Reading.h"

namespace syllogrid {

enum class Rule : std::uint8_t {
  UndistributedMiddle = 0,
  IllicitMajor = 1,
  IllicitMinor = 2,
  ExclusivePremises = 3,
  AffirmativeConclusionFromNegativePremise = 4,
  NegativeConclusionFromAffirmativePremises = 5,
  ExistentialFallacy = 6,
};

constexpr int RuleCount = 7;

// clang-format off
constexpr std::array<std::string_view, RuleCount> ruleWords = {
    "undistributed middle",
    "illicit major",
    "illicit minor",
    "exclusive premises",
    "affirmative conclusion from a negative premise",
    "negative conclusion from affirmative premises",
    "existential fallacy",
};
// clang-format on

constexpr std::string_view ruleText(Rule rule) {
  return ruleWords[static_cast<std::size_t>(rule)];
}

// Every rule the form breaks under the reading, in the order of `Rule`; empty for a valid form.
std::vector<Rule> brokenRules(const FormShape& shape, Reading reading);

// The rules of a list in words, joined by ", ": "undistributed middle, illicit minor".
std::string rulesInWords(const std::vector<Rule>& rules);

// The classical name of each of the 24 forms that are valid under the traditional reading.
struct ClassicalName {
  std::string_view formName;
  std::string_view name;
};

// clang-format off
constexpr std::array<ClassicalName, 24> classicalNames = {{
  {"AAA-1", "Barbara"},   {"EAE-1", "Celarent"},  {"AII-1", "Darii"},
  {"EIO-1", "Ferio"},     {"AAI-1", "Barbari"},   {"EAO-1", "Celaront"},
  {"EAE-2", "Cesare"},    {"AEE-2", "Camestres"}, {"EIO-2", "Festino"},
  {"AOO-2", "Baroco"},    {"EAO-2", "Cesaro"},    {"AEO-2", "Camestros"},
  {"AAI-3", "Darapti"},   {"IAI-3", "Disamis"},   {"AII-3", "Datisi"},
  {"EAO-3", "Felapton"},  {"OAO-3", "Bocardo"},   {"EIO-3", "Ferison"},
  {"AAI-4", "Bramantip"}, {"AEE-4", "Camenes"},   {"IAI-4", "Dimaris"},
  {"EAO-4", "Fesapo"},    {"EIO-4", "Fresison"},  {"AEO-4", "Calemos"},
}};
// clang-format on

// The names were made so that their first three vowels spell the mood; the compiler holds each
// name to that.
constexpr bool namesSpellTheirMoods() {
  for (const ClassicalName& entry : classicalNames) {
    std::size_t found = 0;
    for (char c : entry.name) {
      const char upper = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
      if (found < 3 && (upper == 'A' || upper == 'E' || upper == 'I' || upper == 'O')) {
        if (entry.formName[found] != upper) return false;
        ++found;
      }
    }
    if (found != 3 || entry.formName.size() != 5 || entry.formName[3] != '-') return false;
  }
  return true;
}
static_assert(namesSpellTheirMoods(), "a classical name's vowels spell its mood");

// The classical name of the form called `formName` ("AAA-1"), or "" when it has none.
constexpr std::string_view classicalName(std::string_view formName) {
  for (const ClassicalName& entry : classicalNames) {
    if (entry.formName == formName) return entry.name;
  }
  return {};
}

}  // namespace syllogrid
