// The window's shape: 4:3 while its border is dragged, and the borderless
// fullscreen window that F11 and Alt+Enter toggle, on the monitor it is on.
#include <algorithm>

#include "platform/machine/layout.h"
#include "platform/win32/win32.h"

namespace {

bool fullscreen = false;
WINDOWPLACEMENT placement = {};  // the window's before fullscreen

}  // namespace

namespace win32 {

bool fullscreen_now() { return fullscreen; }
const WINDOWPLACEMENT& placement_before_fullscreen() { return placement; }
void fullscreen_forgotten() { fullscreen = false; }

// The window rectangle whose client area is 4:3, from one being dragged at
// edge (WMSZ_...): the edge dragged decides the size, a corner the larger
// of the two.
void keep_4_3(HWND hwnd, RECT* r, WPARAM edge) {
  RECT frame = {0, 0, 0, 0};
  AdjustWindowRectExForDpi(&frame, GetWindowLongW(hwnd, GWL_STYLE), FALSE, 0, GetDpiForWindow(hwnd));
  int fw = frame.right - frame.left, fh = frame.bottom - frame.top;
  int w = std::max<int>(r->right - r->left - fw, view::MIN_WINDOW_W);
  int h = std::max<int>(r->bottom - r->top - fh, view::MIN_WINDOW_H);
  view::make_4_3(&w, &h, edge == WMSZ_LEFT || edge == WMSZ_RIGHT ||
                             ((edge != WMSZ_TOP && edge != WMSZ_BOTTOM) && w * 3 >= h * 4));
  if (edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT) r->left = r->right - w - fw;
  else r->right = r->left + w + fw;
  if (edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT) r->top = r->bottom - h - fh;
  else r->bottom = r->top + h + fh;
}

void toggle_fullscreen() {
  HWND hwnd = window();
  if (!hwnd) return;
  const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  if (!fullscreen) {
    MONITORINFO mi = {};
    mi.cbSize = sizeof mi;
    placement.length = sizeof placement;
    if (!GetWindowPlacement(hwnd, &placement) ||
        !GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &mi))
      return;
    fullscreen = true;  // the sizes that follow are no window's to remember
    SetWindowLongW(hwnd, GWL_STYLE, (style & ~WS_OVERLAPPEDWINDOW) | WS_POPUP);
    const RECT& m = mi.rcMonitor;
    SetWindowPos(hwnd, HWND_TOP, m.left, m.top, m.right - m.left, m.bottom - m.top,
                 SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
  } else {
    fullscreen = false;
    SetWindowLongW(hwnd, GWL_STYLE, (style & ~WS_POPUP) | WS_OVERLAPPEDWINDOW);
    SetWindowPlacement(hwnd, &placement);
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
  }
}

}  // namespace win32
