// A syllogism form as three categorical propositions over the terms S, M and P.
//
// The catalogue names each premise by its premise code; this reads the codes and the kind of
// the conclusion back as propositions, each with its type and the terms in subject and
// predicate place, so that the analysis can reason about terms rather than letters.
#pragma once

#include <cstdint>

#include "catalogue/Catalogue.h"
#include "catalogue/PropositionType.h"

namespace syllogrid {

enum class Term : std::uint8_t { S = 0, M = 1, P = 2 };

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

// Whether the proposition distributes `term` (false for a term it does not mention).
constexpr bool distributes(const Proposition& proposition, Term term) {
  const TypeFacts& facts = factsOf(proposition.type);
  return (proposition.subject == term && facts.distributesSubject) ||
         (proposition.predicate == term && facts.distributesPredicate);
}

}  // namespace syllogrid
