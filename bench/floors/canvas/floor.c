// The browser floor: the smallest canvas program that does what the tutor's page does at its
// least, built with the tutor's flags. It draws one 640x200 frame on a canvas, then waits for
// a key (suspended by Asyncify, as the tutor's key poll is) and draws again, for ever.
#include <emscripten/emscripten.h>
#include <stdint.h>

enum { Width = 640, Height = 200 };

static uint32_t frame[Width * Height];

// clang-format off
EM_JS(void, floorDraw, (const void* rgba, int byteCount), {
  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d");
  const picture = new ImageData(new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + byteCount)), 640, 200);
  context.putImageData(picture, 0, 0);
});

EM_ASYNC_JS(int, floorWaitForKey, (), {
  return await new Promise((resolve) => {
    addEventListener("keydown", (event) => resolve(event.keyCode), {once: true});
  });
});
// clang-format on

int main(void) {
  for (uint32_t colour = 0xFFAAAAAAu;; colour ^= 0x00AA0000u) {
    for (int i = 0; i < Width * Height; ++i) frame[i] = colour;
    floorDraw(frame, (int)sizeof frame);
    floorWaitForKey();
  }
}
