// The sixteen premise letters, A to P, and what each one does under the entry rules: its
// menu mnemonic, its premise text, its side, the universal kind it sets, the entry states in
// which it is taken, the state it leaves and the diagram routine that draws it. A to H relate
// M and P (the major premise); I to P relate M and S (the minor premise).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "diagram/Marks.h"
#include "diagram/Shading.h"
#include "state/TutorState.h"

namespace syllogrid {

enum class Side { Major, Minor };

// A set of entry states, as the "accepted in" column gives them.
class EntryStateSet {
 public:
  constexpr EntryStateSet(std::initializer_list<EntryState> states) {
    for (EntryState state : states) bits_ = static_cast<std::uint8_t>(bits_ | bitOf(state));
  }
  constexpr bool contains(EntryState state) const { return (bits_ & bitOf(state)) != 0; }
  friend constexpr bool operator==(const EntryStateSet&, const EntryStateSet&) = default;

 private:
  static constexpr std::uint8_t bitOf(EntryState state) {
    return static_cast<std::uint8_t>(1U << static_cast<unsigned>(state));
  }
  std::uint8_t bits_ = 0;
};

// The kind column of a particular premise: it leaves universalKind as it was.
constexpr std::optional<UniversalKind> Unchanged = std::nullopt;

// A premise letter, "A" to "P"; its lower-case form is taken as well.
using PremiseCode = char;

struct PremiseRow {
  PremiseCode code = ' ';
  std::string_view mnemonic;
  std::string_view text;
  Side side = Side::Major;
  std::optional<UniversalKind> kindSet;
  EntryStateSet acceptedIn = {};
  EntryState leaves = EntryState::Empty;
  DiagramRoutine routine = nullptr;
};

// clang-format off
constexpr std::array<PremiseRow, 16> PremiseTable = {{
  {'A', "A=MaP", " All M are P",     Side::Major, UniversalKind::MajorAffirmative, {EntryState::Empty, EntryState::MinorUniversal},                              EntryState::MajorUniversal,  shadeMNotP},
  {'B', "B=PaM", " All P are M",     Side::Major, UniversalKind::MajorAffirmative, {EntryState::Empty, EntryState::MinorUniversal},                              EntryState::MajorUniversal,  shadePNotM},
  {'C', "C=MiP", "Some M are P",     Side::Major, Unchanged,                       {EntryState::Empty, EntryState::MinorUniversal, EntryState::MinorParticular}, EntryState::MajorParticular, markSomeMP},
  {'D', "D=PiM", "Some P are M",     Side::Major, Unchanged,                       {EntryState::Empty, EntryState::MinorUniversal, EntryState::MinorParticular}, EntryState::MajorParticular, markSomeMP},
  {'E', "E=MeP", "  No M are P",     Side::Major, UniversalKind::MajorNegative,    {EntryState::Empty, EntryState::MinorUniversal},                              EntryState::MajorUniversal,  shadeMAndP},
  {'F', "F=PeM", "  No P are M",     Side::Major, UniversalKind::MajorNegative,    {EntryState::Empty, EntryState::MinorUniversal},                              EntryState::MajorUniversal,  shadeMAndP},
  {'G', "G=MoP", "Some M are not P", Side::Major, Unchanged,                       {EntryState::Empty, EntryState::MinorUniversal, EntryState::MinorParticular}, EntryState::MajorParticular, markSomeMNotP},
  {'H', "H=PoM", "Some P are not M", Side::Major, Unchanged,                       {EntryState::Empty, EntryState::MinorUniversal, EntryState::MinorParticular}, EntryState::MajorParticular, markSomePNotM},
  {'I', "I=MaS", " All M are S",     Side::Minor, UniversalKind::MinorAffirmative, {EntryState::Empty, EntryState::MajorUniversal},                              EntryState::MinorUniversal,  shadeMNotS},
  {'J', "J=SaM", " All S are M",     Side::Minor, UniversalKind::MinorAffirmative, {EntryState::Empty, EntryState::MajorUniversal},                              EntryState::MinorUniversal,  shadeSNotM},
  {'K', "K=MiS", "Some M are S",     Side::Minor, Unchanged,                       {EntryState::Empty, EntryState::MajorUniversal, EntryState::MajorParticular}, EntryState::MinorParticular, markSomeMS},
  {'L', "L=SiM", "Some S are M",     Side::Minor, Unchanged,                       {EntryState::Empty, EntryState::MajorUniversal, EntryState::MajorParticular}, EntryState::MinorParticular, markSomeMS},
  {'M', "M=MeS", "  No M are S",     Side::Minor, UniversalKind::MinorNegative,    {EntryState::Empty, EntryState::MajorUniversal},                              EntryState::MinorUniversal,  shadeMAndS},
  {'N', "N=SeM", "  No S are M",     Side::Minor, UniversalKind::MinorNegative,    {EntryState::Empty, EntryState::MajorUniversal},                              EntryState::MinorUniversal,  shadeMAndS},
  {'O', "O=MoS", "Some M are not S", Side::Minor, Unchanged,                       {EntryState::Empty, EntryState::MajorUniversal, EntryState::MajorParticular}, EntryState::MinorParticular, markSomeMNotS},
  {'P', "P=SoM", "Some S are not M", Side::Minor, Unchanged,                       {EntryState::Empty, EntryState::MajorUniversal, EntryState::MajorParticular}, EntryState::MinorParticular, markSomeSNotM},
}};
// clang-format on

// [SECTION] What the compiler checks of the table

namespace premise_table_checks {

constexpr bool isUniversal(const PremiseRow& row) {
  return row.kindSet.has_value();
}

// The state that a premise of this side and quantity leaves.
constexpr EntryState stateLeftBy(Side side, bool universal) {
  if (side == Side::Major)
    return universal ? EntryState::MajorUniversal : EntryState::MajorParticular;
  return universal ? EntryState::MinorUniversal : EntryState::MinorParticular;
}

constexpr Side otherSide(Side side) {
  return side == Side::Major ? Side::Minor : Side::Major;
}

// A universal premise is taken in Empty and in the state left by a universal premise of the
// other side; a particular premise also in the state left by a particular premise of the other
// side. The state a premise leaves names its side and quantity.
constexpr bool followsEntryRule(const PremiseRow& row) {
  const bool universal = isUniversal(row);
  const EntryStateSet expected =
      universal ? EntryStateSet{EntryState::Empty, stateLeftBy(otherSide(row.side), true)}
                : EntryStateSet{EntryState::Empty, stateLeftBy(otherSide(row.side), true),
                                stateLeftBy(otherSide(row.side), false)};
  return row.acceptedIn == expected && row.leaves == stateLeftBy(row.side, universal);
}

constexpr bool tableIsWellFormed() {
  for (std::size_t i = 0; i < PremiseTable.size(); ++i) {
    const PremiseRow& row = PremiseTable[i];
    const PremiseCode code = static_cast<PremiseCode>('A' + i);
    if (row.code != code) return false;
    if (row.side != (i < 8 ? Side::Major : Side::Minor)) return false;
    if (row.mnemonic.size() != 5 || row.mnemonic[0] != code || row.mnemonic[1] != '=') return false;
    // Universal texts are padded to twelve characters so that every first term stands in the
    // same column; particular texts begin with "Some".
    const bool universal = isUniversal(row);
    if (universal && row.text.size() != 12) return false;
    if (!universal && row.text.substr(0, 5) != "Some ") return false;
    // The text names the mnemonic's subject term first and its predicate term last.
    if (row.text[5] != row.mnemonic[2] || row.text.back() != row.mnemonic[4]) return false;
    if (!followsEntryRule(row)) return false;
  }
  return true;
}

}  // namespace premise_table_checks

static_assert(PremiseTable.size() == 16);
static_assert(premise_table_checks::tableIsWellFormed(),
              "the premise table follows the entry rules");

// The row of a key text that is exactly one premise letter, "A" to "P" or "a" to "p"; nothing
// for any other text, two-character texts included.
constexpr const PremiseRow* findPremise(std::string_view keyText) {
  if (keyText.size() != 1) return nullptr;
  char c = keyText[0];
  if (c >= 'a' && c <= 'p') c = static_cast<char>(c - 'a' + 'A');
  if (c < 'A' || c > 'P') return nullptr;
  return &PremiseTable[static_cast<std::size_t>(c - 'A')];
}

}  // namespace syllogrid
