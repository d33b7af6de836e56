// The two ways of showing the page in the window (display.cpp picks one when
// the window is made). Each is handed the window and the page it draws; it
// keeps only what it needs to draw again (its layout, its textures).
#pragma once
#include <SDL.h>
#include <cstddef>
#include <cstdint>

#include "platform/machine/layout.h"
#include "platform/machine/palette.h"
#include "platform/machine/screen.h"

namespace sdl {

// ---- The window's own framebuffer (framebuffer.cpp). -----------------------
// Under X11 the band of picture rows below; elsewhere SDL_GetWindowSurface.
// Only the parts of the page that changed are scaled and sent, so a move
// costs the same at any window size.

// True when the window has a framebuffer to draw into.
bool framebuffer_open(SDL_Window* win);
void framebuffer_close();
// Shows page (PF_WIDTH x PF_HEIGHT colour indices): the n rectangles of page
// pixels in changed, or all of it when n < 0; full asks for the whole window
// to be drawn again. Only the drawn area (layout.h) of at most cap_w x cap_h
// pixels is touched.
void framebuffer_present(SDL_Window* win, const uint8_t* page, const screen::Rect* changed,
                         int n, bool full, int cap_w, int cap_h);

// Maps bytes of new memory at p in one go rather than a page at a time as
// the first picture is drawn into it (a third of the first present).
void prefault(void* p, size_t bytes);

// ---- Straight to the X server (x11/image.cpp). ------------------------------
// A band of at most a few MB of whole picture rows, shared with the server
// where it can attach it: the memory stays small at any window size.

// True when win is an X11 window of 32-bit pixels, a byte per channel.
bool x11_image_open(SDL_Window* win);
void x11_image_close();
// Colour 0xRRGGBB as a pixel in the band's memory.
uint32_t x11_image_pixel(uint32_t rgb);
// A picture of w x h pixels: the rows that the band holds at once (0 when
// it cannot be made).
int x11_image_width(int w, int h);
// n rows of the band (at most x11_image_width's) to draw into: the first
// row's pixel 0, rows pitch bytes apart. Waits for the server to have taken
// what it was given if it has to.
uint8_t* x11_image_rows(int n, int* pitch);
// Columns [x, x + w) of the rows handed out last, put at window pixel (wx, wy).
void x11_image_put(int x, int w, int wx, int wy);
// The window's pixels in the rectangle black.
void x11_image_black(int x, int y, int w, int h);
// Sends what was put to the server.
void x11_image_flush();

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
