// The floor for the Windows game's start-up: a minimal Win32 program that
// opens a window whose client area is W x H pixels (arguments, default
// 640 x 480), fills a DIB section of that size with one colour (the yellow
// of the game's welcome box, so that the same look at one pixel finds the
// first frame of both), draws it with BitBlt in WM_PAINT, and waits in a
// GetMessage loop until it is closed. Its window is called "bare_win32".
//   bare_win32.exe [W H]
#include <windows.h>

#include <cstdint>
#include <cstdlib>

namespace {

HDC image_dc = nullptr;
int image_w = 640, image_h = 480;

LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      BitBlt(dc, 0, 0, image_w, image_h, image_dc, 0, 0, SRCCOPY);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE inst, HINSTANCE, LPSTR, int show) {
  if (__argc >= 3) {
    image_w = std::atoi(__argv[1]);
    image_h = std::atoi(__argv[2]);
  }
  if (image_w <= 0 || image_h <= 0) return 2;

  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = image_w;
  bi.bmiHeader.biHeight = -image_h;  // top row first
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP image = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!image) return 1;
  uint32_t* px = static_cast<uint32_t*>(bits);
  for (int i = 0; i < image_w * image_h; ++i) px[i] = 0xFFFF55;  // 0xRRGGBB
  image_dc = CreateCompatibleDC(nullptr);
  SelectObject(image_dc, image);

  WNDCLASSW wc = {};
  wc.lpfnWndProc = window_proc;
  wc.hInstance = inst;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  wc.lpszClassName = L"bare_win32";
  if (!RegisterClassW(&wc)) return 1;
  RECT r = {0, 0, image_w, image_h};
  DWORD style = WS_OVERLAPPEDWINDOW;
  AdjustWindowRect(&r, style, FALSE);
  HWND hwnd = CreateWindowW(L"bare_win32", L"bare_win32", style, CW_USEDEFAULT, CW_USEDEFAULT,
                            r.right - r.left, r.bottom - r.top, nullptr, nullptr, inst, nullptr);
  if (!hwnd) return 1;
  ShowWindow(hwnd, show);
  UpdateWindow(hwnd);

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
