// Counterexamples: the same form with everyday classes for S, M and P, taken from the world,
// such that both premises are plainly true and the conclusion plainly false.
//
// Plainly, to a reader: whichever way the doubtful members of a class are counted (World.h),
// and, for a sentence about a class of imaginary things, of those things as a reader pictures
// them too, so that "no unicorns are cats" will do but "no unicorns are animals" will not.
// The search tries every three distinct classes of the world and keeps the most natural: the
// most familiar classes, particular premises that say what one would say ("some animals are
// dogs" rather than "some dogs are animals"), classes with different members, and a class of
// imaginary things only when nothing else will do, which only the Boolean reading allows. It
// runs when asked, for one form at a time.
#pragma once

#include <optional>
#include <string>

#include "analysis/FormShape.h"
#include "analysis/World.h"
#include "state/Reading.h"

namespace syllogrid {

struct Counterexample {
  const WorldClass* s = nullptr;
  const WorldClass* m = nullptr;
  const WorldClass* p = nullptr;

  const WorldClass& classFor(Term term) const;
};

// The most natural counterexample to the form under the reading, or nothing when the world has
// none (as for every form valid under the reading). Under the traditional reading every class
// of it has members.
std::optional<Counterexample> findCounterexample(const FormShape& shape, Reading reading);

// Whether the proposition holds of the counterexample's classes in the world.
bool holds(const Proposition& proposition, const Counterexample& example);

// The proposition in words, with the counterexample's classes: "All cats are animals".
std::string sentence(const Proposition& proposition, const Counterexample& example);

// Why the conclusion is false, in words: "no dogs are cats", "some animals are not dogs",
// "there are no unicorns": the strongest plainly true statement that contradicts it.
std::string whyFalse(const Proposition& conclusion, const Counterexample& example);

}  // namespace syllogrid
