// The screen in a window: the page drawn by the shared scaler into a DIB
// section of the client area's size, 4:3 and centred on black, and put on
// the window with BitBlt, only where the page changed. A window resized by
// its border keeps 4:3 as it is dragged; a maximised or fullscreen window
// shows the picture letterboxed. F11 and Alt+Enter toggle a borderless
// fullscreen window on the monitor it is on. The page is never put while
// the window is minimised. The window opens as the last run left it
// (settings.cpp).
#include <windowsx.h>

#include <algorithm>
#include <cstring>

#include "platform/machine/palette.h"
#include "platform/machine/scaler.h"
#include "platform/machine/screen.h"
#include "platform/machine/window_host.h"
#include "platform/platform.h"
#include "platform/win32/win32.h"

namespace {

const wchar_t CLASS_NAME[] = L"TORIX";
HWND hwnd = nullptr;
HDC mem_dc = nullptr;
HBITMAP dib = nullptr;
uint8_t* bits = nullptr;  // the client area, top-down, 32-bit B G R x
int dib_w = 0, dib_h = 0;
view::Scaler scaler;
machine::Rect pic{0, 0, 1, 1};
bool graphics = false;
bool redraw = true;  // the whole picture is to be drawn again
bool shown = false;
bool show_maximised = false, show_fullscreen = false;  // as the last run ended

void read_refresh_rate() {
  MONITORINFOEXW mi;
  mi.cbSize = sizeof mi;
  DEVMODEW mode = {};
  mode.dmSize = sizeof mode;
  DWORD hz = 60;
  if (GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &mi) &&
      EnumDisplaySettingsW(mi.szDevice, ENUM_CURRENT_SETTINGS, &mode) && mode.dmDisplayFrequency > 1)
    hz = mode.dmDisplayFrequency;
  machine::set_refresh_ms(std::max<DWORD>(1, 1000 / hz));
}

