// The one record of program-wide state. Every operation of the tutor reads and changes it in
// place; nothing in it outlives the program.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace syllogrid {

enum class TutorMode : std::int16_t {
  Free = 0,
  Guided = 1,
  ReviewStopRequested = 2,
};

enum class EntryState : std::int16_t {
  Empty = 0,
  MajorUniversal = 1,
  MinorUniversal = 2,
  MajorParticular = 3,
  MinorParticular = 4,
  Complete = 5,
};

enum class UniversalKind : std::int16_t {
  None = 0,
  MajorAffirmative = 1,
  MajorNegative = 2,
  MinorAffirmative = 3,
  MinorNegative = 4,
};

// The kinds recorded at premise positions 1 and 2 of an entry, held at indices 0 and 1.
using RecordedKinds = std::array<UniversalKind, 2>;

struct TutorState {
  // The key text last read or fed in: "", one character, or code 0 and a scan code.
  std::string keyText;
  EntryState entryState = EntryState::Empty;
  std::int16_t premiseCount = 0;
  UniversalKind universalKind = UniversalKind::None;
  RecordedKinds recordedKinds = {UniversalKind::None, UniversalKind::None};
  std::string majorPremiseText;
  std::string minorPremiseText;
  TutorMode tutorMode = TutorMode::Free;
  // The score of a test series. These two are wider than the other integers so that a long
  // series still shows a true score.
  std::int32_t correctCount = 0;
  std::int32_t attemptCount = 0;
  // The review's walk position: the codes (1 = "A" … 16 = "P") of the pair being shown.
  std::int16_t firstCode = 0;
  std::int16_t secondCode = 0;
  // Catalogue index (1–256) of the current test question; 0 before the first.
  std::int16_t currentForm = 0;
  std::string titleText;
  std::string releaseText;

  friend bool operator==(const TutorState&, const TutorState&) = default;
};

}  // namespace syllogrid
