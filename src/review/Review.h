// Review mode: the diagrams of all 64 pairs of a major and a minor premise, one at a time.
//
// The review draws nothing itself. For each pair it feeds the two premise letters through
// premise entry, universal premise first, shows its counter and help line and waits for
// SPACE, S or Q. It borrows attemptCount as its diagram counter; the test score is always
// zero while the review can run. A "Q" that stops the review stays in keyText, where the
// main loop finds it and ends the program.
#pragma once

#include "shell/Tutor.h"

namespace syllogrid {

// The pairs the review walks through; SPACE at the last one ends the review.
constexpr int ReviewPairCount = 64;

// Walks the 64 diagrams until the last one or until the user stops it, then returns to the
// main screen in Free mode with the counter at 0.
void runReview(Tutor& tutor);

// Shows the pair at (state.firstCode, state.secondCode) with its counter and waits for
// SPACE, S or Q. Any key but SPACE asks the walk to stop.
void reviewStep(Tutor& tutor);

}  // namespace syllogrid
