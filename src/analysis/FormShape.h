// A syllogism form as three categorical propositions over the terms S, M and P.
//
// The catalogue names each premise by its premise code; this reads the codes and the kind of
// the conclusion back as propositions, each with its type and the terms in subject and
// predicate place, so that the analysis can reason about terms rather than letters.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "catalogue/Catalogue.h"

namespace syllogrid {

enum class Term : std::uint8_t { S = 0, M = 1, P = 2 };

// The four types of a categorical proposition: A "All X are Y", E "No X are Y", I "Some X are
// Y" and O "Some X are not Y".
enum class PropositionType : std::uint8_t { A = 0, E = 1, I = 2, O = 3 };

struct Proposition {
  PropositionType type = PropositionType::A;
  Term subject = Term::S;
  Term predicate = Term::P;
};

struct FormShape {
  Proposition major;       // relates M and P
  Proposition minor;       // relates M and S
  Proposition conclusion;  // always S–P
  int figure = 1;          // 1 to 4
};

// The shape of a catalogue record, read from its premise codes and its conclusion kind.
FormShape formShape(const SyllogismForm& form);

// What each type of proposition says, as the textbooks put it: whether it is universal or
// particular, negative or affirmative, and which of its terms it distributes.
struct TypeFacts {
  bool universal = false;
  bool negative = false;
  bool distributesSubject = false;
  bool distributesPredicate = false;
};

// clang-format off
constexpr std::array<TypeFacts, 4> typeFacts = {{
  // universal, negative, subject, predicate distributed
  {true,  false, true,  false},  // A
  {true,  true,  true,  true},   // E
  {false, false, false, false},  // I
  {false, true,  false, true},   // O
}};
// clang-format on

constexpr const TypeFacts& factsOf(PropositionType type) {
  return typeFacts[static_cast<std::size_t>(type)];
}

// Whether the proposition distributes `term` (false for a term it does not mention).
constexpr bool distributes(const Proposition& proposition, Term term) {
  const TypeFacts& facts = factsOf(proposition.type);
  return (proposition.subject == term && facts.distributesSubject) ||
         (proposition.predicate == term && facts.distributesPredicate);
}

}  // namespace syllogrid
