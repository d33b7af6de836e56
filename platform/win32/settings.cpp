// The window from one run to the next: its size, where it was, whether it
// was maximised or fullscreen, in %LOCALAPPDATA%\TORIX\window, the same
// small text file as the Linux window's (platform/machine/window_settings).
// Local rather than roaming: a position means something only on this
// machine's monitors. Never beside torix.exe or in the cube file. A file
// that is missing, damaged or someone else's counts as none; the new one is
// written whole beside it and put in its place by a rename, so a write that
// fails leaves the old file as it was.
#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/machine/dos_files.h"
#include "platform/win32/win32.h"

namespace {

// The window's client size and outer place while it was last neither
// maximised, minimised nor fullscreen.
machine::WindowSettings noted;

int width(const RECT& r) { return r.right - r.left; }
int height(const RECT& r) { return r.bottom - r.top; }

long long overlap(const RECT& a, const RECT& b) {
  long long w = std::min(a.right, b.right) - std::max(a.left, b.left);
  long long h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
}

// v moved just enough that [v, v + len) lies within [lo, hi); lo where it
// cannot.
int within(int v, int len, int lo, int hi) { return std::max(lo, std::min(v, hi - len)); }

BOOL CALLBACK add_monitor(HMONITOR m, HDC, LPRECT, LPARAM list) {
  MONITORINFO mi = {};
  mi.cbSize = sizeof mi;
  auto* monitors = reinterpret_cast<std::vector<win32::Monitor>*>(list);
  if (GetMonitorInfoW(m, &mi)) {
    win32::Monitor one{mi.rcMonitor, mi.rcWork};
    if (mi.dwFlags & MONITORINFOF_PRIMARY) monitors->insert(monitors->begin(), one);
    else monitors->push_back(one);
  }
  return TRUE;
}

}  // namespace

namespace win32 {

std::wstring user_folder(const wchar_t* variable, const KNOWNFOLDERID& id) {
  wchar_t value[MAX_PATH];
  DWORD n = GetEnvironmentVariableW(variable, value, MAX_PATH);
  if (n > 0 && n < MAX_PATH) return std::wstring(value, n);
  // Started without the variable: the shell's own answer, its libraries
  // loaded only now.
  using Known = HRESULT(WINAPI*)(const KNOWNFOLDERID&, DWORD, HANDLE, PWSTR*);
  using Free = void(WINAPI*)(void*);
  HMODULE shell = LoadLibraryW(L"shell32.dll"), ole = LoadLibraryW(L"ole32.dll");
  auto known = reinterpret_cast<Known>(reinterpret_cast<void*>(GetProcAddress(shell, "SHGetKnownFolderPath")));
  auto release = reinterpret_cast<Free>(reinterpret_cast<void*>(GetProcAddress(ole, "CoTaskMemFree")));
  PWSTR path = nullptr;
  std::wstring folder;
  if (known && release && known(id, 0, nullptr, &path) == S_OK) folder = path;
  if (release) release(path);
  return folder;
}

std::wstring settings_path() {
  const std::wstring local = user_folder(L"LOCALAPPDATA", FOLDERID_LocalAppData);
  return local.empty() ? local : local + L"\\TORIX\\window";
}

bool settings_load(const std::wstring& path, machine::WindowSettings* s) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  char text[machine::WINDOW_SETTINGS_MAX + 1];
  DWORD n = 0;
  bool read = ReadFile(f, text, sizeof text, &n, nullptr) != 0;
  CloseHandle(f);
  return read && machine::parse_window_settings(text, n, s);
}

