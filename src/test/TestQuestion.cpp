// Test mode. Not asked yet.
#include "test/TestQuestion.h"

namespace syllogrid {

void runTestQuestion(Tutor& tutor) { (void)tutor; }

}  // namespace syllogrid
