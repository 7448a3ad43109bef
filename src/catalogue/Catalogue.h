// The catalogue of the 256 categorical syllogism forms that test mode asks about.
//
// Each form is one record: the premise codes of its major and minor premise, the kind of its
// conclusion, the text naming its fallacies, its name such as "AAA-1", and whether it is valid.
// The records are worked out from the rules of mood, figure, distribution and negation, and
// checked by the compiler; `loadCatalogue` works them out into a `Catalogue` once at start-up,
// under the reading the tutor runs with. The reading changes only the fallacies and the
// validity: under the Boolean reading a form with two universal premises and a particular
// conclusion also commits the existential fallacy. Choosing a form and judging answers are
// left to test mode.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "state/Reading.h"

namespace syllogrid {

constexpr int CatalogueSize = 256;

// The catalogue indices of the 24 forms valid under the traditional reading, in ascending
// order. Test mode draws a valid question from this list; the compiler checks it against the
// records.
// clang-format off
constexpr std::array<std::int16_t, 24> validFormList = {
    1,   9,  11,  12,  22,  24,  30,  32,
   41,  43,  62,  69,  70,  77,  78,  79,
   80, 109, 110, 111, 112, 139, 140, 207,
};
// clang-format on
static_assert(validFormList.size() == 24);

// The indices of the 15 forms valid under the Boolean reading, in ascending order: the
// traditional ones less the nine that need a term to name something.
// clang-format off
constexpr std::array<std::int16_t, 15> booleanValidFormList = {
    1,  22,  24,  41,  43,  62,  69,  70,
  109, 110, 111, 112, 139, 140, 207,
};
// clang-format on
static_assert(booleanValidFormList.size() == 15);

// The list of the forms valid under a reading.
constexpr std::span<const std::int16_t> validForms(Reading reading) {
  if (reading == Reading::Boolean) return booleanValidFormList;
  return validFormList;
}

// The fallacy part that the Boolean reading adds to a form with two universal premises and a
// particular conclusion.
constexpr std::string_view ExistentialFallacy = "EXISTENTIAL FALLACY";

// One syllogism form. The texts point into tables that live for the whole program. The two
// numeric fields are floats that always hold exact whole numbers.
struct SyllogismForm {
  std::string_view majorCode;   // premise code "a".."h" of the premise relating M and P
  std::string_view minorCode;   // premise code "i".."p" of the premise relating M and S
  float conclusionKind = 0.0F;  // 1 All S are P, 2 No S are P, 3 Some S are P, 4 Some S are not P
  std::string_view fallacies;   // "" for a valid form
  std::string_view formName;    // the mood, a hyphen and the figure, e.g. "AAA-1"
  float isValid = 0.0F;         // 1 for a valid form, 0 for an invalid one
};

class Catalogue {
 public:
  // The record at `index`, 1 to 256. Record 0 exists but stays empty.
  const SyllogismForm& operator[](int index) const;

  // Whether `loadCatalogue` has filled the records.
  bool loaded() const { return loaded_; }

  // The reading whose fallacies and validity the records hold.
  Reading reading() const { return reading_; }

 private:
  friend void loadCatalogue(Catalogue& catalogue, Reading reading);

  std::array<SyllogismForm, CatalogueSize + 1> records_ = {};
  bool loaded_ = false;
  Reading reading_ = Reading::Traditional;
};

// Fills records 1 to 256 with the built-in forms, their fallacies and validity those of the
// reading. Loading again gives the same records.
void loadCatalogue(Catalogue& catalogue, Reading reading = Reading::Traditional);

}  // namespace syllogrid
