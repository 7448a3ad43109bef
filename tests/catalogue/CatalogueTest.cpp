// Tests of the built-in catalogue: the named records, the fallacy of every form against the
// published table of keys, the counts of each fallacy text, the valid forms and the rule that
// ties each index to its mood, figure, premise codes and conclusion.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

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

// The fallacies of every form, as a grid: one row per mood in mood order, one key per figure.
struct MoodRow {
  const char* mood;
  const char* keys[4];
};

// clang-format off
const MoodRow keyGrid[] = {
  {"AAA", {"valid",      "MID",        "MIN",        "MIN"}},
  {"AAE", {"UN+MAJ",     "UN+MID",     "UN+MAJ/MIN", "UN+MIN"}},
  {"AAI", {"valid",      "MID",        "valid",      "valid"}},
  {"AAO", {"UN+MAJ",     "UN+MID",     "UN+MAJ",     "UN"}},
  {"AEA", {"UN",         "UN",         "UN",         "UN"}},
  {"AEE", {"MAJ",        "valid",      "MAJ",        "valid"}},
  {"AEI", {"UN",         "UN",         "UN",         "UN"}},
  {"AEO", {"MAJ",        "valid",      "MAJ",        "valid"}},
  {"AIA", {"MIN",        "MID",        "MIN",        "MID"}},
  {"AIE", {"UN+MAJ/MIN", "UN+MID",     "UN+MAJ/MIN", "UN+MID"}},
  {"AII", {"valid",      "MID",        "valid",      "MID"}},
  {"AIO", {"UN+MAJ",     "UN+MID",     "UN+MAJ",     "UN+MID"}},
  {"AOA", {"UN+MIN",     "UN+MIN",     "UN",         "UN+MID"}},
  {"AOE", {"MAJ/MIN",    "MIN",        "MAJ",        "MID"}},
  {"AOI", {"UN",         "UN",         "UN",         "UN+MID"}},
  {"AOO", {"MAJ",        "valid",      "MAJ",        "MID"}},
  {"EAA", {"UN",         "UN",         "UN+MIN",     "UN+MIN"}},
  {"EAE", {"valid",      "valid",      "MIN",        "MIN"}},
  {"EAI", {"UN",         "UN",         "UN",         "UN"}},
  {"EAO", {"valid",      "valid",      "valid",      "valid"}},
  {"EEA", {"TN",         "TN",         "TN",         "TN"}},
  {"EEE", {"TN",         "TN",         "TN",         "TN"}},
  {"EEI", {"TN",         "TN",         "TN",         "TN"}},
  {"EEO", {"TN",         "TN",         "TN",         "TN"}},
  {"EIA", {"UN+MIN",     "UN+MIN",     "UN+MIN",     "UN+MIN"}},
  {"EIE", {"MIN",        "MIN",        "MIN",        "MIN"}},
  {"EII", {"UN",         "UN",         "UN",         "UN"}},
  {"EIO", {"valid",      "valid",      "valid",      "valid"}},
  {"EOA", {"TN+MIN",     "TN+MIN",     "TN",         "TN"}},
  {"EOE", {"TN+MIN",     "TN+MIN",     "TN",         "TN"}},
  {"EOI", {"TN",         "TN",         "TN",         "TN"}},
  {"EOO", {"TN",         "TN",         "TN",         "TN"}},
  {"IAA", {"MID",        "MID",        "MIN",        "MIN"}},
  {"IAE", {"UN+MID",     "UN+MID",     "UN+MAJ/MIN", "UN+MAJ/MIN"}},
  {"IAI", {"MID",        "MID",        "valid",      "valid"}},
  {"IAO", {"UN+MID",     "UN+MID",     "UN+MAJ",     "UN+MAJ"}},
  {"IEA", {"UN",         "UN",         "UN",         "UN"}},
  {"IEE", {"MAJ",        "MAJ",        "MAJ",        "MAJ"}},
  {"IEI", {"UN",         "UN",         "UN",         "UN"}},
  {"IEO", {"MAJ",        "MAJ",        "MAJ",        "MAJ"}},
  {"IIA", {"MID",        "MID",        "MID",        "MID"}},
  {"IIE", {"UN+MID",     "UN+MID",     "UN+MID",     "UN+MID"}},
  {"III", {"MID",        "MID",        "MID",        "MID"}},
  {"IIO", {"UN+MID",     "UN+MID",     "UN+MID",     "UN+MID"}},
  {"IOA", {"UN+MIN",     "UN+MIN",     "UN+MID",     "UN+MID"}},
  {"IOE", {"MAJ/MIN",    "MAJ/MIN",    "MID",        "MID"}},
  {"IOI", {"UN",         "UN",         "UN+MID",     "UN+MID"}},
  {"IOO", {"MAJ",        "MAJ",        "MID",        "MID"}},
  {"OAA", {"UN+MID",     "UN",         "UN+MIN",     "UN+MIN"}},
  {"OAE", {"MID",        "MAJ",        "MIN",        "MAJ/MIN"}},
  {"OAI", {"UN+MID",     "UN",         "UN",         "UN"}},
  {"OAO", {"MID",        "MAJ",        "valid",      "MAJ"}},
  {"OEA", {"TN",         "TN",         "TN",         "TN"}},
  {"OEE", {"TN",         "TN+MAJ",     "TN",         "TN+MAJ"}},
  {"OEI", {"TN",         "TN",         "TN",         "TN"}},
  {"OEO", {"TN",         "TN+MAJ",     "TN",         "TN+MAJ"}},
  {"OIA", {"UN+MID",     "UN+MIN",     "UN+MID",     "UN+MIN"}},
  {"OIE", {"MID",        "MAJ/MIN",    "MID",        "MAJ/MIN"}},
  {"OII", {"UN+MID",     "UN",         "UN+MID",     "UN"}},
  {"OIO", {"MID",        "MAJ",        "MID",        "MAJ"}},
  {"OOA", {"TN+MIN",     "TN+MIN",     "TN+MID",     "TN"}},
  {"OOE", {"TN+MIN",     "TN+MAJ/MIN", "TN+MID",     "TN+MAJ"}},
  {"OOI", {"TN",         "TN",         "TN+MID",     "TN"}},
  {"OOO", {"TN",         "TN+MAJ",     "TN+MID",     "TN+MAJ"}},
};
// clang-format on
static_assert(sizeof(keyGrid) / sizeof(keyGrid[0]) == 64);

