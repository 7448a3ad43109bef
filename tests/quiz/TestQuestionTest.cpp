// Tests of the test question: the weighted choice of a form from two random values, the
// order in which its premises are entered, and the conclusion and question on the screen.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "QuestionFixture.h"
#include "catalogue/Catalogue.h"
#include "quiz/TestQuestion.h"
#include "screen/Random.h"

namespace syllogrid {
namespace {

constexpr double LargestUnit = 4294967295.0 / 4294967296.0;

TEST(ChooseFormTest, FirstValueBelowFourTenthsPicksAValidFormElseAnyForm) {
  struct Case {
    double r1;
    double r2;
    int index;
  };
  const Case cases[] = {
      {0.0, 0.0, 1},              // d = 1, valid form 1
      {0.1, 0.5, 70},             // d = 2, valid form 13
      {0.399, LargestUnit, 207},  // d = 4, valid form 24
      {0.4, 0.0, 1},              // d = 5, any form
      {0.4, 0.5, 129},
      {LargestUnit, LargestUnit, 256},
      {0.75, 1.0 / 256.0, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chooseForm(c.r1, c.r2, Reading::Traditional), c.index)
        << "r1 " << c.r1 << ", r2 " << c.r2;
  }
}

TEST(ChooseFormTest, EveryFormAndEveryValidFormCanBeChosen) {
  for (int k = 0; k < CatalogueSize; ++k) {
    EXPECT_EQ(chooseForm(0.5, (k + 0.5) / CatalogueSize, Reading::Traditional), k + 1)
        << "form " << k + 1;
  }
  std::set<int> valid;
  for (int v = 0; v < 24; ++v)
    valid.insert(chooseForm(0.0, (v + 0.5) / 24.0, Reading::Traditional));
  EXPECT_EQ(valid, std::set<int>(validFormList.begin(), validFormList.end()));
}

TEST(PremiseEntryOrderTest, UniversalPremiseFirstThenMajorIfBothUniversalMinorIfBothParticular) {
  Catalogue catalogue;
  loadCatalogue(catalogue);
  struct Case {
    int index;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {1, "a", "j"},    // AAA-1: both universal, major first
      {41, "a", "l"},   // AII-1: universal major first
      {139, "i", "c"},  // IAI-3: universal minor first
      {161, "l", "c"},  // IIA-1: both particular, minor first
      {62, "b", "p"},   // AOO-2: universal major, particular minor
      {256, "o", "h"},  // OOO-4: both particular
  };
  for (const Case& c : cases) {
    const auto order = premiseEntryOrder(catalogue[c.index]);
    EXPECT_EQ(order[0], c.first) << "record " << c.index;
    EXPECT_EQ(order[1], c.second) << "record " << c.index;
  }
}

// The entry rules take a particular premise only after a universal one or after a
// particular premise of the other side, so no form may put a particular code first unless
// both are particular.
TEST(PremiseEntryOrderTest, NoFormEntersAParticularPremiseBeforeAUniversalOne) {
  Catalogue catalogue;
  loadCatalogue(catalogue);
  const std::string particular = "cdghklop";
  for (int index = 1; index <= CatalogueSize; ++index) {
    const auto order = premiseEntryOrder(catalogue[index]);
    const bool firstParticular = particular.find(order[0]) != std::string::npos;
    const bool secondParticular = particular.find(order[1]) != std::string::npos;
    EXPECT_TRUE(!firstParticular || secondParticular) << "record " << index;
    EXPECT_NE(order[0], order[1]) << "record " << index;
    const SyllogismForm& form = catalogue[index];
    EXPECT_TRUE((order[0] == form.majorCode && order[1] == form.minorCode) ||
                (order[0] == form.minorCode && order[1] == form.majorCode))
        << "record " << index;
  }
}

using TestQuestionScreenTest = QuestionFixture;

TEST_F(TestQuestionScreenTest, ConclusionStandsUnderThePremiseTexts) {
  struct Case {
    int index;
    const char* row15;
  };
  // The conclusion text begins in column 63; "Some S are not P" ends in column 78.
  const std::string therefore = std::string(51, ' ') + "Therefore: ";
  const Case cases[] = {
      {1, " All S are P"},
      {5, "  No S are P"},
      {9, "Some S are P"},
      {207, "Some S are not P"},
  };
  for (const Case& c : cases) {
    ask(c.index, {"v"});
    EXPECT_EQ(row(15), therefore + c.row15) << "record " << c.index;
    EXPECT_EQ(row(15).size(), 62U + std::string(c.row15).size()) << "record " << c.index;
    EXPECT_EQ(row(16), "") << "record " << c.index;
    EXPECT_EQ(row(17), "") << "record " << c.index;
    EXPECT_EQ(row(18).substr(0, 62),
              "Is the above argument valid or invalid?  Press V or I ------> ")
        << "record " << c.index;
  }
}

TEST_F(TestQuestionScreenTest, QuestionSetsGuidedModeAndKeepsTheForm) {
  tutor.state.tutorMode = TutorMode::Free;
  drawMainScreen(tutor);
  frontEnd.addKey("i");
  tutor.state.currentForm = 2;
  askTestQuestion(tutor);
  EXPECT_EQ(tutor.state.tutorMode, TutorMode::Guided);
  EXPECT_EQ(tutor.state.currentForm, 2);
  EXPECT_EQ(tutor.state.keyText, "i");
}

// runTestQuestion takes exactly two values of the tutor's random source, r1 then r2, for
// both branches of the choice.
TEST_F(TestQuestionScreenTest, ChoiceUsesTwoValuesOfTheRandomSourceInOrder) {
  bool sawValidBranch = false;
  bool sawAnyFormBranch = false;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    tutor.random.seed(seed);
    RandomSource reference;
    reference.seed(seed);
    const double r1 = reference.unit();
    const double r2 = reference.unit();
    (r1 < 0.4 ? sawValidBranch : sawAnyFormBranch) = true;

    drawMainScreen(tutor);
    frontEnd.addKey("V");
    runTestQuestion(tutor);
    EXPECT_EQ(tutor.state.currentForm, chooseForm(r1, r2, Reading::Traditional)) << "seed " << seed;
    EXPECT_EQ(tutor.state.tutorMode, TutorMode::Guided) << "seed " << seed;
    EXPECT_EQ(tutor.random.unit(), reference.unit()) << "seed " << seed;
  }
  EXPECT_TRUE(sawValidBranch);
  EXPECT_TRUE(sawAnyFormBranch);
}

}  // namespace
}  // namespace syllogrid
