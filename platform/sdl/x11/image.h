// The band that x11/present.cpp draws the parts of the picture into and
// puts to the X server from (x11/image.cpp): at most a few MB, shared with
// the server where it can attach it.
#pragma once
#include <SDL.h>
#include <cstdint>

namespace sdl {

// True when win is an X11 window of 32-bit pixels, a byte per channel.
bool x11_image_open(SDL_Window* win);
void x11_image_close();
// Colour 0xRRGGBB as a pixel in the band's memory.
uint32_t x11_image_pixel(uint32_t rgb);
// A picture of w x h pixels: the band is used up to the bytes it takes.
void x11_image_picture(int w, int h);
// The rows of w pixels that the band holds at once.
int x11_image_fit(int w);
// A part of w x h pixels (h at most x11_image_fit(w)) to draw into, rows
// 4 w bytes apart. Waits for the server to have taken what it was given if
// it has to.
uint8_t* x11_image_part(int w, int h);
// The part handed out last put at window pixel (wx, wy).
void x11_image_put(int wx, int wy);
// The window's pixels in the rectangle black.
void x11_image_black(int x, int y, int w, int h);
// Sends what was put to the server.
void x11_image_flush();

}  // namespace sdl