const std::map<std::string, std::string> textOfKey = {
    {"valid", ""},
    {"TN", "TOTAL NEGATION"},
    {"UN", "UNBALANCED NEGATION"},
    {"MID", "UNDISTRIBUTED MIDDLE TERM"},
    {"MAJ", "UNDISTRIBUTED MAJOR TERM"},
    {"MIN", "UNDISTRIBUTED MINOR TERM"},
    {"MAJ/MIN", "UNDISTRIBUTED MAJOR/MINOR TERM"},
    {"UN+MID", "UNBALANCED NEGATION & UNDISTRIBUTED MIDDLE TERM"},
    {"UN+MAJ", "UNBALANCED NEGATION & UNDISTRIBUTED MAJOR TERM"},
    {"UN+MIN", "UNBALANCED NEGATION & UNDISTRIBUTED MINOR TERM"},
    {"UN+MAJ/MIN", "UNBALANCED NEGATION & UNDISTRIBUTED MAJOR/MINOR TERM"},
    {"TN+MID", "TOTAL NEGATION & UNDISTRIBUTED MIDDLE TERM"},
    {"TN+MAJ", "TOTAL NEGATION & UNDISTRIBUTED MAJOR TERM"},
    {"TN+MIN", "TOTAL NEGATION & UNDISTRIBUTED MINOR TERM"},
    {"TN+MAJ/MIN", "TOTAL NEGATION & UNDISTRIBUTED MAJOR/MINOR TERM"},
};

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

// The index, name, premise codes and conclusion kind of each record agree with its mood and
// figure, and validity goes with an empty fallacy text.
TEST_F(CatalogueTest, EveryRecordAgreesWithItsMoodAndFigure) {
  const std::string types = "AEIO";
  // Premise codes by type, for the two places the middle term can take.
  const std::string majorWithMiddleSubject = "aecg";    // MaP MeP MiP MoP
  const std::string majorWithMiddlePredicate = "bfdh";  // PaM PeM PiM PoM
  const std::string minorWithMiddlePredicate = "jnlp";  // SaM SeM SiM SoM
  const std::string minorWithMiddleSubject = "imko";    // MaS MeS MiS MoS
  for (int index = 1; index <= CatalogueSize; ++index) {
    const SyllogismForm& form = catalogue[index];
    const int mood = (index - 1) / 4;
    const int figure = (index - 1) % 4 + 1;
    const int major = mood / 16;
    const int minor = mood / 4 % 4;
    const int conclusion = mood % 4;
    const std::string name = {types[major], types[minor], types[conclusion], '-',
                              static_cast<char>('0' + figure)};
    const std::string& majorCodes =
        figure == 1 || figure == 3 ? majorWithMiddleSubject : majorWithMiddlePredicate;
    const std::string& minorCodes =
        figure == 1 || figure == 2 ? minorWithMiddlePredicate : minorWithMiddleSubject;

    EXPECT_EQ(form.formName, name) << "record " << index;
    EXPECT_EQ(form.majorCode, std::string(1, majorCodes[major])) << "record " << index;
    EXPECT_EQ(form.minorCode, std::string(1, minorCodes[minor])) << "record " << index;
    EXPECT_EQ(form.conclusionKind, static_cast<float>(conclusion + 1)) << "record " << index;
    ASSERT_EQ(form.majorCode.size(), 1U) << "record " << index;
    ASSERT_EQ(form.minorCode.size(), 1U) << "record " << index;
    EXPECT_TRUE(form.majorCode[0] >= 'a' && form.majorCode[0] <= 'h') << "record " << index;
    EXPECT_TRUE(form.minorCode[0] >= 'i' && form.minorCode[0] <= 'p') << "record " << index;
    EXPECT_EQ(form.isValid, form.fallacies.empty() ? 1.0F : 0.0F) << "record " << index;
  }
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
