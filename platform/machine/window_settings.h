// The window from one run to the next, as every desktop backend keeps it in
// a small text file of the player's own (never in the cube file), and the
// size of the first window. Plain text and arithmetic: where the file lives
// and how it is written safely is each backend's own.
//
// The file holds lines "KEY VALUE" with a whole number as the value; blank
// lines and lines starting with '#' are passed over, a line may end in CR LF
// (a file saved by a Windows editor) and the file may start with UTF-8's
// byte order mark. Keys this build does not know are passed over, so that a
// later build's file still gives its size.
#pragma once
#include <cstddef>
#include <string>

namespace machine {

struct WindowSettings {
  // The client area while the window was neither maximised nor fullscreen.
  int w = 0, h = 0;
  bool fullscreen = false;
  bool maximised = false;
  // Where the window's outer top-left corner was on the desktop, when the
  // backend knows it (placed).
  bool placed = false;
  int x = 0, y = 0;
  // The beep silenced (platform/machine/mute.h): the line "mute 1".
  bool mute = false;
};

// The longest file that can be one of these; a longer one is someone
// else's.
constexpr size_t WINDOW_SETTINGS_MAX = 1024;

// The settings in the file's text, false (and *s untouched) for a file that
// is damaged or is none of these: a line that is no "KEY NUMBER", a key
// given twice, width or height missing, the width outside 160..16384 or the
// height outside 120..16384, fullscreen, maximised or mute other than 0 or
// 1, x without y or either beyond +-100000, or
// more than WINDOW_SETTINGS_MAX bytes.
bool parse_window_settings(const char* text, size_t len, WindowSettings* s);

// The file's text for s: width, height and fullscreen always, maximised and
// mute when they are set, x and y when placed.
std::string window_settings_text(const WindowSettings& s);

// The first window's client size, within an area of area_w x area_h (the
// desktop's usable part, 0 x 0 when unknown). With nothing remembered: the
// largest 4:3 size in steps of 32 x 24 within nine tenths of the area, at
// least 640 x 480. A remembered size is kept unless it is not 4:3 or is
// larger than fit_w x fit_h (the area less the window's frame): then the
// largest 4:3 size within both, at least 160 x 120.
void first_window_size(const WindowSettings* remembered, int area_w, int area_h, int fit_w, int fit_h,
                       int* w, int* h);

}  // namespace machine
