// Forms as the tests see them: worked out from the name ("AAA-2") by the figure table, and
// judged by models of sets, independently of the analysis module.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace syllogrid::testing {

// A term of a form, as the letter the figure table uses.
enum class Letter { S, M, P };

struct StatedProposition {
  char type = 'A';  // A, E, I or O
  Letter subject = Letter::S;
  Letter predicate = Letter::P;
};

struct NamedForm {
  std::string name;  // "AAA-2"
  StatedProposition major;
  StatedProposition minor;
  StatedProposition conclusion;
};

// The form of mood `mood` ("AAA") in `figure`: figure 1 is M–P, S–M; figure 2 P–M, S–M;
// figure 3 M–P, M–S; figure 4 P–M, M–S; the conclusion always S–P.
inline NamedForm namedForm(const std::string& mood, int figure) {
  const bool middleLeadsMajor = figure == 1 || figure == 3;
  const bool middleLeadsMinor = figure == 3 || figure == 4;
  NamedForm form;
  form.name = mood + "-" + std::to_string(figure);
  form.major = {mood[0], middleLeadsMajor ? Letter::M : Letter::P,
                middleLeadsMajor ? Letter::P : Letter::M};
  form.minor = {mood[1], middleLeadsMinor ? Letter::M : Letter::S,
                middleLeadsMinor ? Letter::S : Letter::M};
  form.conclusion = {mood[2], Letter::S, Letter::P};
  return form;
}

// Every form, in catalogue order: moods AAA to OOO, the last letter fastest, four figures each.
inline std::array<NamedForm, 256> everyForm() {
  const std::string types = "AEIO";
  std::array<NamedForm, 256> forms;
  for (int index = 0; index < 256; ++index) {
    const std::string mood = {types[index / 64], types[index / 16 % 4], types[index / 4 % 4]};
    forms[index] = namedForm(mood, index % 4 + 1);
  }
  return forms;
}

// A set of the elements 0 to 7 of a small universe, one bit each.
using ElementSet = std::uint8_t;

// What a proposition of each type says about two sets, element by element.
inline bool holdsOf(char type, ElementSet subject, ElementSet predicate) {
  bool everySubjectInPredicate = true;
  bool someSubjectInPredicate = false;
  for (int element = 0; element < 8; ++element) {
    const bool inSubject = (subject >> element & 1) != 0;
    const bool inPredicate = (predicate >> element & 1) != 0;
    if (inSubject && !inPredicate) everySubjectInPredicate = false;
    if (inSubject && inPredicate) someSubjectInPredicate = true;
  }
  switch (type) {
    case 'A':
      return everySubjectInPredicate;
    case 'E':
      return !someSubjectInPredicate;
    case 'I':
      return someSubjectInPredicate;
    default:
      return !everySubjectInPredicate;
  }
}

}  // namespace syllogrid::testing
