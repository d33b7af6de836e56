// The Windows game: the real MAIN over the Win32 backend, in the folder it
// plays in; standard output, the break keys and the end of the process.
//
// Started in a folder that holds all three data files, it plays there (a
// portable install, the usual way a zip is used). Otherwise it plays in
// %APPDATA%\TORIX, made on the first start: the font and the picture come
// from beside torix.exe (brought up to date on every start), the default
// cube file only when there is none yet.
#include <shlobj.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/machine/dos_files.h"
#include "platform/machine/file_host.h"
#include "platform/platform.h"
#include "platform/win32/win32.h"

namespace {

// The name of a data file of the game's (PF_CUBE_FILE ...), as Windows spells it.
std::wstring data_file(int16_t which) {
  const std::string name = pf_data_file(which);
  return std::wstring(name.begin(), name.end());
}

bool is_file(const std::wstring& path) {
  DWORD a = GetFileAttributesW(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool holds_all(const std::wstring& dir) {
  for (int16_t f : {PF_CUBE_FILE, PF_FONT_FILE, PF_PICTURE_FILE})
    if (!is_file(dir + L"\\" + data_file(f))) return false;
  return true;
}

std::wstring exe_folder() {
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring p(path, n < MAX_PATH ? n : 0);
  size_t slash = p.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring(L".") : p.substr(0, slash);
}

std::wstring current_folder() {
  wchar_t path[MAX_PATH];
  DWORD n = GetCurrentDirectoryW(MAX_PATH, path);
  return n > 0 && n < MAX_PATH ? std::wstring(path, n) : std::wstring(L".");
}

// Standard output as the game was given it: a file or pipe it was started
// with, else the console it was started from, else nothing.
HANDLE out_handle() {
  static HANDLE out = [] {
    HANDLE h = GetStdHandle(STD_OUTPUT_HANDLE);
    if (h && h != INVALID_HANDLE_VALUE) return h;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return INVALID_HANDLE_VALUE;
    return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
  }();
  return out;
}

bool silenced = false;

BOOL WINAPI ignore_break(DWORD event) { return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT; }

std::string narrow(const std::wstring& w) {
  int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string s(n > 0 ? n - 1 : 0, '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, s.data(), n, nullptr, nullptr);
  return s;
}

}  // namespace

namespace win32 {

bool choose_folder(std::string* why) {
  if (holds_all(current_folder())) return true;
  const std::wstring roaming = win32::user_folder(L"APPDATA", FOLDERID_RoamingAppData);
  if (roaming.empty()) {
    *why = "there is no %APPDATA% folder";
    return false;
  }
  CreateDirectoryW(roaming.c_str(), nullptr);  // where a new profile has none yet
  std::wstring dir = roaming + L"\\TORIX";
  if (!CreateDirectoryW(dir.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    *why = "cannot make " + narrow(dir) + ": " + file_host::words(static_cast<int>(GetLastError()));
    return false;
  }
  if (is_file(dir)) {
    *why = narrow(dir) + " is a file, not a folder";
    return false;
  }
  const std::wstring from = exe_folder();
  for (int16_t f : {PF_CUBE_FILE, PF_FONT_FILE, PF_PICTURE_FILE}) {
    const std::wstring name = L"\\" + data_file(f);
    if (is_file(from + name)) CopyFileW((from + name).c_str(), (dir + name).c_str(), f == PF_CUBE_FILE);
  }
  if (SetCurrentDirectoryW(dir.c_str())) return true;
  *why = "cannot play in " + narrow(dir) + ": " + file_host::words(static_cast<int>(GetLastError()));
  return false;
}

void write_out(const char* s) {
  HANDLE h = out_handle();
  if (h == INVALID_HANDLE_VALUE) return;
  DWORD n = 0;
  WriteFile(h, s, static_cast<DWORD>(std::strlen(s)), &n, nullptr);
}

}  // namespace win32

// Ctrl-C and Ctrl-Break from the console the game was started from reach
// nothing while the graphics screen is up.
void pf_break_silence() {
  if (!silenced) SetConsoleCtrlHandler(ignore_break, TRUE);
  silenced = true;
}

void pf_break_restore() {
  if (silenced) SetConsoleCtrlHandler(ignore_break, FALSE);
  silenced = false;
}

[[noreturn]] void pf_exit(int16_t code) {
  win32::close_window();
  if (code != 0) win32::fatal_box();
  // Nothing typed into the console during the game reaches its prompt.
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  if (in && in != INVALID_HANDLE_VALUE && GetFileType(in) == FILE_TYPE_CHAR) FlushConsoleInputBuffer(in);
  std::exit(code);
}

int main() {
  // A font or picture too short or damaged is told on standard error.
  dos_files::read_hook = dos_files::check_data;
  std::string why;
  if (!win32::choose_folder(&why)) {
    std::fprintf(stderr, "torix: %s; playing in the current folder\n", why.c_str());
    win32::playing_here_because(why);
  }
  MAIN();
  return 0;
}
