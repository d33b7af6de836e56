// The window's input into the mouse driver and the keyboard buffer, and its
// close button. The pointer is the system's own, never confined: a button
// held captures the mouse only so that a drag goes on reporting beyond the
// window's edge. Positions are mapped back through the letterbox onto the
// page. Reading the mouse is where the game's time passes: a read shows the
// page when it has changed and, when nothing at all has happened since the
// previous read, waits in MsgWaitForMultipleObjectsEx for the next message,
// with no timeout unless a present is held back for the display refresh.
#include <windowsx.h>

#include "platform/machine/dos_files.h"
#include "platform/machine/key_buffer.h"
#include "platform/machine/mouse_driver.h"
#include "platform/platform.h"
#include "platform/win32/win32.h"

namespace {

void (*close_fn)() = nullptr;
bool close_asked = false;
bool news = false;  // input taken since the flag was cleared
int cursor_shown = -1;

void to_page(LPARAM lp, int* x, int* y) {
  view::point_to_page(win32::picture(), 1.0, 1.0, GET_X_LPARAM(lp), GET_Y_LPARAM(lp), x, y);
}

// The buttons as a mouse message leaves them (wp's MK_ flags).
void buttons_to(WPARAM wp, LPARAM lp) {
  int16_t now = static_cast<int16_t>(((wp & MK_LBUTTON) ? 1 : 0) | ((wp & MK_RBUTTON) ? 2 : 0) |
                                     ((wp & MK_MBUTTON) ? 4 : 0));
  int x = 0, y = 0;
  to_page(lp, &x, &y);
  if (!mouse_driver::queue_buttons(now, x, y)) mouse_driver::queue_move(x, y);
  if (now && GetCapture() != win32::window()) SetCapture(win32::window());
  if (!now && GetCapture() == win32::window()) ReleaseCapture();
}

// A release that happens while another window has the mouse never comes.
void let_go() {
  if (mouse_driver::queued_buttons() == 0) return;
  int x = 0, y = 0;
  mouse_driver::newest_position(&x, &y);
  mouse_driver::queue_buttons(0, x, y);
}

bool unbuffered(WPARAM vk) {
  switch (vk) {
    case VK_SHIFT: case VK_CONTROL: case VK_MENU: case VK_LWIN: case VK_RWIN:
    case VK_CAPITAL: case VK_NUMLOCK: case VK_SCROLL: case VK_SNAPSHOT: return true;
    default: return false;
  }
}

// F11 and Alt+Enter toggle fullscreen, Alt+F4 closes; other keys go into
// the buffer, the scan code in the high byte and plain ASCII in the low.
bool key_down(UINT msg, WPARAM vk, LPARAM lp) {
  const bool alt = (lp & (1 << 29)) != 0, repeat = (lp & (1 << 30)) != 0;
  if (vk == VK_F11 || (alt && vk == VK_RETURN)) {
    if (!repeat) win32::toggle_fullscreen();
    return true;
  }
  if (msg == WM_SYSKEYDOWN && vk == VK_F4) return false;
  if (unbuffered(vk)) return true;
  UINT ch = MapVirtualKeyW(static_cast<UINT>(vk), MAPVK_VK_TO_CHAR) & 0x7FFF;
  key_buffer::push(static_cast<uint16_t>(((lp >> 16) & 0xFF) << 8 | (ch < 128 ? ch : 0)));
  return true;
}

bool pump() {
  news = false;
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
  return news;
}

void sync_cursor() {
  int want = mouse_driver::pointer_shown() ? 1 : 0;
  if (want == cursor_shown || !win32::window()) return;
  cursor_shown = want;
  POINT p;
  RECT rc;
  // The new shape at once where the pointer is over the picture.
  if (GetCursorPos(&p) && ScreenToClient(win32::window(), &p) && GetClientRect(win32::window(), &rc) &&
      PtInRect(&rc, p))
    SetCursor(want ? LoadCursorW(nullptr, IDC_ARROW) : nullptr);
}

// The close button counts as a confirmed Quit; its handler does not return.
void run_close() {
  if (!close_asked || !close_fn) return;
  close_asked = false;
  close_fn();
}

}  // namespace

namespace win32 {

bool input_message(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_MOUSEMOVE: {
      int x = 0, y = 0;
      to_page(lp, &x, &y);
      mouse_driver::queue_move(x, y);
      break;
    }
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_RBUTTONDOWN: case WM_RBUTTONUP:
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_LBUTTONDBLCLK: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      buttons_to(wp, lp);
      break;
    case WM_CAPTURECHANGED: case WM_KILLFOCUS: case WM_CANCELMODE:
      let_go();
      return false;
    case WM_KEYDOWN: case WM_SYSKEYDOWN:
      if (!key_down(msg, wp, lp)) return false;
      break;
    case WM_KEYUP: case WM_SYSKEYUP: case WM_SYSCHAR: case WM_CHAR:
      // No menu mode for Alt, no beep for a key that has no mnemonic.
      return !(msg == WM_SYSKEYUP && wp == VK_F4);
    default: return false;
  }
  news = true;
  return true;
}

void close_requested() {
  close_asked = true;
  news = true;
}

bool pointer_visible() { return mouse_driver::pointer_shown(); }

}  // namespace win32

// A window always has the system's pointer, so the driver is always there
// (mouse_driver.cpp).
void pf_mouse_read(int16_t* b, int16_t* x, int16_t* y) {
  dos_files::forget_failure();  // the game went on: an answered failure names no fatal stop
  if (win32::window()) {
    bool got = pump();
    run_close();
    bool drawn = win32::page_dirty() && win32::present_due_in() == 0;
    if (drawn) win32::present_if_due();
    if (!got && !drawn && mouse_driver::queue_empty()) {
      sync_cursor();
      DWORD timeout = win32::page_dirty() ? win32::present_due_in() : INFINITE;
      MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
      pump();
      run_close();
      win32::present_if_due();
    }
    mouse_driver::take_change();
    sync_cursor();
  }
  mouse_driver::report(b, x, y);
}

// Movements still queued happened before the pointer was placed and are
// forgotten. The system pointer is moved only while it is over the window:
// the game never pulls it in from elsewhere on the desktop.
void pf_mouse_set_position(int16_t x, int16_t y) {
  mouse_driver::place(x, y);
  HWND w = win32::window();
  POINT p;
  RECT rc;
  if (!w || GetForegroundWindow() != w || !GetCursorPos(&p) || !ScreenToClient(w, &p) ||
      !GetClientRect(w, &rc) || !PtInRect(&rc, p))
    return;
  int px = 0, py = 0, wx = 0, wy = 0;
  mouse_driver::position(&px, &py);
  view::page_to_point(win32::picture(), 1.0, 1.0, px, py, &wx, &wy);
  POINT to = {wx, wy};
  ClientToScreen(w, &to);
  SetCursorPos(to.x, to.y);
}

void pf_set_close_handler(void (*fn)()) { close_fn = fn; }
