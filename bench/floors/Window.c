// Floor: the least a window program does before its first frame, with the tutor's choices:
// SDL2's software renderer, a hidden window of the tutor's start size shown with its first
// frame, a 640x200 picture uploaded whole and stretched into it. Then it waits for a key or
// the close button.
#include <SDL.h>
#include <stdint.h>

enum { Width = 640, Height = 200, WindowWidth = 1280, WindowHeight = 1000 };

static uint32_t picture[Width * Height];

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        WindowWidth, WindowHeight,
                                        SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (window == NULL) return 1;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == NULL) return 1;
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, Width, Height);
  if (texture == NULL) return 1;
  for (int i = 0; i < Width * Height; ++i) picture[i] = 0xFFAAAAAAu;
  SDL_ShowWindow(window);
  SDL_UpdateTexture(texture, NULL, picture, Width * 4);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, NULL, NULL);
  SDL_RenderPresent(renderer);
  SDL_Event event;
  while (SDL_WaitEvent(&event) && event.type != SDL_KEYDOWN && event.type != SDL_QUIT) {
  }
  SDL_Quit();
  return 0;
}