// A DIB section of the client area, all black, and the scaler for its picture.
void fit_to_client() {
  RECT rc;
  GetClientRect(hwnd, &rc);
  int w = std::max<int>(1, rc.right), h = std::max<int>(1, rc.bottom);
  if (w != dib_w || h != dib_h || !dib) {
    if (dib) DeleteObject(dib);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;  // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* p = nullptr;
    dib = CreateDIBSection(mem_dc, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
    bits = static_cast<uint8_t*>(p);
    if (!dib) bits = nullptr;
    SelectObject(mem_dc, dib);
    dib_w = dib ? w : 0;
    dib_h = dib ? h : 0;
  }
  if (bits) std::memset(bits, 0, static_cast<size_t>(dib_w) * dib_h * 4);
  pic = view::fit_4_3(dib_w, dib_h);
  view::scaler_setup(scaler, pic.w, pic.h);
  redraw = true;
}

// Scales the page's pixels [px0, px1) x [py0, py1) into the DIB and puts
// them on the window.
void draw(HDC dc, int px0, int px1, int py0, int py1) {
  machine::Rect c = view::scaler_cover(scaler, px0, px1, py0, py1);
  if (c.w <= 0 || c.h <= 0) return;
  view::scaler_draw(scaler, pf_page(), PF_EGA_ARGB.data(), c.x, c.x + c.w, c.y, c.y + c.h,
                    bits + (static_cast<size_t>(pic.y) * dib_w + pic.x) * 4, dib_w * 4);
  BitBlt(dc, pic.x + c.x, pic.y + c.y, c.w, c.h, mem_dc, pic.x + c.x, pic.y + c.y, SRCCOPY);
}

// The picture shown as the page is now; false if there is none to show.
bool draw_page() {
  if (!hwnd || !bits || !graphics || IsIconic(hwnd)) return false;
  machine::Rect rects[screen::MAX_RECTS];
  int n = screen::take_changes(rects);
  HDC dc = GetDC(hwnd);
  if (n < 0 || redraw) {
    draw(dc, 0, PF_WIDTH, 0, PF_HEIGHT);
    BitBlt(dc, 0, 0, dib_w, dib_h, mem_dc, 0, 0, SRCCOPY);
  } else {
    for (int i = 0; i < n; ++i)
      draw(dc, rects[i].x, rects[i].x + rects[i].w, rects[i].y, rects[i].y + rects[i].h);
  }
  ReleaseDC(hwnd, dc);
  GdiFlush();
  redraw = false;
  return true;
}

// The same, counted by the frame pacing.
void show() {
  if (draw_page()) machine::presented();
}

LRESULT CALLBACK window_proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (win32::input_message(msg, wp, lp)) return 0;
  switch (msg) {
    case WM_CLOSE: win32::close_requested(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(w, &ps);
      if (bits) {
        const RECT& r = ps.rcPaint;
        BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, mem_dc, r.left, r.top, SRCCOPY);
      }
      EndPaint(w, &ps);
      return 0;
    }
    case WM_SIZE:
      if (wp != SIZE_MINIMIZED && hwnd) {
        if (!win32::fullscreen_now()) win32::note_window(w);
        fit_to_client();
        show();  // also inside the loop of a resize by the border
      }
      return 0;
    case WM_MOVE:
      if (hwnd && !win32::fullscreen_now()) win32::note_window(w);
      return 0;
    case WM_SIZING: win32::keep_4_3(w, reinterpret_cast<RECT*>(lp), wp); return TRUE;
    case WM_DPICHANGED: {
      const RECT* r = reinterpret_cast<const RECT*>(lp);
      SetWindowPos(w, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_DISPLAYCHANGE: read_refresh_rate(); return 0;
    case WM_SETCURSOR:
      if (LOWORD(lp) == HTCLIENT) {
        SetCursor(win32::pointer_visible() ? LoadCursorW(nullptr, IDC_ARROW) : nullptr);
        return TRUE;
      }
      break;
    default: break;
  }
  return DefWindowProcW(w, msg, wp, lp);
}

// As the last run left it, or the largest 4:3 size in steps of 32 x 24 that
// leaves a tenth of the work area free, at least 640 x 480, in the screen's
// own pixels.
bool open_window() {
  if (hwnd) return true;
  HINSTANCE inst = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = window_proc;
  wc.hInstance = inst;
  wc.hIcon = LoadIconW(inst, MAKEINTRESOURCEW(1));
  wc.hIconSm = static_cast<HICON>(LoadImageW(inst, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                            GetSystemMetrics(SM_CYSMICON), 0));
  wc.hCursor = nullptr;
  wc.lpszClassName = CLASS_NAME;
  static bool registered = false;
  if (!registered && !RegisterClassExW(&wc)) return false;
  registered = true;
  const DWORD style = WS_OVERLAPPEDWINDOW;
  RECT frame = {0, 0, 0, 0};
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  machine::WindowSettings last;
  const win32::Placement at = win32::first_window(frame, &last);
  hwnd = CreateWindowExW(0, CLASS_NAME, L"TORIX", style, at.x, at.y, at.w, at.h, nullptr, nullptr, inst, nullptr);
  if (!hwnd) return false;
  show_maximised = last.maximised;
  show_fullscreen = last.fullscreen;
  win32::note_window(hwnd);
  if (!mem_dc) mem_dc = CreateCompatibleDC(nullptr);
  read_refresh_rate();
  fit_to_client();
  win32::host_window(true);
  return true;
}

}  // namespace

namespace win32 {

HWND window() { return hwnd; }

void close_window() {
  if (hwnd && shown) save_window(hwnd, fullscreen_now(), placement_before_fullscreen());
  if (hwnd) DestroyWindow(hwnd);
  hwnd = nullptr;
  fullscreen_forgotten();
  shown = false;
  host_window(false);
}

machine::Rect picture() { return pic; }

bool page_dirty() { return hwnd && bits && graphics && !IsIconic(hwnd) && (redraw || screen::changed()); }

void present() { show(); }

}  // namespace win32

int16_t pf_display_check() { return open_window() ? 1 : (win32::display_check_failed(), 0); }

// 10h shows the window with every pixel colour 0; 3, the text mode, closes it.
void pf_set_mode(uint8_t mode) {
  screen::mode_set();
  graphics = mode == 0x10;
  redraw = true;
  if (!graphics) {
    win32::close_window();
    return;
  }
  if (!open_window()) return;
  ShowWindow(hwnd, show_maximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
  SetForegroundWindow(hwnd);
  shown = true;
  if (show_fullscreen) win32::toggle_fullscreen();
  show_maximised = show_fullscreen = false;
  draw_page();  // the empty screen: the pacing holds back no drawing after it
}
