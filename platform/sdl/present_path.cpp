// Which way to the screen a new window takes (present.h): straight to the
// X server, else the window's framebuffer, where that draws what the player
// sees pixel for pixel; else a renderer. SDL's own variables still choose:
// SDL_RENDER_DRIVER asks for a renderer, SDL_FRAMEBUFFER_ACCELERATION=1 for
// a framebuffer that SDL keeps as a texture of a renderer of its own.
#include "platform/sdl/present.h"

namespace sdl {

const PresentPath* choose_present_path(SDL_Window* win) {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(win, &ww, &wh);
  SDL_GetWindowSizeInPixels(win, &pw, &ph);
  // Without this SDL 2.26 keeps a window's framebuffer (ours, or the one
  // that its software renderer draws into) as an OpenGL texture.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  const char* renderer = SDL_getenv("SDL_RENDER_DRIVER");
  if (!(renderer && *renderer) && pw == ww && ph == wh) {
    if (X11_IMAGE.open(win)) return &X11_IMAGE;
    if (WINDOW_SURFACE.open(win)) return &WINDOW_SURFACE;
  }
  return RENDERER.open(win) ? &RENDERER : nullptr;
}

}  // namespace sdl
