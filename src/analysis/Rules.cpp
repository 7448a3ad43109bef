// The rules of the syllogism, applied to a form's three propositions.
#include "analysis/Rules.h"

namespace syllogrid {

std::vector<Rule> brokenRules(const FormShape& shape, Reading reading) {
  const TypeFacts& major = factsOf(shape.major.type);
  const TypeFacts& minor = factsOf(shape.minor.type);
  const TypeFacts& conclusion = factsOf(shape.conclusion.type);
  const int negativePremises = (major.negative ? 1 : 0) + (minor.negative ? 1 : 0);

  std::vector<Rule> rules;
  // The middle term must be distributed in at least one premise.
  if (!distributes(shape.major, Term::M) && !distributes(shape.minor, Term::M)) {
    rules.push_back(Rule::UndistributedMiddle);
  }
  // A term distributed in the conclusion must be distributed in its premise.
  if (distributes(shape.conclusion, Term::P) && !distributes(shape.major, Term::P)) {
    rules.push_back(Rule::IllicitMajor);
  }
  if (distributes(shape.conclusion, Term::S) && !distributes(shape.minor, Term::S)) {
    rules.push_back(Rule::IllicitMinor);
  }
  // Two negative premises give no conclusion; a negative premise needs a negative
  // conclusion, and a negative conclusion a negative premise.
  if (negativePremises == 2) rules.push_back(Rule::ExclusivePremises);
  if (negativePremises > 0 && !conclusion.negative) {
    rules.push_back(Rule::AffirmativeConclusionFromNegativePremise);
  }
  if (negativePremises == 0 && conclusion.negative) {
    rules.push_back(Rule::NegativeConclusionFromAffirmativePremises);
  }
  // Without existential import, two universal premises say nothing exists, so they cannot
  // give a particular conclusion.
  if (reading == Reading::Boolean && major.universal && minor.universal && !conclusion.universal) {
    rules.push_back(Rule::ExistentialFallacy);
  }
  return rules;
}

std::string rulesInWords(const std::vector<Rule>& rules) {
  std::string words;
  for (Rule rule : rules) {
    if (!words.empty()) words += ", ";
    words += ruleText(rule);
  }
  return words;
}

}  // namespace syllogrid
