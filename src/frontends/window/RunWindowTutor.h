// runWindowTutor with the tutor's options, for our own tools and tests.
#pragma once

#include "shell/Tutor.h"

namespace syllogrid {

// As runWindowTutor(), with `options` for the tutor (a fixed seed, say).
int runWindowTutor(TutorOptions options);

}  // namespace syllogrid
