// Tests of the counterexamples: every form invalid under a reading has one, it states the
// form's own premises and conclusion with its classes, and the members listed for the classes
// make both premises true and the conclusion false, checked here set by set; they read so to
// a person too, whichever way the doubtful things are counted and of imaginary things as
// pictured. Also, the world they come from says what everyone knows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "FormModels.h"
#include "analysis/Explanation.h"

namespace syllogrid {
namespace {

using testing::everyForm;
using testing::Letter;
using testing::NamedForm;
using testing::StatedProposition;

using Members = std::set<std::string>;

// What the proposition says of two lists of members.
bool holdsOfMembers(char type, const Members& subject, const Members& predicate) {
  const bool every =
      std::includes(predicate.begin(), predicate.end(), subject.begin(), subject.end());
  const bool some = std::any_of(subject.begin(), subject.end(),
                                [&](const std::string& member) { return predicate.count(member); });
  switch (type) {
    case 'A':
      return every;
    case 'E':
      return !some;
    case 'I':
      return some;
    default:
      return !every;
  }
}

Members namesOf(Things things) {
  Members names;
  for (std::string_view name : memberNames(things)) names.emplace(name);
  return names;
}

Members membersOf(const WorldClass& chosen) {
  return namesOf(chosen.members);
}

// The two ways a reader may count the world's things: the members alone, or with every
// doubtful one (the people among the animals).
Members possibleMembersOf(const WorldClass& chosen) {
  return namesOf(chosen.possible);
}

// The things a reader pictures in a class: its members and the imaginary things in it.
Members picturedIn(const WorldClass& chosen) {
  Members pictured = membersOf(chosen);
  const Members imagined = namesOf(chosen.imagined);
  pictured.insert(imagined.begin(), imagined.end());
  return pictured;
}

// What a reader makes of a proposition about two classes: true or false whichever way the
// doubtful things are counted, or doubtful.
enum class Reads { True, False, Doubtful };

Reads readOf(char type, const WorldClass& subject, const WorldClass& predicate) {
  const bool counted = holdsOfMembers(type, membersOf(subject), membersOf(predicate));
  const bool countedToo =
      holdsOfMembers(type, possibleMembersOf(subject), possibleMembersOf(predicate));
  if (counted != countedToo) return Reads::Doubtful;
  return counted ? Reads::True : Reads::False;
}

const WorldClass* classNamed(std::string_view name) {
  for (const WorldClass& candidate : worldClasses()) {
    if (candidate.name == name) return &candidate;
  }
  return nullptr;
}

// The proposition in the words of a textbook exercise, with the classes put for the terms.
std::string stated(const StatedProposition& proposition,
                   const std::map<Letter, std::string>& names) {
  const std::string& subject = names.at(proposition.subject);
  const std::string& predicate = names.at(proposition.predicate);
  switch (proposition.type) {
    case 'A':
      return "All " + subject + " are " + predicate;
    case 'E':
      return "No " + subject + " are " + predicate;
    case 'I':
      return "Some " + subject + " are " + predicate;
    default:
      return "Some " + subject + " are not " + predicate;
  }
}

class Counterexamples : public ::testing::Test {
 protected:
  void SetUp() override { loadCatalogue(catalogue); }
  Catalogue catalogue;
  const std::array<NamedForm, 256> forms = everyForm();
};

TEST_F(Counterexamples, EveryInvalidFormHasOneWhoseMembersRefuteIt) {
  struct Count {
    Reading reading;
    int invalid;
  };
  for (const Count& expected : {Count{Reading::Traditional, 232}, Count{Reading::Boolean, 241}}) {
    const Reading reading = expected.reading;
    const char* readingName = reading == Reading::Boolean ? "boolean" : "traditional";
    int found = 0;
    for (int index = 1; index <= CatalogueSize; ++index) {
      const NamedForm& form = forms[index - 1];
      const FormAnalysis analysis = analyseForm(catalogue[index], reading);
      if (analysis.valid) {
        EXPECT_FALSE(analysis.counterexample) << form.name << " " << readingName;
        continue;
      }
      ASSERT_TRUE(analysis.counterexample) << form.name << " " << readingName;
      ++found;
      const Counterexample& example = *analysis.counterexample;
      const std::map<Letter, std::string> names = {{Letter::S, std::string(example.s->name)},
                                                   {Letter::M, std::string(example.m->name)},
                                                   {Letter::P, std::string(example.p->name)}};
      const std::string context = form.name + " " + readingName + " with S " + names.at(Letter::S) +
                                  ", M " + names.at(Letter::M) + ", P " + names.at(Letter::P);
      EXPECT_EQ(
          std::set<std::string>({names.at(Letter::S), names.at(Letter::M), names.at(Letter::P)})
              .size(),
          3U)
          << context;

      // The sentences are the form's own propositions.
      EXPECT_EQ(sentence(analysis.shape.major, example), stated(form.major, names)) << context;
      EXPECT_EQ(sentence(analysis.shape.minor, example), stated(form.minor, names)) << context;
      EXPECT_EQ(sentence(analysis.shape.conclusion, example), stated(form.conclusion, names))
          << context;

      // The members listed make the premises true and the conclusion false.
      std::map<Letter, Members> members;
      for (const auto& [letter, name] : names) {
        const WorldClass* chosen = classNamed(name);
        ASSERT_NE(chosen, nullptr) << context;
        members[letter] = membersOf(*chosen);
        if (reading == Reading::Traditional) {
          EXPECT_FALSE(members[letter].empty()) << context << ": " << name << " is empty";
        }
      }
      const auto holds = [&](const StatedProposition& proposition) {
        return holdsOfMembers(proposition.type, members.at(proposition.subject),
                              members.at(proposition.predicate));
      };
      EXPECT_TRUE(holds(form.major)) << context;
      EXPECT_TRUE(holds(form.minor)) << context;
      EXPECT_FALSE(holds(form.conclusion)) << context;
    }
    EXPECT_EQ(found, expected.invalid) << readingName;
  }
}

// The premises read as plainly true and the conclusion as plainly false: whichever way the
// doubtful things are counted, and a premise about a class of imaginary things holds of them
// as a reader pictures them too ("no unicorns are cats", never "no unicorns are animals").
TEST_F(Counterexamples, ReadPlainlyToAReader) {
  for (const Reading reading : {Reading::Traditional, Reading::Boolean}) {
    for (int index = 1; index <= CatalogueSize; ++index) {
      const FormAnalysis analysis = analyseForm(catalogue[index], reading);
      if (!analysis.counterexample) continue;
      const Counterexample& example = *analysis.counterexample;
      const NamedForm& form = forms[index - 1];
      const auto classOf = [&](Letter letter) -> const WorldClass& {
        return letter == Letter::S ? *example.s : letter == Letter::M ? *example.m : *example.p;
      };
      const std::string context = form.name +
                                  (reading == Reading::Boolean ? " boolean: " : " traditional: ") +
                                  explanationText(analysis);
      for (const StatedProposition* premise : {&form.major, &form.minor}) {
        const WorldClass& subject = classOf(premise->subject);
        const WorldClass& predicate = classOf(premise->predicate);
        EXPECT_EQ(readOf(premise->type, subject, predicate), Reads::True) << context;
        if (membersOf(subject).empty() || membersOf(predicate).empty()) {
          EXPECT_TRUE(holdsOfMembers(premise->type, picturedIn(subject), picturedIn(predicate)))
              << context << ": a premise false of what a reader pictures";
        }
      }
      EXPECT_EQ(readOf(form.conclusion.type, classOf(form.conclusion.subject),
                       classOf(form.conclusion.predicate)),
                Reads::False)
          << context;
    }
  }
}

// The forms that only the Boolean reading refutes, each with classes a reader pictures: the
// premises plainly true of unicorns and winged horses as everyone imagines them.
TEST_F(Counterexamples, TheBooleanReadingsOwnFailuresReadAsAPersonWouldSayThem) {
  struct Case {
    const char* form;
    const char* example;
  };
  // clang-format off
  const Case cases[] = {
    {"AAI-1", "All mammals are animals. All unicorns are mammals. So some unicorns are animals "
              "\u2014 but there are no unicorns."},
    {"EAO-1", "No horses are dogs. All unicorns are horses. So some unicorns are not dogs "
              "\u2014 but there are no unicorns."},
    {"AEO-2", "All trees are plants. No unicorns are plants. So some unicorns are not trees "
              "\u2014 but there are no unicorns."},
    {"EAO-2", "No dogs are horses. All unicorns are horses. So some unicorns are not dogs "
              "\u2014 but there are no unicorns."},
    {"AAI-3", "All winged horses are flying things. All winged horses are horses. So some "
              "horses are flying things \u2014 but no horses are flying things."},
    {"EAO-3", "No unicorns are dogs. All unicorns are mythical beasts. So some mythical beasts "
              "are not dogs \u2014 but there are no mythical beasts."},
    {"AAI-4", "All unicorns are mammals. All mammals are animals. So some animals are unicorns "
              "\u2014 but there are no unicorns."},
    {"AEO-4", "All trees are plants. No plants are unicorns. So some unicorns are not trees "
              "\u2014 but there are no unicorns."},
    {"EAO-4", "No dogs are unicorns. All unicorns are mythical beasts. So some mythical beasts "
              "are not dogs \u2014 but there are no mythical beasts."},
  };
  // clang-format on
  for (const Case& c : cases) {
    const std::optional<int> index = formIndexNamed(catalogue, c.form);
    ASSERT_TRUE(index) << c.form;
    EXPECT_EQ(counterexampleText(analyseForm(catalogue[*index], Reading::Boolean)), c.example)
        << c.form;
  }
}

// A form that fails only for want of existence is refuted with a class that has no members;
// every other form with the same counterexample as under the traditional reading.
TEST_F(Counterexamples, OnlyTheBooleanReadingsOwnFailuresUseAnEmptyClass) {
  const std::set<std::string> existentialOnly = {"AAI-1", "EAO-1", "AEO-2", "EAO-2", "AAI-3",
                                                 "EAO-3", "AAI-4", "AEO-4", "EAO-4"};
  for (int index = 1; index <= CatalogueSize; ++index) {
    const FormAnalysis boolean = analyseForm(catalogue[index], Reading::Boolean);
    if (!boolean.counterexample) continue;
    const Counterexample& example = *boolean.counterexample;
    const bool usesEmpty =
        example.s->members == 0 || example.m->members == 0 || example.p->members == 0;
    const std::string name(boolean.formName);
    EXPECT_EQ(usesEmpty, existentialOnly.count(name) == 1) << name;
    if (existentialOnly.count(name) == 1) continue;
    const FormAnalysis traditional = analyseForm(catalogue[index], Reading::Traditional);
    ASSERT_TRUE(traditional.counterexample) << name;
    EXPECT_EQ(example.s, traditional.counterexample->s) << name;
    EXPECT_EQ(example.m, traditional.counterexample->m) << name;
    EXPECT_EQ(example.p, traditional.counterexample->p) << name;
  }
}

// What holds between the world's classes holds of the things themselves, so that a
// counterexample's premises are plainly true and its conclusion plainly false; where readers
// differ (are people animals?), the world says neither.
TEST(World, SaysWhatEveryoneKnows) {
  // A fact of the things there are, or of the imaginary things as a reader pictures them.
  enum class Of { Things, Picture };
  struct Fact {
    char type;
    const char* subject;
    const char* predicate;
    Reads reads;
    Of of = Of::Things;
  };
  constexpr Reads T = Reads::True;
  constexpr Reads F = Reads::False;
  constexpr Reads D = Reads::Doubtful;
  constexpr Of Pictured = Of::Picture;
  // clang-format off
  const Fact facts[] = {
    {'A', "dogs",     "mammals",  T}, {'A', "cats",     "animals",  T},
    {'A', "mammals",  "animals",  T}, {'A', "bats",     "mammals",  T},
    {'A', "whales",   "mammals",  T}, {'A', "trees",    "plants",   T},
    {'A', "cars",     "machines", T}, {'A', "planes",   "machines", T},
    {'A', "planes",   "flying things", T},
    {'A', "humans",   "people",   T}, {'A', "people",   "human beings", T},
    {'A', "human beings", "humans", T},
    {'E', "dogs",     "cats",     T}, {'E', "birds",    "mammals",  T},
    {'E', "whales",   "fish",     T}, {'E', "bats",     "birds",    T},
    {'E', "plants",   "animals",  T}, {'E', "machines", "animals",  T},
    {'E', "dogs",     "flying things", T}, {'E', "people", "flying things", T},
    {'I', "birds",    "flying things", T}, {'O', "birds", "flying things", T},
    {'I', "mammals",  "flying things", T}, {'O', "insects", "flying things", T},
    {'I', "machines", "flying things", T}, {'O', "flying things", "animals", T},
    {'A', "flying things", "animals", F}, {'A', "birds", "flying things", F},
    {'A', "animals",  "mammals",  F}, {'I', "fish",     "mammals",  F},
    // People are animals to a biologist and not to everyone else.
    {'A', "people",   "mammals",  D}, {'E', "people",   "animals",  D},
    {'I', "animals",  "humans",   D}, {'O', "people",   "animals",  D},
    {'E', "people",   "dogs",     T}, {'O', "mammals",  "people",   T},
    // Unicorns and winged horses as everyone pictures them.
    {'A', "unicorns", "horses",   T, Pictured}, {'A', "unicorns", "animals", T, Pictured},
    {'A', "unicorns", "mythical beasts", T, Pictured},
    {'A', "winged horses", "flying things", T, Pictured},
    {'A', "winged horses", "horses", T, Pictured}, {'E', "unicorns", "dogs", T, Pictured},
    {'E', "unicorns", "animals",  F, Pictured}, {'A', "unicorns", "dogs",    F, Pictured},
    {'A', "unicorns", "flying things", F, Pictured},
    {'E', "mythical beasts", "horses", F, Pictured},
  };
  // clang-format on
  for (const Fact& fact : facts) {
    const WorldClass* subject = classNamed(fact.subject);
    const WorldClass* predicate = classNamed(fact.predicate);
    ASSERT_NE(subject, nullptr) << fact.subject;
    ASSERT_NE(predicate, nullptr) << fact.predicate;
    const Reads reads = fact.of == Of::Things ? readOf(fact.type, *subject, *predicate)
                        : holdsOfMembers(fact.type, picturedIn(*subject), picturedIn(*predicate))
                            ? Reads::True
                            : Reads::False;
    EXPECT_EQ(reads, fact.reads) << fact.type << " " << fact.subject << " " << fact.predicate
                                 << (fact.of == Of::Picture ? " as pictured" : "");
  }

  // The classes of imaginary things have no members, and only they; a reader still pictures
  // something in each.
  const std::set<std::string> imaginary = {"unicorns", "winged horses", "mythical beasts"};
  for (const WorldClass& each : worldClasses()) {
    EXPECT_EQ(membersOf(each).empty(), imaginary.count(std::string(each.name)) == 1) << each.name;
    if (membersOf(each).empty()) {
      EXPECT_FALSE(picturedIn(each).empty()) << each.name;
    }
  }
}

}  // namespace
}  // namespace syllogrid
