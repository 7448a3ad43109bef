// Review mode: the diagrams of all 64 pairs of a major and a minor premise, one at a time.
#pragma once

#include "app/Tutor.h"

namespace syllogrid {

// Walks all 64 diagrams until the last one or until the user stops it.
void runReview(Tutor& tutor);

}  // namespace syllogrid
