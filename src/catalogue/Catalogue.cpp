// The built-in forms, worked out from the rules of categorical syllogisms.
//
// A mood is three premise types (major premise, minor premise, conclusion) and the figure
// fixes where the middle term stands in each premise. From these the rules below derive
// every record: its premise codes, its conclusion kind, its name and the fallacies that the
// rules of distribution and negation find in it, and under the Boolean reading the existential
// fallacy. The compiler works out all 256 records under both readings and checks them against
// the known facts: the valid forms and the number of forms with each fallacy text.
#include "catalogue/Catalogue.h"

#include <cassert>
#include <cstddef>

#include "catalogue/PropositionType.h"

namespace syllogrid {
namespace {

// [SECTION] Premise types and figures

constexpr int TypeCount = 4;
static_assert(typeFacts.size() == TypeCount);
constexpr int FigureCount = 4;
constexpr int MoodCount = TypeCount * TypeCount * TypeCount;
static_assert(MoodCount * FigureCount == CatalogueSize, "one record per mood and figure");

constexpr std::string_view typeLetters = "AEIO";

// Where the middle term stands in each premise of a figure. In figure 1 the major premise is
// M–P and the minor S–M; figure 2 has P–M and S–M; figure 3 M–P and M–S; figure 4 P–M and M–S.
struct FigureLayout {
  bool middleIsMajorSubject = false;
  bool middleIsMinorSubject = false;
};

// clang-format off
constexpr std::array<FigureLayout, FigureCount> figureLayouts = {{
  //  M subject of major, M subject of minor
  {true,  false},  // figure 1
  {false, false},  // figure 2
  {true,  true},   // figure 3
  {false, true},   // figure 4
}};
// clang-format on
static_assert(figureLayouts.size() == FigureCount);

// The sixteen premise codes, by type: a universal affirmative, e universal negative, c
// particular affirmative and g particular negative with M as subject of the major premise;
// b, f, d and h with P as its subject. For the minor premise, i, m, k and o have M as subject
// and j, n, l and p have S as subject.
constexpr std::string_view premiseCodes = "abcdefghijklmnop";

// clang-format off
constexpr std::array<int, TypeCount> majorCodeWithMiddleFirst = {0, 4, 2, 6};    // a e c g
constexpr std::array<int, TypeCount> majorCodeWithMiddleSecond = {1, 5, 3, 7};   // b f d h
constexpr std::array<int, TypeCount> minorCodeWithMiddleFirst = {8, 12, 10, 14};  // i m k o
constexpr std::array<int, TypeCount> minorCodeWithMiddleSecond = {9, 13, 11, 15}; // j n l p
// clang-format on

constexpr std::string_view codeText(int position) {
  return premiseCodes.substr(static_cast<std::size_t>(position), 1);
}

// [SECTION] Fallacy texts

// The parts of a fallacy text: what the negatives get wrong, what distribution does, and
// whether the conclusion claims an existence that the premises do not give (only under the
// Boolean reading).
enum class NegationFault { None, Total, Unbalanced };
enum class DistributionFault { None, Middle, Major, Minor, MajorMinor };
enum class ExistentialFault { None, Existential };

constexpr int NegationFaultCount = 3;
constexpr int DistributionFaultCount = 5;
constexpr int ExistentialFaultCount = 2;

using FallacyTextGrid =
    std::array<std::array<std::string_view, DistributionFaultCount>, NegationFaultCount>;

// Every fallacy text a form can have, by its existential fault (grid), negation fault (row)
// and distribution fault (column). In the first grid, the first row and column hold each part
// alone, the empty text of a valid form where they meet; every other text joins its row's
// part and its column's part with " & ". The second grid adds the existential fallacy to each
// text of the first, as one more part. Each text is stored once, for the whole program, and
// the records point at it.
// clang-format off
constexpr std::array<FallacyTextGrid, ExistentialFaultCount> fallacyTexts = {{
  {{
    {"",
     "UNDISTRIBUTED MIDDLE TERM",
     "UNDISTRIBUTED MAJOR TERM",
     "UNDISTRIBUTED MINOR TERM",
     "UNDISTRIBUTED MAJOR/MINOR TERM"},
    {"TOTAL NEGATION",
     "TOTAL NEGATION & UNDISTRIBUTED MIDDLE TERM",
     "TOTAL NEGATION & UNDISTRIBUTED MAJOR TERM",
     "TOTAL NEGATION & UNDISTRIBUTED MINOR TERM",
     "TOTAL NEGATION & UNDISTRIBUTED MAJOR/MINOR TERM"},
    {"UNBALANCED NEGATION",
     "UNBALANCED NEGATION & UNDISTRIBUTED MIDDLE TERM",
     "UNBALANCED NEGATION & UNDISTRIBUTED MAJOR TERM",
     "UNBALANCED NEGATION & UNDISTRIBUTED MINOR TERM",
     "UNBALANCED NEGATION & UNDISTRIBUTED MAJOR/MINOR TERM"},
  }},
  {{
    {"EXISTENTIAL FALLACY",
     "UNDISTRIBUTED MIDDLE TERM & EXISTENTIAL FALLACY",
     "UNDISTRIBUTED MAJOR TERM & EXISTENTIAL FALLACY",
     "UNDISTRIBUTED MINOR TERM & EXISTENTIAL FALLACY",
     "UNDISTRIBUTED MAJOR/MINOR TERM & EXISTENTIAL FALLACY"},
    {"TOTAL NEGATION & EXISTENTIAL FALLACY",
     "TOTAL NEGATION & UNDISTRIBUTED MIDDLE TERM & EXISTENTIAL FALLACY",
     "TOTAL NEGATION & UNDISTRIBUTED MAJOR TERM & EXISTENTIAL FALLACY",
     "TOTAL NEGATION & UNDISTRIBUTED MINOR TERM & EXISTENTIAL FALLACY",
     "TOTAL NEGATION & UNDISTRIBUTED MAJOR/MINOR TERM & EXISTENTIAL FALLACY"},
    {"UNBALANCED NEGATION & EXISTENTIAL FALLACY",
     "UNBALANCED NEGATION & UNDISTRIBUTED MIDDLE TERM & EXISTENTIAL FALLACY",
     "UNBALANCED NEGATION & UNDISTRIBUTED MAJOR TERM & EXISTENTIAL FALLACY",
     "UNBALANCED NEGATION & UNDISTRIBUTED MINOR TERM & EXISTENTIAL FALLACY",
     "UNBALANCED NEGATION & UNDISTRIBUTED MAJOR/MINOR TERM & EXISTENTIAL FALLACY"},
  }},
}};
// clang-format on

constexpr std::string_view fallacyText(ExistentialFault existential, NegationFault negation,
                                       DistributionFault distribution) {
  return fallacyTexts[static_cast<std::size_t>(existential)][static_cast<std::size_t>(negation)]
                     [static_cast<std::size_t>(distribution)];
}

constexpr std::string_view Joiner = " & ";

// Whether `text` is `first`, " & " and `second`, or the one of them that is not empty.
constexpr bool joins(std::string_view text, std::string_view first, std::string_view second) {
  if (first.empty()) return text == second;
  if (second.empty()) return text == first;
  const std::size_t secondAt = first.size() + Joiner.size();
  return text.size() == secondAt + second.size() && text.substr(0, first.size()) == first &&
         text.substr(first.size(), Joiner.size()) == Joiner && text.substr(secondAt) == second;
}

constexpr bool joinedTextsJoinTheirParts() {
  const FallacyTextGrid& plain = fallacyTexts[0];
  for (std::size_t row = 0; row < plain.size(); ++row) {
    for (std::size_t column = 0; column < plain[row].size(); ++column) {
      if ((row > 0 || column > 0) && !joins(plain[row][column], plain[row][0], plain[0][column])) {
        return false;
      }
      if (!joins(fallacyTexts[1][row][column], plain[row][column], ExistentialFallacy)) {
        return false;
      }
    }
  }
  return true;
}
static_assert(joinedTextsJoinTheirParts(), "a joined text is its parts around \" & \"");

struct FallacyCount {
  std::string_view text;
  int records = 0;
};

// The number of forms with each fallacy text under the traditional reading, the empty text
// of a valid form first.
// clang-format off
constexpr std::array<FallacyCount, 15> fallacyTable = {{
  {"",                                                     24},
  {"TOTAL NEGATION",                                       45},
  {"UNBALANCED NEGATION",                                  39},
  {"UNDISTRIBUTED MIDDLE TERM",                            30},
  {"UNDISTRIBUTED MAJOR TERM",                             22},
  {"UNDISTRIBUTED MINOR TERM",                             14},
  {"UNDISTRIBUTED MAJOR/MINOR TERM",                        6},
  {"UNBALANCED NEGATION & UNDISTRIBUTED MIDDLE TERM",      30},
  {"UNBALANCED NEGATION & UNDISTRIBUTED MAJOR TERM",        7},
  {"UNBALANCED NEGATION & UNDISTRIBUTED MINOR TERM",       15},
  {"UNBALANCED NEGATION & UNDISTRIBUTED MAJOR/MINOR TERM",  5},
  {"TOTAL NEGATION & UNDISTRIBUTED MIDDLE TERM",            4},
  {"TOTAL NEGATION & UNDISTRIBUTED MAJOR TERM",             7},
  {"TOTAL NEGATION & UNDISTRIBUTED MINOR TERM",             7},
  {"TOTAL NEGATION & UNDISTRIBUTED MAJOR/MINOR TERM",       1},
}};
// clang-format on
static_assert(fallacyTable.size() == NegationFaultCount * DistributionFaultCount);

// The same under the Boolean reading: the 32 forms with two universal premises and a
// particular conclusion move to the texts with the existential fallacy, 9 of them from the
// empty text.
// clang-format off
constexpr std::array<FallacyCount, 22> booleanFallacyTable = {{
  {"",                                                                         15},
  {"TOTAL NEGATION",                                                           37},
  {"UNBALANCED NEGATION",                                                      30},
  {"UNDISTRIBUTED MIDDLE TERM",                                                29},
  {"UNDISTRIBUTED MAJOR TERM",                                                 20},
  {"UNDISTRIBUTED MINOR TERM",                                                 14},
  {"UNDISTRIBUTED MAJOR/MINOR TERM",                                            6},
  {"UNBALANCED NEGATION & UNDISTRIBUTED MIDDLE TERM",                          29},
  {"UNBALANCED NEGATION & UNDISTRIBUTED MAJOR TERM",                            5},
  {"UNBALANCED NEGATION & UNDISTRIBUTED MINOR TERM",                           15},
  {"UNBALANCED NEGATION & UNDISTRIBUTED MAJOR/MINOR TERM",                      5},
  {"TOTAL NEGATION & UNDISTRIBUTED MIDDLE TERM",                                4},
  {"TOTAL NEGATION & UNDISTRIBUTED MAJOR TERM",                                 7},
  {"TOTAL NEGATION & UNDISTRIBUTED MINOR TERM",                                 7},
  {"TOTAL NEGATION & UNDISTRIBUTED MAJOR/MINOR TERM",                           1},
  {"EXISTENTIAL FALLACY",                                                       9},
  {"TOTAL NEGATION & EXISTENTIAL FALLACY",                                      8},
  {"UNBALANCED NEGATION & EXISTENTIAL FALLACY",                                 9},
  {"UNDISTRIBUTED MIDDLE TERM & EXISTENTIAL FALLACY",                           1},
  {"UNDISTRIBUTED MAJOR TERM & EXISTENTIAL FALLACY",                            2},
  {"UNBALANCED NEGATION & UNDISTRIBUTED MIDDLE TERM & EXISTENTIAL FALLACY",     1},
  {"UNBALANCED NEGATION & UNDISTRIBUTED MAJOR TERM & EXISTENTIAL FALLACY",      2},
}};
// clang-format on

// [SECTION] The rules

struct Mood {
  PropositionType major = PropositionType::A;
  PropositionType minor = PropositionType::A;
  PropositionType conclusion = PropositionType::A;
};

constexpr NegationFault negationFault(const Mood& mood) {
  const int negativePremises =
      (factsOf(mood.major).negative ? 1 : 0) + (factsOf(mood.minor).negative ? 1 : 0);
  if (negativePremises == 2) return NegationFault::Total;
  const bool negativeConclusion = factsOf(mood.conclusion).negative;
  if ((negativePremises == 1 && !negativeConclusion) ||
      (negativePremises == 0 && negativeConclusion)) {
    return NegationFault::Unbalanced;
  }
  return NegationFault::None;
}

constexpr DistributionFault distributionFault(const Mood& mood, const FigureLayout& layout) {
  const TypeFacts& major = factsOf(mood.major);
  const TypeFacts& minor = factsOf(mood.minor);
  const TypeFacts& conclusion = factsOf(mood.conclusion);
  // A term is distributed in a premise when the premise's type distributes the place where
  // the term stands. The middle term's place is given by the figure; the other term of each
  // premise takes the remaining place.
  const bool middleInMajor =
      layout.middleIsMajorSubject ? major.distributesSubject : major.distributesPredicate;
  const bool middleInMinor =
      layout.middleIsMinorSubject ? minor.distributesSubject : minor.distributesPredicate;
  if (!middleInMajor && !middleInMinor) return DistributionFault::Middle;

  const bool majorTermInPremise =
      layout.middleIsMajorSubject ? major.distributesPredicate : major.distributesSubject;
  const bool minorTermInPremise =
      layout.middleIsMinorSubject ? minor.distributesPredicate : minor.distributesSubject;
  // The conclusion is always S–P.
  const bool majorFault = conclusion.distributesPredicate && !majorTermInPremise;
  const bool minorFault = conclusion.distributesSubject && !minorTermInPremise;
  if (majorFault && minorFault) return DistributionFault::MajorMinor;
  if (majorFault) return DistributionFault::Major;
  if (minorFault) return DistributionFault::Minor;
  return DistributionFault::None;
}

// Under the Boolean reading a universal premise does not say that its subject names anything,
// so two universal premises cannot give a particular conclusion, which says that something
// exists.
constexpr ExistentialFault existentialFault(const Mood& mood, Reading reading) {
  const bool claimsExistence = !factsOf(mood.conclusion).universal;
  const bool premisesUniversal = factsOf(mood.major).universal && factsOf(mood.minor).universal;
  if (reading == Reading::Boolean && claimsExistence && premisesUniversal) {
    return ExistentialFault::Existential;
  }
  return ExistentialFault::None;
}

// [SECTION] The built-in records

constexpr int NameLength = 5;

using NameCharacters = std::array<char, CatalogueSize * NameLength>;

// The names "AAA-1" to "OOO-4", five characters each, in index order.
constexpr NameCharacters makeNameCharacters() {
  NameCharacters characters = {};
  for (int index = 1; index <= CatalogueSize; ++index) {
    const int mood = (index - 1) / FigureCount;
    const int figure = (index - 1) % FigureCount + 1;
    char* name = characters.data() + (index - 1) * NameLength;
    name[0] = typeLetters[static_cast<std::size_t>(mood / 16)];
    name[1] = typeLetters[static_cast<std::size_t>(mood / 4 % 4)];
    name[2] = typeLetters[static_cast<std::size_t>(mood % 4)];
    name[3] = '-';
    name[4] = static_cast<char>('0' + figure);
  }
  return characters;
}

// The names as the compiler works them out, for its checks below.
constexpr NameCharacters checkedNameCharacters = makeNameCharacters();

// The names that the loaded records point at, worked out at start-up like the records
// themselves (stored, they would take 1.3 KB of the program).
NameCharacters startUpNameCharacters() {
  return makeNameCharacters();
}
const NameCharacters nameCharacters = startUpNameCharacters();

// Record `index` (1 to 256): mood number n and figure f give index 4(n − 1) + f, and the mood
// number is 16·X + 4·Y + Z + 1 for the type numbers of the major premise, minor premise and
// conclusion.
// Its name points into `names`, the names of all records; its fallacies are those of the
// reading.
constexpr SyllogismForm makeForm(int index, const NameCharacters& names, Reading reading) {
  const int mood = (index - 1) / FigureCount;
  const int figure = (index - 1) % FigureCount + 1;
  const Mood types = {static_cast<PropositionType>(mood / 16),
                      static_cast<PropositionType>(mood / 4 % 4),
                      static_cast<PropositionType>(mood % 4)};
  const FigureLayout& layout = figureLayouts[static_cast<std::size_t>(figure - 1)];

  const auto majorPositions =
      layout.middleIsMajorSubject ? majorCodeWithMiddleFirst : majorCodeWithMiddleSecond;
  const auto minorPositions =
      layout.middleIsMinorSubject ? minorCodeWithMiddleFirst : minorCodeWithMiddleSecond;

  const std::string_view fallacies = fallacyText(
      existentialFault(types, reading), negationFault(types), distributionFault(types, layout));

  SyllogismForm form;
  form.majorCode = codeText(majorPositions[static_cast<std::size_t>(types.major)]);
  form.minorCode = codeText(minorPositions[static_cast<std::size_t>(types.minor)]);
  form.conclusionKind = static_cast<float>(static_cast<int>(types.conclusion) + 1);
  form.fallacies = fallacies;
  form.formName = std::string_view(names.data() + (index - 1) * NameLength, NameLength);
  form.isValid = fallacies.empty() ? 1.0F : 0.0F;
  return form;
}

using Forms = std::array<SyllogismForm, CatalogueSize + 1>;

constexpr Forms makeForms(Reading reading) {
  Forms forms = {};
  for (int index = 1; index <= CatalogueSize; ++index) {
    forms[static_cast<std::size_t>(index)] = makeForm(index, checkedNameCharacters, reading);
  }
  return forms;
}

constexpr Forms builtInForms = makeForms(Reading::Traditional);
constexpr Forms booleanBuiltInForms = makeForms(Reading::Boolean);

// [SECTION] Checks made by the compiler

constexpr bool validIndicesAreKnown(const Forms& forms, std::span<const std::int16_t> valid) {
  std::size_t next = 0;
  for (int index = 1; index <= CatalogueSize; ++index) {
    if (forms[static_cast<std::size_t>(index)].isValid == 0.0F) continue;
    if (next == valid.size() || valid[next] != index) return false;
    ++next;
  }
  return next == valid.size();
}
static_assert(validIndicesAreKnown(builtInForms, validForms(Reading::Traditional)),
              "the valid forms are those of validFormList, in index order");
static_assert(validIndicesAreKnown(booleanBuiltInForms, validForms(Reading::Boolean)),
              "the valid forms are those of booleanValidFormList, in index order");

constexpr int countWithFallacies(const Forms& forms, std::string_view text) {
  int count = 0;
  for (int index = 1; index <= CatalogueSize; ++index) {
    if (forms[static_cast<std::size_t>(index)].fallacies == text) ++count;
  }
  return count;
}

constexpr bool fallacyCountsAreKnown(const Forms& forms, std::span<const FallacyCount> table) {
  int total = 0;
  for (const FallacyCount& known : table) {
    if (countWithFallacies(forms, known.text) != known.records) return false;
    total += known.records;
  }
  return total == CatalogueSize;
}
static_assert(fallacyCountsAreKnown(builtInForms, fallacyTable),
              "each fallacy text names the known number of forms");
static_assert(fallacyCountsAreKnown(booleanBuiltInForms, booleanFallacyTable),
              "under the Boolean reading too");

// The reading changes the fallacies and the validity of a record, nothing else.
constexpr bool readingsShareAllButFallacies() {
  for (std::size_t index = 0; index < builtInForms.size(); ++index) {
    const SyllogismForm& traditional = builtInForms[index];
    const SyllogismForm& boolean = booleanBuiltInForms[index];
    if (traditional.majorCode != boolean.majorCode || traditional.minorCode != boolean.minorCode ||
        traditional.conclusionKind != boolean.conclusionKind ||
        traditional.formName != boolean.formName) {
      return false;
    }
  }
  return true;
}
static_assert(readingsShareAllButFallacies());

static_assert(builtInForms[1].formName == "AAA-1" && builtInForms[1].majorCode == "a" &&
              builtInForms[1].minorCode == "j" && builtInForms[1].conclusionKind == 1.0F);
static_assert(builtInForms[256].formName == "OOO-4" &&
              builtInForms[256].fallacies == "TOTAL NEGATION & UNDISTRIBUTED MAJOR TERM");
static_assert(booleanBuiltInForms[9].formName == "AAI-1" &&
              booleanBuiltInForms[9].fallacies == ExistentialFallacy);
static_assert(builtInForms[0].formName.empty() && builtInForms[0].isValid == 0.0F,
              "record 0 stays empty");

}  // namespace

const SyllogismForm& Catalogue::operator[](int index) const {
  assert(index >= 1 && index <= CatalogueSize && "catalogue index out of range");
  return records_[static_cast<std::size_t>(index)];
}

// The records are worked out again here from the rules rather than copied from builtInForms:
// the rules take far less room in the program than the table of their 256 results, and the
// compiler has checked above that both give the same records.
void loadCatalogue(Catalogue& catalogue, Reading reading) {
  for (int index = 1; index <= CatalogueSize; ++index) {
    catalogue.records_[static_cast<std::size_t>(index)] = makeForm(index, nameCharacters, reading);
  }
  catalogue.loaded_ = true;
  catalogue.reading_ = reading;
}

}  // namespace syllogrid
