// The seam between the core and whatever presents it: a window, a terminal, a browser canvas
// or nothing at all. The core draws into its framebuffer and asks this interface for keys and
// for the time of day; it never learns which front end it runs on.
#pragma once

#include <cstdint>
#include <string>

#include "screen/Framebuffer.h"

namespace syllogrid {

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // Shows the frame. The core calls this before a poll whenever a pixel changed since the
  // last present, so an unchanged screen is never presented twice.
  virtual void present(const Framebuffer& frame) = 0;

  // The next key text: "" when no key is waiting, one character, or two characters for an
  // extended key (code 0, then its scan code). A front end may wait here for a key instead of
  // returning "" at once, so that the core's loops never spin a processor; nothing on the
  // screen depends on how often the core polls. A front end that must end the program while
  // the core waits (the snapshot tool at the end of its keys, a signal) leaves this call by
  // its own means and never returns to the core.
  virtual std::string pollKey() = 0;

  // Hundredths of a second since local midnight, for seeding the random source.
  virtual std::int32_t hundredthsSinceMidnight() = 0;
};

}  // namespace syllogrid
