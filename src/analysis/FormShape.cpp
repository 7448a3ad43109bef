// Reads a catalogue record back as three propositions.
#include "analysis/FormShape.h"

#include <array>
#include <cassert>
#include <string_view>

namespace syllogrid {
namespace {

// The sixteen premise codes come in pairs of one type: the first of a pair has M as its
// subject, the second has M as its predicate. Codes a to h relate M and P, i to p M and S.
// clang-format off
constexpr std::array<PropositionType, 8> pairTypes = {
    PropositionType::A, PropositionType::A,  // a MaP, b PaM / i MaS, j SaM
    PropositionType::I, PropositionType::I,  // c MiP, d PiM / k MiS, l SiM
    PropositionType::E, PropositionType::E,  // e MeP, f PeM / m MeS, n SeM
    PropositionType::O, PropositionType::O,  // g MoP, h PoM / o MoS, p SoM
};
// clang-format on

Proposition premiseOf(std::string_view code, char firstCode, Term otherTerm) {
  assert(code.size() == 1 && code[0] >= firstCode && code[0] < firstCode + 8 &&
         "premise code out of range");
  const auto position = static_cast<std::size_t>(code[0] - firstCode);
  const bool middleFirst = position % 2 == 0;
  return {pairTypes[position], middleFirst ? Term::M : otherTerm,
          middleFirst ? otherTerm : Term::M};
}

}  // namespace

FormShape formShape(const SyllogismForm& form) {
  FormShape shape;
  shape.major = premiseOf(form.majorCode, 'a', Term::P);
  shape.minor = premiseOf(form.minorCode, 'i', Term::S);
  const int kind = static_cast<int>(form.conclusionKind);
  assert(kind >= 1 && kind <= 4 && "conclusion kind out of range");
  shape.conclusion = {static_cast<PropositionType>(kind - 1), Term::S, Term::P};
  // The figure follows from where the middle term stands: subject of the major premise only
  // in figure 1, of neither in figure 2, of both in figure 3, of the minor only in figure 4.
  const bool middleLeadsMajor = shape.major.subject == Term::M;
  const bool middleLeadsMinor = shape.minor.subject == Term::M;
  shape.figure = middleLeadsMajor ? (middleLeadsMinor ? 3 : 1) : (middleLeadsMinor ? 4 : 2);
  return shape;
}

}  // namespace syllogrid
