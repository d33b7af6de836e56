// Internal to the Windows backend: what its parts offer each other.
#pragma once
#include <windows.h>

#include <cstdint>

#include "platform/machine/layout.h"

// File operations that a test can make fail as a device would.
enum { PF_OP_OPEN, PF_OP_READ, PF_OP_WRITE, PF_OP_SEEK, PF_OP_CLOSE, PF_OP_COUNT };

// When set, asked before each operation on a file; a nonzero Windows error
// code makes the operation fail with it instead of being carried out (a
// short write for ERROR_DISK_FULL on a write, where some bytes may reach
// the file first).
extern DWORD (*pf_win32_fault)(int op, const char* name);

// The DOS critical-error code of a Windows error met by op, or -1 when it is
// no device error (a missing, forbidden or locked file).
int pf_win32_dos_code(int op, DWORD err);

namespace win32 {

// The game's folder (portable or %APPDATA%\TORIX) made the current one;
// false with a reason in why when neither can be had (main.cpp).
bool choose_folder(wchar_t* why, int why_len);

// Standard output: the redirected file or pipe, or the console the game was
// started from; nothing when there is neither (main.cpp).
void write_out(const char* s);

// ---- The window (display.cpp). ----
HWND window();
// The window closed, before a message box or the end of the process.
void close_window();
// Where the 4:3 picture lies in the client area.
view::Rect picture();
// The page has changed since the window last showed it (never while the
// window is minimised or has no picture); milliseconds until the next
// display refresh allows a present.
bool page_dirty();
DWORD present_due_in();
void present_if_due();
// Whatever was drawn is shown before the game blocks (a lock wait, a tone).
void present_now();
void toggle_fullscreen();

// ---- Input (mouse.cpp). ----
// A message of the window's that is input, taken into the mouse driver or
// the keyboard buffer: true when it needs nothing more.
bool input_message(UINT msg, WPARAM wp, LPARAM lp);
// The close button: a confirmed Quit at the next mouse read.
void close_requested();
// The driver's show counter lets the pointer be seen.
bool pointer_visible();

}  // namespace win32
