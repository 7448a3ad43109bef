// Runs the tutor in a window and turns the window's ends into exit statuses.
#include "frontends/window/WindowFrontEnd.h"

#include <SDL.h>

#include "app/RunTutor.h"
#include "cli/ProgramEdge.h"
#include "frontends/window/SdlFrontEnd.h"
#include "frontends/window/StartupWatch.h"
#include "frontends/window/WindowModule.h"

namespace syllogrid {

bool windowDisplayAvailable() {
  if (!prepareVideo()) return false;
  const LibraryMessages quiet;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool available = driver != nullptr && !isInvisibleVideoDriver(driver);
  SDL_Quit();
  return available;
}

// The edge of the window's side of the program: nothing thrown crosses the module's table.
int runWindowTutor(TutorOptions options) {
  return runAtEdge(WindowProgramName, [&] {
    SdlFrontEnd frontEnd;
    return runTutorOn(frontEnd, options).end.exitStatus;
  });
}

}  // namespace syllogrid
