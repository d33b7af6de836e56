// The ways of showing the page in the window. display.cpp picks one when
// the window is made and keeps it until the window closes; each is handed
// the window and the page it draws, and keeps only what it needs to draw
// again (its layout, its textures).
#pragma once
#include <SDL.h>
#include <cstddef>
#include <cstdint>

#include "platform/machine/rect.h"

namespace sdl {

struct PresentPath {
  // True when the path can show the page in win; it then holds win until
  // close.
  bool (*open)(SDL_Window* win);
  void (*close)();
  // Shows page (PF_WIDTH x PF_HEIGHT colour indices): the n rectangles of
  // page pixels in changed, or all of it when n < 0; full asks for the
  // whole window to be drawn again. Only the drawn area (layout.h) of at
  // most cap_w x cap_h output pixels is touched.
  void (*present)(SDL_Window* win, const uint8_t* page, const machine::Rect* changed, int n,
                  bool full, int cap_w, int cap_h);
};

// Straight to the X server (x11/present.cpp over the band of x11/image.cpp),
// for an X11 window of 32-bit pixels, a byte per channel: only the parts of
// the page that changed are scaled and sent, and the memory stays small at
// any window size.
extern const PresentPath X11_IMAGE;
// The window's framebuffer that SDL keeps (framebuffer.cpp), elsewhere;
// again only the parts that changed are scaled and sent.
extern const PresentPath WINDOW_SURFACE;
// An SDL renderer (renderer.cpp): the page as a texture, enlarged into a
// target texture, scaled to the renderer's real output size, with vsync
// where the renderer has it.
extern const PresentPath RENDERER;

// The way a new window takes, opened on it; nullptr when none can show it
// (present_path.cpp).
const PresentPath* choose_present_path(SDL_Window* win);

// The renderer's textures are gone with the device; they are made again
// when needed.
void renderer_drop_textures();
// The renderer's output size in pixels; false without a renderer.
bool renderer_output_size(int* w, int* h);

// Maps bytes of new memory at p in one go rather than a page at a time as
// the first picture is drawn into it (a third of the first present).
void prefault(void* p, size_t bytes);

}  // namespace sdl
