// The context that every operation of the tutor works on: the one TutorState, the screen with
// the record of the diagram on it, the catalogue, the random source, the front end it runs on
// and what the tutor waits for when it polls. Each Tutor is independent, so a
// test can build as many as it likes; a program builds exactly one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "catalogue/Catalogue.h"
#include "diagram/DiagramRecord.h"
#include "screen/FrontEnd.h"
#include "screen/Keyboard.h"
#include "screen/Random.h"
#include "screen/Screen.h"
#include "state/Reading.h"
#include "state/TutorState.h"

namespace syllogrid {

struct Tutor;

// The two commands of the main menu that lie above premise entry. Premise entry starts them,
// and they feed premises back through it; the application wires them in (connectCommands),
// which keeps that one cycle in one place.
struct TutorCommands {
  void (*runReview)(Tutor&) = nullptr;
  void (*runTestQuestion)(Tutor&) = nullptr;
};

struct TutorOptions {
  // Seeds the random source with this value instead of the clock.
  std::optional<std::uint32_t> seed;
  // How the forms are judged and the diagrams drawn.
  Reading reading = Reading::Traditional;
};

// What the tutor waits for when it polls the keyboard: the main loop's command or premise, a
// test question's answer, the review's next step, or the key that ends the farewell screen.
// Each of the tutor's waits sets it before it polls, so a front end can offer the keys that
// do something there. The numbers are fixed: a front end may pass them on (the page lists its
// buttons by them).
enum class KeyWait { Command = 0, Answer = 1, ReviewStep = 2, Farewell = 3 };

struct Tutor {
  explicit Tutor(FrontEnd& frontEnd, TutorOptions options = {})
      : frontEnd(frontEnd), options(options) {}
  Tutor(const Tutor&) = delete;
  Tutor& operator=(const Tutor&) = delete;

  FrontEnd& frontEnd;
  TutorOptions options;
  TutorState state;
  Screen screen;
  DiagramRecord diagram;
  Catalogue catalogue;
  RandomSource random;
  TutorCommands commands;
  KeyWait keyWait = KeyWait::Command;
};

// Presents the screen if it changed, then returns the next key text from the front end.
inline std::string pollKey(Tutor& tutor) {
  return pollKey(tutor.screen, tutor.frontEnd);
}

// Seeds the random source from the clock, in hundredths of a second since midnight.
inline void seedRandomFromClock(Tutor& tutor) {
  tutor.random.seed(static_cast<std::uint32_t>(tutor.frontEnd.hundredthsSinceMidnight()));
}

// Seeds the random source at start-up: with the seed of the options when they give one, so
// that a run can be repeated, and otherwise from the clock.
inline void seedRandomFromOptionOrClock(Tutor& tutor) {
  if (tutor.options.seed) {
    tutor.random.seed(*tutor.options.seed);
  } else {
    seedRandomFromClock(tutor);
  }
}

// A value r with 0 <= r < 1.
inline double randomUnit(Tutor& tutor) {
  return tutor.random.unit();
}

}  // namespace syllogrid
