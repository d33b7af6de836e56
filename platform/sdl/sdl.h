// State shared by the parts of the SDL desktop backend.
#pragma once
#include <SDL.h>
#include <cstdint>

#include "platform/machine/mute.h"
#include "platform/machine/window_settings.h"

namespace sdl {

// ---- The video driver (wayland/video_driver.cpp). --------------------------
// On a Wayland session: SDL's Wayland driver first where the compositor can
// serve it, else X11. Nothing when SDL_VIDEODRIVER is set. Before SDL starts.
// True when Wayland comes first.
bool choose_video_driver();
// The Wayland compositor (WAYLAND_DISPLAY) has what SDL's Wayland driver
// needs; SDL 2.26 crashes on one without a seat.
bool wayland_serves();

// ---- The window and the screen in it (display.cpp). ------------------------
// The window, or nullptr before the display check and after the end.
SDL_Window* window();
// The text mode is set: the window, if any, is kept blank until the end.
bool in_text_mode();

// Starts the video subsystem and makes the (hidden) window with its way of
// showing the page; false when no window can be opened here.
bool open_window();
void show_window();
// Gives the window the game's icon (window_icon.cpp).
void set_window_icon(SDL_Window* win);
void close_window();

// The page has been drawn on since it was last shown, or the window needs
// showing again (exposed, resized, renderer reset), and the window can be
// seen: a minimised or hidden window is never drawn.
bool page_dirty();
// Shows the page in the window (the machine's read step paces it).
void present();
// Forces the next present (exposed, resized, targets lost).
void invalidate(bool textures_lost);

// Window coordinates (SDL's, in points) to the page's pixel, through the
// letterbox; the result may lie off the page and is clamped by the caller.
void window_to_page(int wx, int wy, int* px, int* py);
// The page pixel's centre in window coordinates.
void page_to_window(int px, int py, int* wx, int* wy);

// ---- X errors and the X library (x11/errors.cpp). --------------------------
// Called before the video subsystem starts: on X11, BadWindow for SDL's
// wakeup message to a window that was just destroyed is ignored instead of
// ending the process; every other X error still goes to Xlib's handler.
void tolerate_closed_window_errors();
// A function of the X library that SDL's X11 driver uses, or nullptr.
void* xlib_function(const char* name);
// The rule itself, by X error and request code.
bool x_error_ignored(unsigned char error_code, unsigned char request_code);
// From now until x_errors_untrap, errors of requests of major opcode
// request (an extension's) are kept from Xlib's handler; false, and nothing
// kept, where the game's handler is not in place. The server's answer must
// have come (XSync) before x_errors_untrap, which gives the first such
// error's code, 0 for none.
bool x_errors_trap(int request);
int x_errors_untrap();
// On X11, a window that another program destroys counts as closed (SDL's
// quit event, a line on standard error) and its errors are ignored. Called
// once the window's way to the screen is set up (a renderer may make the X
// window anew).
void x11_watch_window(SDL_Window* win);
// True once that has happened: SDL's own teardown of the window would then
// wait for ever for the server to unmap it, so the process ends without it.
bool x11_window_destroyed();
// SDL_DestroyWindow, but not of a window that another program destroyed;
// either way the window is no longer watched.
void destroy_window(SDL_Window* win);

// ---- The window's shape (window_size.cpp). --------------------------------
// The first window: the last run's, within the desktop's usable area; else
// the largest 4:3 size, in steps of 32 x 24, that leaves a tenth of the
// desktop free for panels and decorations.
machine::WindowSettings first_window();
// A new window of w x h points (0 x 0: none): not fullscreen, no resize
// waiting.
void window_size_reset(int w, int h);
// F11: fullscreen and back. Without a window manager on X11 the window
// itself covers the output and goes back to where and how large it was.
void toggle_fullscreen();
// No window manager runs on the window's X display (x11/errors.cpp); false
// on any other video driver.
bool x11_without_window_manager(SDL_Window* win);

// The window took a new size (in points). A size that is not 4:3, made by
// hand, is brought back to 4:3 once the resizing has stopped for a moment.
void window_resized(int w, int h);
// Milliseconds until that is due, -1 when no resize is waiting.
int32_t snap_due_in();
void snap_if_due();

// The size the window had, in points, when it last was neither fullscreen
// nor maximised, and whether it is fullscreen now.
void windowed_size(int* w, int* h);
bool fullscreen_now();

// ---- The window from one run to the next (settings.cpp). -------------------
using WindowSettings = machine::WindowSettings;  // only w, h and fullscreen
// The last run's window, false where there is none to go by.
bool window_settings_load(WindowSettings* s);
void window_settings_save(const WindowSettings& s);

// ---- Quiet libraries (quiet.cpp). ------------------------------------------
// No line from the Wayland client library about XDG_RUNTIME_DIR.
void quiet_wayland();
// No lines from alsa-lib; before SDL's audio starts.
void quiet_alsa();

// ---- Input (mouse.cpp). ----------------------------------------------------
// The window's host for the machine's read step and waits, from the
// window's open (true) to its close (false).
void host_window(bool open);
// Forgets the pointer and keys of a closed window.
void forget_input();

// ---- Sound (sound.cpp). ----------------------------------------------------
// True while an audio device is open although the tone is off.
bool audio_idle_open();
// Milliseconds until an idle audio device is to be closed.
uint32_t audio_close_due_in();
void audio_close();

// ---- Recording the session (record.cpp). -----------------------------------
// With TORIX_RECORD=FILE in the environment, the session is written to FILE
// as a torix-headless script, and torix.sav as it was at the start to
// FILE.sav. Nothing is done without the variable.
void record_start();
// The rest of the recording goes straight to platform/record/recorder.h.

// ---- Trace (trace.cpp). ----------------------------------------------------
// With TORIX_TRACE=FILE in the environment, appends "NANOSECONDS WHAT" to
// FILE, the time read from the monotonic clock: "start" when the process
// begins, "input" for each pointer event taken from the window, "present"
// when a present has returned, "snap" when a resized window is brought
// back to 4:3. Nothing is done without the variable.
void trace(const char* what);

// ---- Fatal stops (message_box.cpp). ----------------------------------------

// The display check found no display: why, kept for the fatal stop's hint.
void display_check_failed();
// From here on, what the game prints is kept: it is a fatal stop's message.
void fatal_stop_begins();
// At the end of the process: what to do on standard error, from what failed
// (the display check, or the file operation that dos_files::last_failure
// keeps), and the fatal stop's message with it in a message box too, when
// standard output is no terminal that shows it (the game was started from a
// desktop menu), a display is there and TORIX_NO_MESSAGE_BOX is not set.
void fatal_stop_box();

}  // namespace sdl
