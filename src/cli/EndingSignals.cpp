// The ending signals as a signal set.
#include "cli/EndingSignals.h"

namespace syllogrid {

sigset_t endingSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const EndingSignal& ending : EndingSignals) sigaddset(&set, ending.number);
  return set;
}

}  // namespace syllogrid
