// State shared by the parts of the SDL desktop backend.
#pragma once
#include <SDL.h>
#include <cstdint>

namespace sdl {

// ---- The window (display.cpp). ---------------------------------------------
// The window, or nullptr while the text screen is up.
SDL_Window* window();

// Starts the video subsystem and makes the (hidden) window with its renderer;
// false when no window can be opened here.
bool open_window();
void show_window();
void close_window();

// The page has been drawn on since it was last shown, or the window needs
// showing again (exposed, resized, renderer reset).
bool page_dirty();
// Milliseconds until the next present is allowed (0: now). Presents come at
// most once per display refresh.
uint32_t present_due_in();
// Shows the page in the window: palette, texture upload, scaling, present.
void present();
// Forces the next present (exposed, resized, targets lost).
void invalidate(bool textures_lost);

void toggle_fullscreen();

// Window coordinates (SDL's, in points) to the page's pixel, through the
// letterbox; the result may lie off the page and is clamped by the caller.
void window_to_page(int wx, int wy, int* px, int* py);
// The page pixel's centre in window coordinates.
void page_to_window(int px, int py, int* wx, int* wy);

// ---- Events (events.cpp). --------------------------------------------------
// Forgets the pointer and keys of a closed window.
void forget_input();

// ---- Sound (tone.cpp). -----------------------------------------------------
// True while an audio device is open although the tone is off.
bool audio_idle_open();
// Milliseconds until an idle audio device is to be closed.
uint32_t audio_close_due_in();
void audio_close();

}  // namespace sdl
