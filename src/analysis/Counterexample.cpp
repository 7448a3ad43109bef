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

// [SECTION] What makes a counterexample natural

// Costs of a candidate, lower being more natural. Each class costs its place in the world's
// list; the rest are far larger, so that they decide before familiarity does.
constexpr int OddParticularCost = 30;  // "some dogs are animals", "some dogs are not cats"
constexpr int PicturedCost = 20;       // "all unicorns are dogs": false of unicorns as pictured
constexpr int SameMembersCost = 200;   // two classes with the same members: "humans", "people"
constexpr int EmptyClassCost = 1000;   // the unicorns

// A true particular premise reads oddly when a universal one would say more: "some X are Y"
// when every X is a Y, and "some X are not Y" when no X is a Y.
int premiseCost(const Proposition& premise, Things subject, Things predicate) {
  if (premise.type == PropositionType::I && (subject & ~predicate) == 0) return OddParticularCost;
  if (premise.type == PropositionType::O && (subject & predicate) == 0) return OddParticularCost;
  return 0;
}

// A premise about a class without members holds of it whatever it says; it reads naturally
// only when it also holds of the class as pictured: "all unicorns are horses", not "all
// unicorns are dogs".
int picturedCost(const Proposition& premise, const WorldClass& subject,
                 const WorldClass& predicate) {
  if (subject.members != 0 && predicate.members != 0) return 0;
  return holdsOf(premise.type, subject.pictured, predicate.pictured) ? 0 : PicturedCost;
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
  const auto setOf = [&](const Candidate& candidate, Term term) {
    return classOf(candidate, term).members;
  };
  const auto premiseCosts = [&](const Proposition& premise, const Candidate& candidate) {
    const WorldClass& subject = classOf(candidate, premise.subject);
    const WorldClass& predicate = classOf(candidate, premise.predicate);
    return premiseCost(premise, subject.members, predicate.members) +
           picturedCost(premise, subject, predicate);
  };
  const auto holdsFor = [&](const Proposition& proposition, const Candidate& candidate) {
    return holdsOf(proposition.type, setOf(candidate, proposition.subject),
                   setOf(candidate, proposition.predicate));
  };

  std::optional<Candidate> best;
  int bestCost = std::numeric_limits<int>::max();
  Candidate candidate;
  for (candidate.m = 0; candidate.m < classes.size(); ++candidate.m) {
    for (candidate.p = 0; candidate.p < classes.size(); ++candidate.p) {
      if (candidate.p == candidate.m || !holdsFor(shape.major, candidate)) continue;
      for (candidate.s = 0; candidate.s < classes.size(); ++candidate.s) {
        if (candidate.s == candidate.m || candidate.s == candidate.p) continue;
        if (!holdsFor(shape.minor, candidate) || holdsFor(shape.conclusion, candidate)) continue;

        const Things s = setOf(candidate, Term::S);
        const Things m = setOf(candidate, Term::M);
        const Things p = setOf(candidate, Term::P);
        const int empties = (s == 0 ? 1 : 0) + (m == 0 ? 1 : 0) + (p == 0 ? 1 : 0);
        if (empties > 0 && reading == Reading::Traditional) continue;

        const int sameMembers =
            (s == m && s != 0 ? 1 : 0) + (s == p && s != 0 ? 1 : 0) + (m == p && m != 0 ? 1 : 0);
        const int cost = static_cast<int>(candidate.s + candidate.m + candidate.p) +
                         premiseCosts(shape.major, candidate) +
                         premiseCosts(shape.minor, candidate) + SameMembersCost * sameMembers +
                         EmptyClassCost * empties;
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
  if (subject.members == 0) return "there are no " + std::string(subject.name);
  if (conclusion.type == PropositionType::I && predicate.members == 0) {
    return "there are no " + std::string(predicate.name);
  }
  // The strongest true statement that contradicts the conclusion.
  PropositionType truth = PropositionType::A;
  const bool overlap = holdsOf(PropositionType::I, subject.members, predicate.members);
  const bool within = holdsOf(PropositionType::A, subject.members, predicate.members);
  switch (conclusion.type) {
    case PropositionType::A:
      truth = overlap ? PropositionType::O : PropositionType::E;
      break;
    case PropositionType::E:
      truth = within ? PropositionType::A : PropositionType::I;
      break;
    case PropositionType::I:
      truth = PropositionType::E;
      break;
    case PropositionType::O:
      truth = PropositionType::A;
      break;
  }
  std::string words = sentence({truth, conclusion.subject, conclusion.predicate}, example);
  words[0] = static_cast<char>(words[0] - 'A' + 'a');
  return words;
}

}  // namespace syllogrid
