// Tests of the built-in catalogue: the named records, the fallacy of every form against the
// published table of keys, the counts of each fallacy text, the valid forms and the premises
// and conclusion of each mood and figure.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FormTable.h"
#include "catalogue/Catalogue.h"

namespace syllogrid {
namespace {

class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override { loadCatalogue(catalogue); }
  Catalogue catalogue;
};

TEST_F(CatalogueTest, NamedRecordsHaveTheirFields) {
  struct Case {
    int index;
    const char* majorCode;
    const char* minorCode;
    float conclusionKind;
    const char* fallacies;
    const char* formName;
    float isValid;
  };
  // clang-format off
  const Case cases[] = {
    {1,   "a", "j", 1, "",                                                     "AAA-1", 1},
    {2,   "b", "j", 1, "UNDISTRIBUTED MIDDLE TERM",                            "AAA-2", 0},
    {5,   "a", "j", 2, "UNBALANCED NEGATION & UNDISTRIBUTED MAJOR TERM",       "AAE-1", 0},
    {7,   "a", "i", 2, "UNBALANCED NEGATION & UNDISTRIBUTED MAJOR/MINOR TERM", "AAE-3", 0},
    // An undistributed middle term hides the undistributed minor term.
    {34,  "b", "l", 1, "UNDISTRIBUTED MIDDLE TERM",                            "AIA-2", 0},
    // Two negative premises never add an unbalanced negation.
    {81,  "e", "n", 1, "TOTAL NEGATION",                                       "EEA-1", 0},
    {207, "g", "i", 4, "",                                                     "OAO-3", 1},
    {246, "h", "p", 2, "TOTAL NEGATION & UNDISTRIBUTED MAJOR/MINOR TERM",      "OOE-2", 0},
    {256, "h", "o", 4, "TOTAL NEGATION & UNDISTRIBUTED MAJOR TERM",            "OOO-4", 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    const SyllogismForm& form = catalogue[c.index];
    EXPECT_EQ(form.majorCode, c.majorCode) << "record " << c.index;
    EXPECT_EQ(form.minorCode, c.minorCode) << "record " << c.index;
    EXPECT_EQ(form.conclusionKind, c.conclusionKind) << "record " << c.index;
    EXPECT_EQ(form.fallacies, c.fallacies) << "record " << c.index;
    EXPECT_EQ(form.formName, c.formName) << "record " << c.index;
    EXPECT_EQ(form.isValid, c.isValid) << "record " << c.index;
  }
}

using testing::expectedForm;
using testing::keyGrid;
using testing::MoodRow;
using testing::textOfKey;

TEST_F(CatalogueTest, EveryFormHasTheFallaciesOfThePublishedTable) {
  for (int mood = 1; mood <= 64; ++mood) {
    const MoodRow& row = keyGrid[mood - 1];
    for (int figure = 1; figure <= 4; ++figure) {
      const int index = 4 * (mood - 1) + figure;
      const SyllogismForm& form = catalogue[index];
      const std::string name = std::string(row.mood) + "-" + std::to_string(figure);
      EXPECT_EQ(form.formName, name) << "record " << index;
      EXPECT_EQ(form.fallacies, textOfKey.at(row.keys[figure - 1]))
          << "record " << index << " " << name;
    }
  }
}

// Each record's premises and conclusion are those of its mood and figure, and it is valid
// where the table of fallacy keys in tests/support/FormTable.h says so. The figures place the
// middle term as the textbooks do, and each premise finds its code by its name in the menu.
TEST_F(CatalogueTest, EveryRecordHasThePremisesAndConclusionOfItsMoodAndFigure) {
  struct Figure {
    const char* majorTerms;  // subject and predicate of the major premise
    const char* minorTerms;  // and of the minor premise
  };
  const Figure figures[] = {{"MP", "SM"}, {"PM", "SM"}, {"MP", "MS"}, {"PM", "MS"}};
  // clang-format off
  const std::map<std::string, std::string> codeOfPremise = {
      {"MaP", "a"}, {"PaM", "b"}, {"MiP", "c"}, {"PiM", "d"},
      {"MeP", "e"}, {"PeM", "f"}, {"MoP", "g"}, {"PoM", "h"},
      {"MaS", "i"}, {"SaM", "j"}, {"MiS", "k"}, {"SiM", "l"},
      {"MeS", "m"}, {"SeM", "n"}, {"MoS", "o"}, {"SoM", "p"},
  };
  // clang-format on
  // 1 All S are P, 2 No S are P, 3 Some S are P, 4 Some S are not P.
  const std::map<char, float> conclusionKindOf = {{'A', 1}, {'E', 2}, {'I', 3}, {'O', 4}};
  const auto premise = [](const char* terms, char type) {
    return std::string{terms[0], static_cast<char>(type - 'A' + 'a'), terms[1]};
  };
  for (int mood = 1; mood <= 64; ++mood) {
    const MoodRow& row = keyGrid[mood - 1];
    for (int figure = 1; figure <= 4; ++figure) {
      const int index = 4 * (mood - 1) + figure;
      const SyllogismForm& form = catalogue[index];
      const Figure& terms = figures[figure - 1];
      const std::string name = std::string(row.mood) + "-" + std::to_string(figure);
      EXPECT_EQ(form.majorCode, codeOfPremise.at(premise(terms.majorTerms, row.mood[0]))) << name;
      EXPECT_EQ(form.minorCode, codeOfPremise.at(premise(terms.minorTerms, row.mood[1]))) << name;
      EXPECT_EQ(form.conclusionKind, conclusionKindOf.at(row.mood[2])) << name;
      EXPECT_EQ(form.isValid, std::string(row.keys[figure - 1]) == "valid" ? 1.0F : 0.0F) << name;
    }
  }
}

// Under the Boolean reading each form keeps its traditional fallacies, and one that draws a
// particular conclusion from two universal premises adds the existential fallacy.
TEST(BooleanCatalogueTest, EveryFormHasItsTraditionalFallaciesAndTheExistentialOne) {
  Catalogue catalogue;
  loadCatalogue(catalogue, Reading::Boolean);
  EXPECT_EQ(catalogue.reading(), Reading::Boolean);
  for (int index = 1; index <= CatalogueSize; ++index) {
    const SyllogismForm& form = catalogue[index];
    const testing::ExpectedForm expected = expectedForm(index, Reading::Boolean);
    EXPECT_EQ(form.formName, expected.name) << "record " << index;
    EXPECT_EQ(form.fallacies, expected.fallacies) << "record " << index << " " << expected.name;
    EXPECT_EQ(form.isValid, expected.valid ? 1.0F : 0.0F) << "record " << index;
  }
}

TEST(BooleanCatalogueTest, FifteenFormsStayValidAndNineCommitTheExistentialFallacyAlone) {
  const std::set<std::string> valid = {"AAA-1", "EAE-1", "AII-1", "EIO-1", "EAE-2",
                                       "AEE-2", "EIO-2", "AOO-2", "IAI-3", "AII-3",
                                       "OAO-3", "EIO-3", "AEE-4", "IAI-4", "EIO-4"};
  const std::set<std::string> existentialAlone = {"AAI-1", "EAO-1", "AEO-2", "EAO-2", "AAI-3",
                                                  "EAO-3", "AAI-4", "AEO-4", "EAO-4"};
  Catalogue catalogue;
  loadCatalogue(catalogue, Reading::Boolean);
  std::set<std::string> validFound;
  std::set<std::string> aloneFound;
  std::set<int> validIndices;
  int existential = 0;
  for (int index = 1; index <= CatalogueSize; ++index) {
    const SyllogismForm& form = catalogue[index];
    const std::string name(form.formName);
    if (form.isValid != 0.0F) {
      validFound.insert(name);
      validIndices.insert(index);
    }
    if (form.fallacies == "EXISTENTIAL FALLACY") aloneFound.insert(name);
    if (std::string(form.fallacies).find("EXISTENTIAL FALLACY") != std::string::npos) {
      ++existential;
    }
  }
  EXPECT_EQ(validFound, valid);
  EXPECT_EQ(aloneFound, existentialAlone);
  // Two universal premises (A or E, four pairs) and a particular conclusion (I or O), in
  // each of the four figures.
  EXPECT_EQ(existential, 4 * 2 * 4);
  const auto list = validForms(Reading::Boolean);
  EXPECT_EQ(std::set<int>(list.begin(), list.end()), validIndices);
  const auto traditional = validForms(Reading::Traditional);
  EXPECT_EQ(std::set<int>(traditional.begin(), traditional.end()),
            std::set<int>(validFormList.begin(), validFormList.end()));
}

// The texts of a record outlive the catalogue that held it, because they point into the
// program's own tables.
TEST(CatalogueLifetimeTest, RecordTextsOutliveTheCatalogue) {
  auto catalogue = std::make_unique<Catalogue>();
  EXPECT_FALSE(catalogue->loaded());
  loadCatalogue(*catalogue);
  EXPECT_TRUE(catalogue->loaded());
  const SyllogismForm copy = (*catalogue)[7];
  catalogue.reset();
  EXPECT_EQ(copy.formName, "AAE-3");
  EXPECT_EQ(copy.fallacies, "UNBALANCED NEGATION & UNDISTRIBUTED MAJOR/MINOR TERM");
  EXPECT_EQ(copy.majorCode, "a");
  EXPECT_EQ(copy.minorCode, "i");
}

}  // namespace
}  // namespace syllogrid
