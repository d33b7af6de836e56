// The window's icon: the picture of the desktop icons (tools/mkicon, made
// from the game's own screen at build time), built into the game.
#include "platform/sdl/sdl.h"
#include "window_icon.h"

namespace sdl {

void set_window_icon(SDL_Window* win) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<unsigned char*>(TORIX_ICON_RGBA), TORIX_ICON_SIZE, TORIX_ICON_SIZE, 32,
      TORIX_ICON_SIZE * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return;
  SDL_SetWindowIcon(win, s);
  SDL_FreeSurface(s);
}

}  // namespace sdl