bool settings_save(const std::wstring& path, const machine::WindowSettings& s) {
  const size_t slash = path.find_last_of(L'\\');
  if (path.empty() || slash == std::wstring::npos) return false;
  CreateDirectoryW(path.substr(0, slash).c_str(), nullptr);  // TORIX, the first time
  const std::wstring part = path + L".new";
  HANDLE f = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  const std::string text = machine::window_settings_text(s);
  // A test's fault stops the write halfway, as a full disk would.
  uint16_t reach = 0;
  const int fault = dos_files::fault ? dos_files::fault(PF_OP_WRITE, "window", 0, &reach) : 0;
  const DWORD len = static_cast<DWORD>(fault ? text.size() / 2 : text.size());
  DWORD n = 0;
  bool ok = WriteFile(f, text.data(), len, &n, nullptr) && n == text.size();
  ok = FlushFileBuffers(f) && ok;
  ok = CloseHandle(f) && ok;
  if (ok && MoveFileExW(part.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  DeleteFileW(part.c_str());
  return false;
}

Placement first_placement(const machine::WindowSettings* last, const Monitor* monitors, int n, const RECT& frame) {
  const int fw = width(frame), fh = height(frame);
  int on = 0;
  long long best = 0;
  if (last && last->placed) {
    const RECT was = {last->x, last->y, last->x + last->w + fw, last->y + last->h + fh};
    for (int i = 0; i < n; ++i)
      if (overlap(was, monitors[i].area) > best) {
        best = overlap(was, monitors[i].area);
        on = i;
      }
  }
  const RECT work = n > 0 ? monitors[on].work : RECT{0, 0, 0, 0};
  int w = 0, h = 0;
  machine::first_window_size(last, width(work), height(work), width(work) - fw, height(work) - fh, &w, &h);
  Placement p{0, 0, w + fw, h + fh};
  if (best > 0) {
    p.x = within(last->x, p.w, work.left, work.right);
    p.y = within(last->y, p.h, work.top, work.bottom);
  } else {
    p.x = work.left + std::max(0, (width(work) - p.w) / 2);
    p.y = work.top + std::max(0, (height(work) - p.h) / 2);
  }
  return p;
}

Placement first_window(const RECT& frame, machine::WindowSettings* last) {
  std::vector<Monitor> monitors;
  EnumDisplayMonitors(nullptr, nullptr, add_monitor, reinterpret_cast<LPARAM>(&monitors));
  if (monitors.empty()) {
    Monitor primary{{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, {}};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &primary.work, 0);
    monitors.push_back(primary);
  }
  *last = machine::WindowSettings();
  const bool known = settings_load(settings_path(), last);
  view::note_mute_setting(known && last->mute);
  if (!known) *last = machine::WindowSettings();
  return first_placement(known ? last : nullptr, monitors.data(), static_cast<int>(monitors.size()), frame);
}

void note_window(HWND w) {
  WINDOWPLACEMENT p = {};
  p.length = sizeof p;
  RECT outer, client;
  if (IsZoomed(w) || IsIconic(w) || !GetWindowPlacement(w, &p) || !GetWindowRect(w, &outer) ||
      !GetClientRect(w, &client))
    return;
  // A window snapped to a side of the screen is not maximised, but Windows
  // keeps its size from before the snap to give back: that one counts.
  if (width(outer) != width(p.rcNormalPosition) || height(outer) != height(p.rcNormalPosition)) return;
  if (client.right < 1 || client.bottom < 1) return;
  noted.w = client.right;
  noted.h = client.bottom;
  noted.placed = true;
  noted.x = outer.left;
  noted.y = outer.top;
}

void save_window(HWND w, bool fullscreen, const WINDOWPLACEMENT& before_fullscreen) {
  if (noted.w < 1) return;
  WINDOWPLACEMENT p = {};
  p.length = sizeof p;
  if (fullscreen) p = before_fullscreen;
  else if (!GetWindowPlacement(w, &p)) p.showCmd = SW_SHOWNORMAL;
  machine::WindowSettings s = noted;
  s.mute = view::mute_setting();  // kept as the player wrote it
  s.fullscreen = fullscreen;
  s.maximised = p.showCmd == SW_SHOWMAXIMIZED ||
                (p.showCmd == SW_SHOWMINIMIZED && (p.flags & WPF_RESTORETOMAXIMIZED));
  settings_save(settings_path(), s);
}

}  // namespace win32
