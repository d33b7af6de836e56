// The band of picture rows that x11/present.cpp draws into and puts to the
// X server (x11/image.cpp): at most a few MB of whole rows, shared with the
// server where it can attach it.
#pragma once
#include <SDL.h>
#include <cstdint>

namespace sdl {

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

}  // namespace sdl
