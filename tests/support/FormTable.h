// The fallacies and validity of all 256 forms under both readings, as a test expects them:
// a table of fallacy keys by mood and figure, written out by hand for the traditional reading, and
// for the Boolean reading the rule that a particular conclusion drawn from two universal premises
// adds the existential fallacy, worked out here from the mood's letters.
#pragma once

#include <map>
#include <string>

#include "state/Reading.h"

namespace syllogrid::testing {

// The fallacies of every form, as a grid: one row per mood in mood order, one key per figure.
struct MoodRow {
  // Three letters: the two premises in order, then the conclusion. expectedForm finds a row by
  // position and not by this text, so rows must stay in A, E, I, O order with the last letter
  // changing fastest. The size check below the grid counts 64 rows but would not notice two of
  // them swapped.
  const char* mood;
  // Figure f is at keys[f - 1], under the traditional reading only. Each key must match an entry
  // of textOfKey letter for letter, including the order around "+" and "/". A row written with
  // fewer than four keys would still compile and leave a null pointer here.
  const char* keys[4];
};

// clang-format off
inline constexpr MoodRow keyGrid[] = {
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

// Spells out each grid key as the full text a test compares. The negation fault comes first, then
// the distribution fault, joined by " & ". "valid" maps to the empty string, which expectedForm
// relies on to recognise a form without fallacies. The existential fallacy has no key because it
// depends on the reading and is appended later.
inline const std::map<std::string, std::string> textOfKey = {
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

// What a test compares for one form: a name such as "AAE-3", the joined fallacy text, and a
// validity flag that expectedForm derives from that text, so the two cannot disagree there.
struct ExpectedForm {
  std::string name;
  std::string fallacies;
  bool valid = false;
};

// Whether a mood (three letters) draws a particular conclusion from two universal premises.
inline bool concludesExistenceFromUniversals(const std::string& mood) {
  const auto universal = [](char type) { return type == 'A' || type == 'E'; };
  // EAO gives true; AII fails on its second premise and AAA on its conclusion. The letters are
  // indexed unchecked, so the mood must have all three, in capitals.
  return universal(mood[0]) && universal(mood[1]) && (mood[2] == 'I' || mood[2] == 'O');
}

// The form at catalogue index 1 to 256 (mood n, figure f at 4(n - 1) + f) under a reading.
inline ExpectedForm expectedForm(int index, Reading reading) {
  // Four figures share a row, so the index is made zero-based before dividing. Index 7 gives 6 / 4
  // = row 1, AAE, and 6 % 4 + 1 = figure 3, hence "UN+MAJ/MIN"; index 256 gives row 63, figure 4.
  // The range is not checked: 0 or 257 would read outside the arrays.
  const MoodRow& row = keyGrid[(index - 1) / 4];
  const int figure = (index - 1) % 4 + 1;
  ExpectedForm form;
  form.name = std::string(row.mood) + "-" + std::to_string(figure);
  // at() throws on a key that textOfKey lacks, so a typing slip in the grid stops the test instead
  // of passing as a valid form.
  form.fallacies = textOfKey.at(row.keys[figure - 1]);
  // Under the Boolean reading AAI-1, otherwise valid, becomes "EXISTENTIAL FALLACY", while AAI-2
  // keeps its undistributed middle and gains the second fault after " & ". This takes the valid
  // forms from 24 to 15.
  if (reading == Reading::Boolean && concludesExistenceFromUniversals(row.mood)) {
    form.fallacies += form.fallacies.empty() ? "EXISTENTIAL FALLACY" : " & EXISTENTIAL FALLACY";
  }
  // Must follow the Boolean step, or AAI-1 would still count as valid under that reading.
  form.valid = form.fallacies.empty();
  return form;
}

}  // namespace syllogrid::testing
