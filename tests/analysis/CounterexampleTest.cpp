// Tests of the counterexamples: every form invalid under a reading has one, it states the
// form's own premises and conclusion with its classes, and the members listed for the classes
// make both premises true and the conclusion false, checked here set by set. Also, the world
// they come from says what everyone knows.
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

Members membersOf(const WorldClass& chosen) {
  Members members;
  for (std::string_view name : memberNames(chosen.members)) members.emplace(name);
  return members;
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
// counterexample's premises are plainly true and its conclusion plainly false.
TEST(World, SaysWhatEveryoneKnows) {
  struct Fact {
    char type;
    const char* subject;
    const char* predicate;
    bool holds;
  };
  // clang-format off
  const Fact facts[] = {
    {'A', "dogs",     "mammals",  true},  {'A', "cats",    "animals",  true},
    {'A', "mammals",  "animals",  true},  {'A', "humans",  "mammals",  true},
    {'A', "bats",     "mammals",  true},  {'A', "whales",  "mammals",  true},
    {'A', "trees",    "plants",   true},  {'A', "cars",    "machines", true},
    {'A', "planes",   "machines", true},  {'A', "planes",  "fliers",   true},
    {'A', "humans",   "people",   true},  {'A', "people",  "persons",  true},
    {'A', "persons",  "humans",   true},
    {'E', "dogs",     "cats",     true},  {'E', "birds",   "mammals",  true},
    {'E', "whales",   "fish",     true},  {'E', "bats",    "birds",    true},
    {'E', "plants",   "animals",  true},  {'E', "machines", "animals", true},
    {'E', "dogs",     "fliers",   true},  {'E', "humans",  "fliers",   true},
    {'I', "birds",    "fliers",   true},  {'O', "birds",   "fliers",   true},
    {'I', "mammals",  "fliers",   true},  {'O', "insects", "fliers",   true},
    {'I', "machines", "fliers",   true},  {'O', "fliers",  "animals",  true},
    {'A', "fliers",   "animals",  false}, {'A', "birds",   "fliers",   false},
    {'A', "animals",  "mammals",  false}, {'I', "fish",    "mammals",  false},
  };
  // clang-format on
  for (const Fact& fact : facts) {
    const WorldClass* subject = classNamed(fact.subject);
    const WorldClass* predicate = classNamed(fact.predicate);
    ASSERT_NE(subject, nullptr) << fact.subject;
    ASSERT_NE(predicate, nullptr) << fact.predicate;
    EXPECT_EQ(holdsOfMembers(fact.type, membersOf(*subject), membersOf(*predicate)), fact.holds)
        << fact.type << " " << fact.subject << " " << fact.predicate;
  }
  const WorldClass* unicorns = classNamed("unicorns");
  ASSERT_NE(unicorns, nullptr);
  EXPECT_TRUE(membersOf(*unicorns).empty());
  for (const WorldClass& other : worldClasses()) {
    if (&other == unicorns) continue;
    EXPECT_FALSE(membersOf(other).empty()) << other.name;
  }
}

}  // namespace
}  // namespace syllogrid
