// The four types of a categorical proposition and what each of them says.
//
// A "All X are Y", E "No X are Y", I "Some X are Y" and O "Some X are not Y", numbered as in a
// mood number. The catalogue works its records out from these facts, and the analysis
// reasons with them about terms.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace syllogrid {

enum class PropositionType : std::uint8_t { A = 0, E = 1, I = 2, O = 3 };

// Whether a type of proposition is universal or particular, negative or affirmative, and
// which of its terms it distributes.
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

}  // namespace syllogrid
