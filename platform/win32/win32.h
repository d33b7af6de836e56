// Internal to the Windows backend: what its parts offer each other.
#pragma once
#include <windows.h>
#include <shtypes.h>

#include <cstdint>
#include <string>

#include "platform/machine/layout.h"
#include "platform/machine/mute.h"
#include "platform/machine/window_settings.h"

namespace win32 {

// ---- A fatal stop's words (fatal.cpp). ----
// The display check found no display; the game plays in the current folder
// for why: both kept for the fatal stop's hint.
void display_check_failed();
void playing_here_because(const std::string& why);
// At the end of a fatal stop: what to do on standard error and, with the
// stop's message, in a message box (none with TORIX_NO_MESSAGE_BOX).
void fatal_box();

// The game's folder (portable or %APPDATA%\TORIX) made the current one;
// false with a reason in why when neither can be had (main.cpp).
bool choose_folder(std::string* why);

// Standard output: the redirected file or pipe, or the console the game was
// started from; nothing when there is neither (main.cpp).
void write_out(const char* s);

// ---- The window (display.cpp). ----
HWND window();
// The window closed, before a message box or the end of the process.
void close_window();
// Where the 4:3 picture lies in the client area.
machine::Rect picture();
// The page has changed since the window last showed it, or the window must
// be drawn again (never while it is minimised or has no picture).
bool page_dirty();
// Shows the page in the window (the machine's read step paces it).
void present();

// ---- The window's shape (window_size.cpp). ----
void toggle_fullscreen();
// Fullscreen now, and the placement the window had before.
bool fullscreen_now();
const WINDOWPLACEMENT& placement_before_fullscreen();
// The window closed: not fullscreen any more.
void fullscreen_forgotten();
// The window rectangle r of hwnd, being dragged at edge (WMSZ_...), made one
// whose client area is 4:3: the edge dragged decides the size, a corner the
// larger of the two; never below the smallest window.
void keep_4_3(HWND hwnd, RECT* r, WPARAM edge);

// ---- The window from one run to the next (settings.cpp). ----
struct Monitor {
  RECT area, work;  // the whole monitor and the part that windows may use
};
struct Placement {
  int x, y, w, h;  // the window's outer rectangle
};
// The user's folder in the environment's variable (APPDATA, LOCALAPPDATA),
// else the shell's known folder id; "" without either.
std::wstring user_folder(const wchar_t* variable, const KNOWNFOLDERID& id);
// %LOCALAPPDATA%\TORIX\window; "" without that folder.
std::wstring settings_path();
// The file's settings, false where there is none to go by.
bool settings_load(const std::wstring& path, machine::WindowSettings* s);
// A new file put in place by a rename; false (the old file as it was) when
// any step fails.
bool settings_save(const std::wstring& path, const machine::WindowSettings& s);
// The first window for a frame (AdjustWindowRectEx's of an empty rectangle)
// on monitors[0..n) (the primary first): the last run's size, at the last
// run's place moved just within the work area of the monitor that the
// window overlaps most, where it overlaps one; else the size of a first
// window for the primary, centred in its work area.
Placement first_placement(const machine::WindowSettings* last, const Monitor* monitors, int n, const RECT& frame);
// The same from this desktop's monitors and the settings file, whose
// maximised and fullscreen come back in *last (all false without one).
Placement first_window(const RECT& frame, machine::WindowSettings* last);
// The window's size and place, noted whenever they change while it is
// neither maximised nor minimised (nor fullscreen: not called then).
void note_window(HWND w);
// The settings file for the window as it closes; before_fullscreen is the
// placement kept while it is fullscreen.
void save_window(HWND w, bool fullscreen, const WINDOWPLACEMENT& before_fullscreen);

// ---- Input (mouse.cpp). ----
// A message of the window's that is input, taken into the mouse driver or
// the keyboard buffer: true when it needs nothing more.
bool input_message(UINT msg, WPARAM wp, LPARAM lp);
// The close button: a confirmed Quit at the next mouse read.
void close_requested();
// The window's host for the machine's read step and waits, from the
// window's open (true) to its close (false).
void host_window(bool open);
// The driver's show counter lets the pointer be seen.
bool pointer_visible();

}  // namespace win32
