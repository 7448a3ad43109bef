// A screen with text, circles and a shaded region, for the painter's tests.
#pragma once

#include "screen/Screen.h"

namespace syllogrid {

// A screen with text, circles and a shaded region, as the tutor draws them.
inline Screen sampleScreen() {
  Screen screen;
  screen.moveCursor(3, 5);
  screen.printText("All M are P", EndLine::No);
  screen.setPoint({200, 60});
  screen.drawCircle(50, ForegroundColour);
  screen.setPoint({200, 60});
  screen.fill(ForegroundColour, ForegroundColour);
  screen.setPoint({260, 60});
  screen.drawCircle(50, ForegroundColour);
  screen.moveCursor(20, 1);
  screen.printText("Press any key to continue.", EndLine::No);
  return screen;
}

}  // namespace syllogrid
