// The search for the most natural counterexample, and the sentences that state it.
#include "analysis/Counterexample.h"

#include <cassert>
#include <limits>

namespace syllogrid {
namespace {

bool holdsOf(PropositionType type, Things subject, Things predicate) {
  switch (type) {
    case PropositionType::A:
      return (subject & ~predicate) == 0;
    case PropositionType::E:
      return (subject & predicate) == 0;
    case PropositionType::I:
      return (subject & predicate) != 0;
    case PropositionType::O:
      return (subject & ~predicate) != 0;
  }
  return false;
}

// [SECTION] What a reader takes as plainly true

// Whether every reader takes the proposition as true of the real things: a thing that some
// count in a class and others do not is counted in all its doubtful classes or in none, and
// the proposition holds either way. A universal one holds of the members and of the possible
// members alike; a particular one needs a thing that makes it true either way.
bool plainlyHoldsOfReal(PropositionType type, const WorldClass& subject,
                        const WorldClass& predicate) {
  switch (type) {
    case PropositionType::A:
    case PropositionType::E:
      return holdsOf(type, subject.members, predicate.members) &&
             holdsOf(type, subject.possible, predicate.possible);
    case PropositionType::I:
      return (subject.members & predicate.members) != 0;
    case PropositionType::O:
      return (subject.members & ~predicate.members & subject.possible & ~predicate.possible) != 0;
  }
  return false;
}

// Whether a reader takes the proposition as plainly true: of the real things, and where it
// speaks of a class of imaginary things, also of the imaginary things as pictured ("all
// unicorns are horses", never "no unicorns are animals").
bool readsTrue(PropositionType type, const WorldClass& subject, const WorldClass& predicate) {
  if (!plainlyHoldsOfReal(type, subject, predicate)) return false;
  if (!subject.imaginary() && !predicate.imaginary()) return true;
  return holdsOf(type, subject.imagined, predicate.imagined);
}

// The proposition that is true exactly when this one is false.
constexpr PropositionType contradictory(PropositionType type) {
  switch (type) {
    case PropositionType::A:
      return PropositionType::O;
    case PropositionType::E:
      return PropositionType::I;
    case PropositionType::I:
      return PropositionType::E;
    case PropositionType::O:
      return PropositionType::A;
  }
  return type;
}

// Whether every reader takes the proposition as false of the things there are.
bool readsFalse(PropositionType type, const WorldClass& subject, const WorldClass& predicate) {
  return plainlyHoldsOfReal(contradictory(type), subject, predicate);
}

// [SECTION] What makes a counterexample natural

// Costs of a candidate, lower being more natural. Each class costs its place in the world's
// list; the rest are far larger, so that they decide before familiarity does.
constexpr int OddParticularCost = 30;     // "some dogs are animals", "some dogs are not cats"
constexpr int SameMembersCost = 200;      // two classes with the same members: "humans", "people"
constexpr int ImaginaryClassCost = 1000;  // the unicorns

// A true particular premise reads oddly when a universal one would say more: "some X are Y"
// when every X is a Y, and "some X are not Y" when no X is a Y.
int premiseCost(const Proposition& premise, const WorldClass& subject,
                const WorldClass& predicate) {
  if (premise.type == PropositionType::I && readsTrue(PropositionType::A, subject, predicate)) {
    return OddParticularCost;
  }
  if (premise.type == PropositionType::O && readsTrue(PropositionType::E, subject, predicate)) {
    return OddParticularCost;
  }
  return 0;
}

bool sameMembers(const WorldClass& one, const WorldClass& other) {
  return !one.imaginary() && one.members == other.members && one.possible == other.possible;
}

struct Candidate {
  std::size_t s = 0;
  std::size_t m = 0;
  std::size_t p = 0;
};

}  // namespace

const WorldClass& Counterexample::classFor(Term term) const {
  const WorldClass* chosen = term == Term::S ? s : term == Term::M ? m : p;
  assert(chosen != nullptr && "a counterexample names all three classes");
  return *chosen;
}

bool holds(const Proposition& proposition, const Counterexample& example) {
  return holdsOf(proposition.type, example.classFor(proposition.subject).members,
                 example.classFor(proposition.predicate).members);
}

std::optional<Counterexample> findCounterexample(const FormShape& shape, Reading reading) {
  const std::span<const WorldClass> classes = worldClasses();
  const auto classOf = [&](const Candidate& candidate, Term term) -> const WorldClass& {
    return classes[term == Term::S ? candidate.s : term == Term::M ? candidate.m : candidate.p];
  };
  const auto reads = [&](const Proposition& proposition, const Candidate& candidate,
                         bool (*judge)(PropositionType, const WorldClass&, const WorldClass&)) {
    return judge(proposition.type, classOf(candidate, proposition.subject),
                 classOf(candidate, proposition.predicate));
  };
  const auto premiseCosts = [&](const Proposition& premise, const Candidate& candidate) {
    return premiseCost(premise, classOf(candidate, premise.subject),
                       classOf(candidate, premise.predicate));
  };

  std::optional<Candidate> best;
  int bestCost = std::numeric_limits<int>::max();
  Candidate candidate;
  for (candidate.m = 0; candidate.m < classes.size(); ++candidate.m) {
    for (candidate.p = 0; candidate.p < classes.size(); ++candidate.p) {
      if (candidate.p == candidate.m || !reads(shape.major, candidate, readsTrue)) continue;
      for (candidate.s = 0; candidate.s < classes.size(); ++candidate.s) {
        if (candidate.s == candidate.m || candidate.s == candidate.p) continue;
        if (!reads(shape.minor, candidate, readsTrue) ||
            !reads(shape.conclusion, candidate, readsFalse)) {
          continue;
        }
        const WorldClass& s = classOf(candidate, Term::S);
        const WorldClass& m = classOf(candidate, Term::M);
        const WorldClass& p = classOf(candidate, Term::P);
        const int imaginaries =
            (s.imaginary() ? 1 : 0) + (m.imaginary() ? 1 : 0) + (p.imaginary() ? 1 : 0);
        if (imaginaries > 0 && reading == Reading::Traditional) continue;

        const int alike =
            (sameMembers(s, m) ? 1 : 0) + (sameMembers(s, p) ? 1 : 0) + (sameMembers(m, p) ? 1 : 0);
        const int cost = static_cast<int>(candidate.s + candidate.m + candidate.p) +
                         premiseCosts(shape.major, candidate) +
                         premiseCosts(shape.minor, candidate) + SameMembersCost * alike +
                         ImaginaryClassCost * imaginaries;
        // Of two as natural, the one whose conclusion speaks of the more familiar class.
        if (cost < bestCost || (cost == bestCost && candidate.s < best->s)) {
          bestCost = cost;
          best = candidate;
        }
      }
    }
  }
  if (!best) return std::nullopt;
  return Counterexample{&classes[best->s], &classes[best->m], &classes[best->p]};
}

// [SECTION] Sentences

std::string sentence(const Proposition& proposition, const Counterexample& example) {
  const std::string_view subject = example.classFor(proposition.subject).name;
  const std::string_view predicate = example.classFor(proposition.predicate).name;
  std::string words;
  switch (proposition.type) {
    case PropositionType::A:
      words = "All ";
      break;
    case PropositionType::E:
      words = "No ";
      break;
    case PropositionType::I:
    case PropositionType::O:
      words = "Some ";
      break;
  }
  words += subject;
  words += proposition.type == PropositionType::O ? " are not " : " are ";
  words += predicate;
  return words;
}

std::string whyFalse(const Proposition& conclusion, const Counterexample& example) {
  const WorldClass& subject = example.classFor(conclusion.subject);
  const WorldClass& predicate = example.classFor(conclusion.predicate);
  assert(!holds(conclusion, example) && "the conclusion of a counterexample is false");
  if (subject.imaginary()) return "there are no " + std::string(subject.name);
  if (predicate.imaginary() &&
      (conclusion.type == PropositionType::A || conclusion.type == PropositionType::I)) {
    return "there are no " + std::string(predicate.name);
  }
  // The strongest plainly true statement that contradicts the conclusion.
  PropositionType truth = contradictory(conclusion.type);
  if (conclusion.type == PropositionType::A &&
      plainlyHoldsOfReal(PropositionType::E, subject, predicate)) {
    truth = PropositionType::E;
  } else if (conclusion.type == PropositionType::E &&
             plainlyHoldsOfReal(PropositionType::A, subject, predicate)) {
    truth = PropositionType::A;
  }
  std::string words = sentence({truth, conclusion.subject, conclusion.predicate}, example);
  words[0] = static_cast<char>(words[0] - 'A' + 'a');
  // Only classes with the same members refute some forms (AAO-4); that is said, so that the
  // example does not read as a trick.
  const WorldClass& middle = example.classFor(Term::M);
  if (sameMembers(subject, predicate) && sameMembers(subject, middle)) {
    words += ", for the three words name the same things";
  } else if (sameMembers(subject, predicate)) {
    words += ", for the two words name the same things";
  }
  return words;
}

}  // namespace syllogrid
