// The two ways of showing the page in the window (window.cpp picks one when
// the window is made). Each is handed the window and the page it draws; it
// keeps only what it needs to draw again (its layout, its textures).
#pragma once
#include <SDL.h>
#include <cstdint>

#include "platform/machine/layout.h"
#include "platform/machine/palette.h"
#include "platform/machine/screen.h"

namespace sdl {

// ---- The window's own framebuffer (framebuffer.cpp). -----------------------
// SDL_GetWindowSurface; under X11 a shared memory image. Only the parts of
// the page that changed are scaled and sent, so a move costs the same at any
// window size.

// True when the window has a framebuffer to draw into.
bool framebuffer_open(SDL_Window* win);
void framebuffer_close();
// Shows page (PF_WIDTH x PF_HEIGHT colour indices): the n rectangles of page
// pixels in changed, or all of it when n < 0; full asks for the whole window
// to be drawn again. Only the drawn area (layout.h) of at most cap_w x cap_h
// pixels is touched.
void framebuffer_present(SDL_Window* win, const uint8_t* page, const screen::Rect* changed,
                         int n, bool full, int cap_w, int cap_h);

// ---- An SDL renderer (renderer.cpp). ---------------------------------------
// The page as a texture, enlarged into a target texture, scaled to the
// renderer's real output size, with vsync where the renderer has it.

bool renderer_open(SDL_Window* win);
void renderer_close();
// The textures are gone with the device; they are made again when needed.
void renderer_drop_textures();
// The renderer's output size in pixels; false without a renderer.
bool renderer_output_size(int* w, int* h);
void renderer_present(const uint8_t* page, int cap_w, int cap_h);

}  // namespace sdl
