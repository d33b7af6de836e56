// Plain pointer motion taken from Xlib's queue before SDL's pump sees it
// (x11/motion.cpp); used by the wait on the X connection (x11/wait.cpp).
#pragma once
#include <SDL.h>
#include <X11/Xlib.h>

namespace sdl {

// Takes the pointer motion that heads the queue of connection d, reading
// the connection once when the queue is empty, while each event is a
// motion over window w (SDL's win) that SDL would turn into nothing but a
// movement; the newest position of the run goes to the mouse driver. True
// when that was all there was: every event taken, the connection read to
// its end, nothing left for SDL's pump. False when SDL's pump is to take
// the rest: the newest motion taken here is then back at the head of the
// queue, so that SDL sees it before what follows it.
bool x11_take_motion(Display* d, Window w, SDL_Window* win);
// A new window or connection: no motion is owed to SDL's pump.
void x11_motion_reset();

}  // namespace sdl
