// Preloaded into a window program (LD_PRELOAD) by measure.py: when the program's first
// SDL_RenderPresent returns, writes one byte to the file descriptor that the environment
// variable FIRST_PRESENT_FD names, so that the measure sees the first frame shown.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

typedef struct SDL_Renderer SDL_Renderer;

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static void (*real)(SDL_Renderer*);
  static int told;
  // The tutor's window module opens SDL on its own (RTLD_LOCAL), out of the global scope.
  if (real == NULL) *(void**)&real = dlsym(RTLD_NEXT, "SDL_RenderPresent");
  if (real == NULL) {
    void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (sdl != NULL) *(void**)&real = dlsym(sdl, "SDL_RenderPresent");
  }
  if (real == NULL) _exit(3);
  real(renderer);
  const char* fd = getenv("FIRST_PRESENT_FD");
  if (!told && fd != NULL) {
    told = 1;
    if (write(atoi(fd), "p", 1) != 1) _exit(3);
  }
}
