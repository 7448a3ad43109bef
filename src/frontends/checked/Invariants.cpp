// The rules of TutorState, checked in order: ranges first, so that the later rules may name
// enumerators, then the entry, then the score.
#include "frontends/checked/Invariants.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "cli/QuotedInput.h"
#include "entry/PremiseTable.h"

namespace syllogrid {

namespace {

// [SECTION] Names and texts

template <typename Enum>
int valueOf(Enum value) {
  return static_cast<int>(value);
}

// nameOf indexes these names by enumerator value, so their order must follow that of the enum.
constexpr std::array<std::string_view, 6> EntryStateNames = {
    "Empty", "MajorUniversal", "MinorUniversal", "MajorParticular", "MinorParticular", "Complete"};
constexpr std::array<std::string_view, 5> UniversalKindNames = {
    "None", "MajorAffirmative", "MajorNegative", "MinorAffirmative", "MinorNegative"};

// The index is not checked here: brokenRange must have passed the state before any name is asked
// for.
std::string nameOf(EntryState state) {
  return std::string(EntryStateNames[static_cast<std::size_t>(valueOf(state))]);
}

std::string nameOf(UniversalKind kind) {
  return std::string(UniversalKindNames[static_cast<std::size_t>(valueOf(kind))]);
}

// The premise of one side as its text tells it: whether the text is one of that side's
// premises in the premise table, and the universal kind it sets.
struct SidePremise {
  // Needed beside kind, because a particular premise and an unknown text both have kind None.
  bool known = false;
  UniversalKind kind = UniversalKind::None;
};

// The text must match a table row exactly, padding spaces included, and on the given side. " All M
// are P" gives known and MajorAffirmative for Side::Major, but an unknown premise for Side::Minor.
SidePremise premiseOf(const std::string& text, Side side) {
  for (const PremiseRow& row : PremiseTable) {
    if (row.side == side && text == row.text) {
      return {true, row.kindSet.value_or(UniversalKind::None)};
    }
  }
  return {};
}

// Both bounds belong to the range.
bool inRange(int value, int low, int high) {
  return value >= low && value <= high;
}

// [SECTION] Ranges

std::optional<std::string> brokenRange(const TutorState& state) {
  if (!inRange(valueOf(state.entryState), 0, 5)) {
    return "entryState is " + std::to_string(valueOf(state.entryState)) + ", outside 0 to 5";
  }
  if (!inRange(state.premiseCount, 0, 2)) {
    return "premiseCount is " + std::to_string(state.premiseCount) + ", outside 0 to 2";
  }
  if (!inRange(valueOf(state.universalKind), 0, 4)) {
    return "universalKind is " + std::to_string(valueOf(state.universalKind)) + ", outside 0 to 4";
  }
  for (std::size_t i = 0; i < state.recordedKinds.size(); ++i) {
    if (!inRange(valueOf(state.recordedKinds[i]), 0, 4)) {
      // The message counts positions from 1, so index 0 is reported as position 1.
      return "recordedKinds at position " + std::to_string(i + 1) + " is " +
             std::to_string(valueOf(state.recordedKinds[i])) + ", outside 0 to 4";
    }
  }
  if (!inRange(valueOf(state.tutorMode), 0, 2)) {
    return "tutorMode is " + std::to_string(valueOf(state.tutorMode)) + ", outside 0 to 2";
  }
  if (!inRange(state.currentForm, 0, 256)) {
    return "currentForm is " + std::to_string(state.currentForm) + ", outside 0 to 256";
  }
  if (!inRange(state.firstCode, 0, 16) || !inRange(state.secondCode, 0, 16)) {
    return "the review's codes are " + std::to_string(state.firstCode) + " and " +
           std::to_string(state.secondCode) + ", outside 0 to 16";
  }
  return std::nullopt;
}

// [SECTION] Keys

std::optional<std::string> brokenKeyText(const TutorState& state) {
  const std::string& key = state.keyText;
  // An empty text is accepted too, as it is what an empty poll leaves.
  if (key.size() <= 1) return std::nullopt;
  // Two characters pass only when the first is code 0, so "AB" is reported. Longer texts are
  // reported whatever they begin with.
  if (key.size() == 2 && key[0] == '\0') return std::nullopt;
  return "keyText holds " + std::to_string(key.size()) +
         " characters, not a key: one character, or code 0 and a scan code";
}

// [SECTION] Entry

int premisesIn(EntryState state) {
  // The four states with one premise break out of the switch and reach the final return. A value
  // outside the enum would get there too, which is why the range check has to run earlier.
  switch (state) {
    case EntryState::Empty:
      return 0;
    case EntryState::Complete:
      return 2;
    case EntryState::MajorUniversal:
    case EntryState::MinorUniversal:
    case EntryState::MajorParticular:
    case EntryState::MinorParticular:
      break;
  }
  return 1;
}

std::string kindsText(const TutorState& state) {
  return "universalKind " + nameOf(state.universalKind) + ", recordedKinds " +
         nameOf(state.recordedKinds[0]) + " and " + nameOf(state.recordedKinds[1]);
}

// The kinds that an entry must hold: the latest universal kind and the two recorded ones.
struct Kinds {
  UniversalKind latest = UniversalKind::None;
  UniversalKind first = UniversalKind::None;
  UniversalKind second = UniversalKind::None;
};

// Compares all three kinds at once and, on a mismatch, puts both the held and the expected kinds
// in the message. It names entryState as well, so it too relies on the ranges having been checked.
std::optional<std::string> brokenKinds(const TutorState& state, const Kinds& expected) {
  if (state.universalKind == expected.latest && state.recordedKinds[0] == expected.first &&
      state.recordedKinds[1] == expected.second) {
    return std::nullopt;
  }
  return "entryState " + nameOf(state.entryState) + " holds " + kindsText(state) +
         "; its premises call for universalKind " + nameOf(expected.latest) + ", recordedKinds " +
         nameOf(expected.first) + " and " + nameOf(expected.second);
}

// The kinds of a complete entry follow from its two texts: a universal premise always comes
// first, so with one universal premise both positions record it, and with two the second
// one entered is the latest.
std::optional<std::string> brokenCompleteKinds(const TutorState& state, UniversalKind major,
                                               UniversalKind minor) {
  if (major == UniversalKind::None || minor == UniversalKind::None) {
    // If both premises are particular, this is None as well, and all three kinds must be None. For
    // E followed by K it is MajorNegative, expected in all three places.
    const UniversalKind only = major == UniversalKind::None ? minor : major;
    return brokenKinds(state, {only, only, only});
  }
  // The texts do not tell which universal premise was entered first, so either order is accepted.
  // For A followed by M, recordedKinds[0] is MajorAffirmative and universalKind is MinorNegative,
  // which makes majorFirst true.
  const bool majorFirst = state.recordedKinds[0] == major && state.universalKind == minor;
  const bool minorFirst = state.recordedKinds[0] == minor && state.universalKind == major;
  // In both orders the second position was recorded from the latest universalKind, so the two must
  // agree.
  if ((majorFirst || minorFirst) && state.recordedKinds[1] == state.universalKind) {
    return std::nullopt;
  }
  return "a complete entry of two universal premises (" + nameOf(major) + ", " + nameOf(minor) +
         ") holds " + kindsText(state) + "; it must record the first entered, then the second";
}

// Each check relies on the ones before it: first the count, then whether the texts are known, then
// whether the state has the texts it needs, then their quantity, and last the kinds derived from
// them.
std::optional<std::string> brokenEntry(const TutorState& state) {
  const EntryState entry = state.entryState;
  if (premisesIn(entry) != state.premiseCount) {
    return "entryState " + nameOf(entry) + " holds " + std::to_string(premisesIn(entry)) +
           " premises, but premiseCount is " + std::to_string(state.premiseCount);
  }

  const SidePremise major = premiseOf(state.majorPremiseText, Side::Major);
  const SidePremise minor = premiseOf(state.minorPremiseText, Side::Minor);
  // An empty text passes here, since it is a fault only in a state that needs that side; the
  // needsMajor test below catches it.
  if (!major.known && !state.majorPremiseText.empty()) {
    return "majorPremiseText " + quotedInput(state.majorPremiseText) + " is no major premise";
  }
  if (!minor.known && !state.minorPremiseText.empty()) {
    return "minorPremiseText " + quotedInput(state.minorPremiseText) + " is no minor premise";
  }

  // Each state with a premise of a side needs that side's text, of the right quantity.
  const bool needsMajor = entry == EntryState::MajorUniversal ||
                          entry == EntryState::MajorParticular || entry == EntryState::Complete;
  // A text on a side that the state does not need is not reported as long as it is in the table.
  // In MajorUniversal, for example, minorPremiseText may hold "Some M are S".
  const bool needsMinor = entry == EntryState::MinorUniversal ||
                          entry == EntryState::MinorParticular || entry == EntryState::Complete;
  if (needsMajor && !major.known) return "entryState " + nameOf(entry) + " has no major premise";
  if (needsMinor && !minor.known) return "entryState " + nameOf(entry) + " has no minor premise";
  // None stands for particular here. That reading holds for a needed side, whose text is known to
  // be in the table by this point.
  const bool universalMajor = major.kind != UniversalKind::None;
  const bool universalMinor = minor.kind != UniversalKind::None;
  // Only the states with one premise name its quantity; Complete takes a premise of either.
  if ((entry == EntryState::MajorUniversal && !universalMajor) ||
      (entry == EntryState::MajorParticular && universalMajor)) {
    return "entryState " + nameOf(entry) + " holds the major premise " +
           quotedInput(state.majorPremiseText);
  }
  if ((entry == EntryState::MinorUniversal && !universalMinor) ||
      (entry == EntryState::MinorParticular && universalMinor)) {
    return "entryState " + nameOf(entry) + " holds the minor premise " +
           quotedInput(state.minorPremiseText);
  }

  switch (entry) {
    case EntryState::Empty:
    case EntryState::MajorParticular:
    case EntryState::MinorParticular:
      // With one particular premise entered, no universal one came before it, so all three kinds
      // must still be None, as in an empty entry.
      return brokenKinds(state, {});
    case EntryState::MajorUniversal:
      // The only premise was recorded at the first position, and the second stays None until
      // another is entered.
      return brokenKinds(state, {major.kind, major.kind, UniversalKind::None});
    case EntryState::MinorUniversal:
      return brokenKinds(state, {minor.kind, minor.kind, UniversalKind::None});
    case EntryState::Complete:
      // A complete entry does not tell which side came first, so its kinds need a check of their
      // own.
      return brokenCompleteKinds(state, major.kind, minor.kind);
  }
  // Every enumerator returns inside the switch, so only a value outside the enum would reach this
  // line.
  return std::nullopt;
}

// [SECTION] Score

std::optional<std::string> brokenScore(const TutorState& state) {
  const std::int32_t correct = state.correctCount;
  const std::int32_t attempts = state.attemptCount;
  if (correct < 0 || attempts < 0) {
    return "the score is negative: " + std::to_string(correct) + " correct out of " +
           std::to_string(attempts);
  }
  // Equal counts are allowed: they mean that every attempt was correct.
  if (correct > attempts) {
    return "correctCount " + std::to_string(correct) + " is more than attemptCount " +
           std::to_string(attempts);
  }
  // Free mode goes with a score of zero. The StartOver command in handleKey clears both counts
  // along with setting the mode, and code that returns to Free without doing so would be reported
  // here.
  if (state.tutorMode == TutorMode::Free && (correct != 0 || attempts != 0)) {
    return "the mode is Free but the score is " + std::to_string(correct) + " correct out of " +
           std::to_string(attempts);
  }
  return std::nullopt;
}

}  // namespace

// Returns the text of the first broken rule, or nothing when all hold, so one fault can hide
// others. brokenRange must stay first, because brokenEntry looks up enumerator names by value
// without checking the index.
std::optional<std::string> brokenInvariant(const TutorState& state) {
  if (auto broken = brokenRange(state)) return broken;
  if (auto broken = brokenKeyText(state)) return broken;
  if (auto broken = brokenEntry(state)) return broken;
  return brokenScore(state);
}

}  // namespace syllogrid
