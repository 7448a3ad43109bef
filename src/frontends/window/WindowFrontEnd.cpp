// Runs the tutor in a window and turns the window's ends into exit statuses.
#include "frontends/window/WindowFrontEnd.h"

#include <SDL.h>

#include <cstdio>
#include <memory>

#include "app/RunTutor.h"
#include "frontends/window/RunWindowTutor.h"
#include "frontends/window/SdlFrontEnd.h"
#include "shell/MainScreen.h"

namespace syllogrid {

bool windowDisplayAvailable() {
  if (!prepareVideo()) return false;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool available = driver != nullptr && !isInvisibleVideoDriver(driver);
  SDL_Quit();
  return available;
}

int runWindowTutor() {
  return runWindowTutor(TutorOptions{});
}

int runWindowTutor(TutorOptions options) {
  try {
    SdlFrontEnd frontEnd;
    const auto tutor = std::make_unique<Tutor>(frontEnd, options);
    frontEnd.followTitle(tutor->state.titleText, readingTitleNote(options.reading));
    return runTutorOn(*tutor).exitStatus;
  } catch (const WindowError& error) {
    std::fprintf(stderr, "syllogrid: %s\n", error.what());
    return 1;
  }
}

}  // namespace syllogrid
