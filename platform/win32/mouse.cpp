// The window's input into the mouse driver and the keyboard buffer, and its
// close button: the Windows window's host for the machine's read step
// (platform/machine/window_host.h). The pointer is the system's own, never confined: a button
// held captures the mouse only so that a drag goes on reporting beyond the
// window's edge. Positions are mapped back through the letterbox onto the
// page. The machine's read step waits in MsgWaitForMultipleObjectsEx for
// the next message.
#include <windowsx.h>

#include "platform/machine/dos_files.h"
#include "platform/machine/key_buffer.h"
#include "platform/machine/mouse_driver.h"
#include "platform/machine/window_host.h"
#include "platform/platform.h"
#include "platform/win32/win32.h"

namespace {

bool news = false;  // input taken since the flag was cleared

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

bool take() {
  news = false;
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
  return news;
}

void pump() { take(); }

void wait(int timeout_ms) {
  MsgWaitForMultipleObjectsEx(0, nullptr, timeout_ms < 0 ? INFINITE : static_cast<DWORD>(timeout_ms),
                              QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  take();
}

// The new shape at once where the pointer is over the picture.
void show_pointer(bool shown) {
  POINT p;
  RECT rc;
  HWND w = win32::window();
  if (w && GetCursorPos(&p) && ScreenToClient(w, &p) && GetClientRect(w, &rc) && PtInRect(&rc, p))
    SetCursor(shown ? LoadCursorW(nullptr, IDC_ARROW) : nullptr);
}

const machine::WindowHost host = {take, pump, wait, win32::page_dirty, win32::present,
                                  show_pointer, nullptr, nullptr, nullptr, nullptr};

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
  machine::close_requested();
  news = true;
}

void host_window(bool open) {
  machine::set_window_host(open ? &host : nullptr);
  if (!open) machine::window_closed();
}

bool pointer_visible() { return mouse_driver::pointer_shown(); }

}  // namespace win32

// A window always has the system's pointer, so the driver is always there
// (mouse_driver.cpp).
void pf_mouse_read(int16_t* b, int16_t* x, int16_t* y) {
  dos_files::forget_failure();  // the game went on: an answered failure names no fatal stop
  machine::read_step();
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

void pf_set_close_handler(void (*fn)()) { machine::set_close_handler(fn); }
