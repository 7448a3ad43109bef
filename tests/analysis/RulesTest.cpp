// Tests of validity, the rules broken and the classical names, for all 256 forms under both
// readings. The expected table is worked out here from models: a form is valid when no way of
// making the seven regions of its diagram inhabited or empty (with S, M and P inhabited under
// the traditional reading) makes its premises true and its conclusion false; and which terms a
// type distributes, which types are negative and which universal is read off models of the
// proposition alone, before the textbooks' rules are applied to them.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "FormModels.h"
#include "analysis/Explanation.h"

namespace syllogrid {
namespace {

using testing::ElementSet;
using testing::everyForm;
using testing::holdsOf;
using testing::Letter;
using testing::NamedForm;
using testing::StatedProposition;

// [SECTION] What models say of one proposition

bool isSubset(ElementSet part, ElementSet whole) {
  return (part & ~whole) == 0;
}

// A term is distributed when the proposition speaks of all of it: what it says of the class
// stays true of every part of the class. Three elements give every case that matters.
bool distributesInModels(char type, bool subjectPlace) {
  for (int x = 0; x < 8; ++x) {
    for (int y = 0; y < 8; ++y) {
      const int whole = subjectPlace ? x : y;
      for (int part = 0; part < 8; ++part) {
        if (!isSubset(static_cast<ElementSet>(part), static_cast<ElementSet>(whole))) continue;
        const int x2 = subjectPlace ? part : x;
        const int y2 = subjectPlace ? y : part;
        if (holdsOf(type, static_cast<ElementSet>(x), static_cast<ElementSet>(y)) &&
            !holdsOf(type, static_cast<ElementSet>(x2), static_cast<ElementSet>(y2))) {
          return false;
        }
      }
    }
  }
  return true;
}

// Negative: it denies a class of itself ("no X are X" is false of every inhabited X).
bool negativeInModels(char type) {
  for (int x = 1; x < 8; ++x) {
    if (holdsOf(type, static_cast<ElementSet>(x), static_cast<ElementSet>(x))) return false;
  }
  return true;
}

// Universal: it holds of an empty subject, whatever the predicate.
bool universalInModels(char type) {
  for (int y = 0; y < 8; ++y) {
    if (!holdsOf(type, 0, static_cast<ElementSet>(y))) return false;
  }
  return true;
}

bool distributed(const StatedProposition& proposition, Letter term) {
  return (proposition.subject == term && distributesInModels(proposition.type, true)) ||
         (proposition.predicate == term && distributesInModels(proposition.type, false));
}

TEST(ModelFacts, TypesDistributeNegateAndQuantifyAsTheTextbooksSay) {
  struct Case {
    char type;
    bool subject, predicate, negative, universal;
  };
  const Case cases[] = {
      {'A', true, false, false, true},
      {'E', true, true, true, true},
      {'I', false, false, false, false},
      {'O', false, true, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(distributesInModels(c.type, true), c.subject) << c.type;
    EXPECT_EQ(distributesInModels(c.type, false), c.predicate) << c.type;
    EXPECT_EQ(negativeInModels(c.type), c.negative) << c.type;
    EXPECT_EQ(universalInModels(c.type), c.universal) << c.type;
  }
}

// [SECTION] The expected table

// The seven regions of the diagram, each an element: bit 0 of a region's number stands for S,
// bit 1 for M, bit 2 for P (region 1 is S alone, region 7 the middle of all three).
ElementSet termSet(Letter term, int inhabited) {
  const int bit = term == Letter::S ? 1 : term == Letter::M ? 2 : 4;
  ElementSet set = 0;
  for (int region = 1; region <= 7; ++region) {
    if ((inhabited >> (region - 1) & 1) != 0 && (region & bit) != 0) {
      set = static_cast<ElementSet>(set | 1 << (region - 1));
    }
  }
  return set;
}

bool holdsIn(const StatedProposition& proposition, int inhabited) {
  return holdsOf(proposition.type, termSet(proposition.subject, inhabited),
                 termSet(proposition.predicate, inhabited));
}

bool validInModels(const NamedForm& form, Reading reading) {
  for (int inhabited = 0; inhabited < 128; ++inhabited) {
    if (reading == Reading::Traditional &&
        (termSet(Letter::S, inhabited) == 0 || termSet(Letter::M, inhabited) == 0 ||
         termSet(Letter::P, inhabited) == 0)) {
      continue;
    }
    if (holdsIn(form.major, inhabited) && holdsIn(form.minor, inhabited) &&
        !holdsIn(form.conclusion, inhabited)) {
      return false;
    }
  }
  return true;
}

// The textbooks' rules, applied to the facts that the models gave.
std::vector<std::string> expectedRules(const NamedForm& form, Reading reading) {
  std::vector<std::string> rules;
  const int negatives =
      (negativeInModels(form.major.type) ? 1 : 0) + (negativeInModels(form.minor.type) ? 1 : 0);
  const bool negativeConclusion = negativeInModels(form.conclusion.type);
  if (!distributed(form.major, Letter::M) && !distributed(form.minor, Letter::M)) {
    rules.push_back("undistributed middle");
  }
  if (distributed(form.conclusion, Letter::P) && !distributed(form.major, Letter::P)) {
    rules.push_back("illicit major");
  }
  if (distributed(form.conclusion, Letter::S) && !distributed(form.minor, Letter::S)) {
    rules.push_back("illicit minor");
  }
  if (negatives == 2) rules.push_back("exclusive premises");
  if (negatives > 0 && !negativeConclusion) {
    rules.push_back("affirmative conclusion from a negative premise");
  }
  if (negatives == 0 && negativeConclusion) {
    rules.push_back("negative conclusion from affirmative premises");
  }
  if (reading == Reading::Boolean && universalInModels(form.major.type) &&
      universalInModels(form.minor.type) && !universalInModels(form.conclusion.type)) {
    rules.push_back("existential fallacy");
  }
  return rules;
}

const char* nameOf(Reading reading) {
  return reading == Reading::Boolean ? "boolean" : "traditional";
}

class FormTable : public ::testing::Test {
 protected:
  void SetUp() override { loadCatalogue(catalogue); }
  Catalogue catalogue;
  const std::array<NamedForm, 256> forms = everyForm();
};

TEST_F(FormTable, ValidityAndRulesAgreeWithModelsUnderBothReadings) {
  for (Reading reading : {Reading::Traditional, Reading::Boolean}) {
    for (int index = 1; index <= CatalogueSize; ++index) {
      const NamedForm& form = forms[index - 1];
      const FormAnalysis analysis = analyseForm(catalogue[index], reading);
      ASSERT_EQ(analysis.formName, form.name) << "record " << index;
      const bool valid = validInModels(form, reading);
      const std::vector<std::string> rules = expectedRules(form, reading);
      // The rules are sound and complete: a form breaks one exactly when a model refutes it.
      EXPECT_EQ(rules.empty(), valid) << form.name << " " << nameOf(reading);

      EXPECT_EQ(analysis.valid, valid) << form.name << " " << nameOf(reading);
      std::vector<std::string> words;
      for (Rule rule : analysis.rules) words.emplace_back(ruleText(rule));
      EXPECT_EQ(words, rules) << form.name << " " << nameOf(reading);
    }
  }
}

TEST_F(FormTable, TraditionalValidityIsTheCatalogues) {
  int valid = 0;
  for (int index = 1; index <= CatalogueSize; ++index) {
    const FormAnalysis analysis = analyseForm(catalogue[index], Reading::Traditional);
    EXPECT_EQ(analysis.valid, catalogue[index].isValid != 0.0F) << analysis.formName;
    valid += analysis.valid ? 1 : 0;
  }
  EXPECT_EQ(valid, 24);
}

TEST_F(FormTable, BooleanValidityIsTheFifteenForms) {
  const std::set<std::string> fifteen = {"AAA-1", "EAE-1", "AII-1", "EIO-1", "EAE-2",
                                         "AEE-2", "EIO-2", "AOO-2", "IAI-3", "AII-3",
                                         "OAO-3", "EIO-3", "AEE-4", "IAI-4", "EIO-4"};
  std::set<std::string> valid;
  for (int index = 1; index <= CatalogueSize; ++index) {
    const FormAnalysis analysis = analyseForm(catalogue[index], Reading::Boolean);
    if (analysis.valid) valid.emplace(analysis.formName);
  }
  EXPECT_EQ(valid, fifteen);
}

TEST_F(FormTable, TheTwentyFourTraditionallyValidFormsHaveTheirClassicalNamesUnderBothReadings) {
  // clang-format off
  const std::map<std::string, std::string> names = {
    {"AAA-1", "Barbara"},   {"EAE-1", "Celarent"},  {"AII-1", "Darii"},    {"EIO-1", "Ferio"},
    {"AAI-1", "Barbari"},   {"EAO-1", "Celaront"},  {"EAE-2", "Cesare"},   {"AEE-2", "Camestres"},
    {"EIO-2", "Festino"},   {"AOO-2", "Baroco"},    {"EAO-2", "Cesaro"},   {"AEO-2", "Camestros"},
    {"AAI-3", "Darapti"},   {"IAI-3", "Disamis"},   {"AII-3", "Datisi"},   {"EAO-3", "Felapton"},
    {"OAO-3", "Bocardo"},   {"EIO-3", "Ferison"},   {"AAI-4", "Bramantip"}, {"AEE-4", "Camenes"},
    {"IAI-4", "Dimaris"},   {"EAO-4", "Fesapo"},    {"EIO-4", "Fresison"}, {"AEO-4", "Calemos"},
  };
  // clang-format on
  for (Reading reading : {Reading::Traditional, Reading::Boolean}) {
    for (int index = 1; index <= CatalogueSize; ++index) {
      const FormAnalysis analysis = analyseForm(catalogue[index], reading);
      const auto known = names.find(std::string(analysis.formName));
      EXPECT_EQ(analysis.classicalName, known == names.end() ? "" : known->second)
          << analysis.formName << " " << nameOf(reading);
    }
  }
}

}  // namespace
}  // namespace syllogrid
