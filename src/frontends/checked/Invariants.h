// The rules that TutorState obeys whenever the tutor polls the keyboard, in one checking
// function. Tests and fuzzers call it between keys; the tutor itself never does, so nothing
// here changes what the program does.
//
// The rules are those of the entry and the score: the enumerations hold named values, the
// entry's state agrees with its premise count, its kinds and its texts, and the score counts
// are in order and zero whenever the mode is Free. The review borrows attemptCount as its
// diagram counter while the mode is Guided, so that case needs no rule of its own.
#pragma once

#include <optional>
#include <string>

#include "state/TutorState.h"

namespace syllogrid {

// The first broken rule of `state`, as a sentence naming it and the values that break it, or
// nothing when every rule holds.
std::optional<std::string> brokenInvariant(const TutorState& state);

}  // namespace syllogrid
