// Test mode: one question about a syllogism form, its answer, verdict and score.
#pragma once

#include "app/Tutor.h"

namespace syllogrid {

// Asks one test question and judges its answer.
void runTestQuestion(Tutor& tutor);

}  // namespace syllogrid
