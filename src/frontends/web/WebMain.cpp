// The entry point that the page calls to run one session of the tutor, from start-up to the
// key after the farewell screen. The page calls it again to start a new session.
#include <emscripten/emscripten.h>

#include <cstdint>

#include "app/RunTutor.h"
#include "frontends/web/WebFrontEnd.h"

// Runs one session. With hasSeed set, the random source is seeded with seed instead of the
// clock, so a page opened with ?seed=N asks the same questions as the snapshot tool's
// --seed N. A reading of 1 is the Boolean one (?reading=boolean), any other the traditional.
extern "C" EMSCRIPTEN_KEEPALIVE void syllogridRunSession(int hasSeed, std::uint32_t seed,
                                                         int reading) {
  syllogrid::WebFrontEnd frontEnd;
  syllogrid::TutorOptions options;
  if (hasSeed != 0) options.seed = seed;
  if (reading == static_cast<int>(syllogrid::Reading::Boolean)) {
    options.reading = syllogrid::Reading::Boolean;
  }
  syllogrid::runTutorOn(frontEnd, options);
}
