// The seam between the core and whatever presents it: a window, a terminal, a browser canvas
// or nothing at all. The core draws into its framebuffer and asks this interface for keys and
// for the time of day; it never learns which front end it runs on.
//
// How a front end ends the program while the core waits is the same for all of them: it
// throws FrontEndStop out of pollKey (or present) with the exit status the program is to end
// with. The core lets it pass untouched, and runTutorOn (app/RunTutor.h) catches it.
#pragma once

#include <cstdint>
#include <string>

#include "screen/Clock.h"
#include "screen/Framebuffer.h"

namespace syllogrid {

// The tutor a front end runs, defined above the screen (shell/Tutor.h); the seam names it only
// to hand it over.
struct Tutor;

// Thrown by a front end to stop the tutor wherever it waits: the keys of a script used up, a
// signal, a closed window, a terminal gone. It carries the program's exit status.
struct FrontEndStop {
  int exitStatus = 0;
};

// Which frames a front end is given. Changed: those that differ from the frame it was given
// last, the core comparing each cell written since with a copy of what it presented.
// Written: every frame with a cell written since the last present, for a front end that
// compares what it shows for itself; the core then keeps no copy.
enum class Presenting { Changed, Written };

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // Shows the frame. The core calls this before a poll whenever a pixel changed since the
  // last present (or, for a front end that presents every written frame, whenever a cell was
  // written), so an unchanged screen is never presented twice to a front end that asks only
  // for changed ones. `frame.touched()` names the cells to look at.
  virtual void present(const Framebuffer& frame) = 0;

  // Which frames present is given: fixed for the front end's life.
  virtual Presenting presenting() const { return Presenting::Changed; }

  // The next key text: "" when no key is waiting, one character, or two characters for an
  // extended key (code 0, then its scan code). A front end may wait here for a key instead of
  // returning "" at once, so that the core's loops never spin a processor; nothing on the
  // screen depends on how often the core polls. A front end that must end the program while
  // the core waits throws FrontEndStop and never returns to the core.
  virtual std::string pollKey() = 0;

  // The time of day, for seeding the random source; asked for once, as the tutor starts. Most
  // front ends answer with localTimeOfDay() (screen/Clock.h): the clock read then, its local
  // time of day worked out when the first random value is drawn.
  virtual TimeOfDay timeOfDay() = 0;

  // Called once by the run driver (runTutorOn), when the tutor it builds on this front end
  // exists and before it starts. A front end that must see the tutor while it runs (its title,
  // its state) keeps it from here; the others need not write this verb.
  virtual void attach(const Tutor&) {}
};

}  // namespace syllogrid
