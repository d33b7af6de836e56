// The Windows game: the real MAIN over the Win32 backend, in the folder it
// plays in; standard output, the break keys and the end of the process.
//
// Started in a folder that holds all three data files, it plays there (a
// portable install, the usual way a zip is used). Otherwise it plays in
// %APPDATA%\TORIX, made on the first start: the font and the picture come
// from beside torix.exe (brought up to date on every start), the default
// cube file only when there is none yet.
// The game's header first: the shell's headers define a macro V_INT.
#include "shell/torix.h"

#include <shlobj.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/machine/block.h"
#include "platform/platform.h"
#include "platform/win32/win32.h"

namespace {

const wchar_t* const DATA_FILES[] = {L"torix.sav", L"torix.fnt", L"torix.pcy"};

bool is_file(const std::wstring& path) {
  DWORD a = GetFileAttributesW(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool holds_all(const std::wstring& dir) {
  for (const wchar_t* f : DATA_FILES)
    if (!is_file(dir + L"\\" + f)) return false;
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

std::string fatal_text;  // what the text screen shows since it was cleared
bool silenced = false;

BOOL WINAPI ignore_break(DWORD event) { return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT; }

std::string narrow(const std::wstring& w) {
  int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string s(n > 0 ? n - 1 : 0, '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, s.data(), n, nullptr, nullptr);
  return s;
}

// What to do after the fatal stop whose message is text; "" for none.
std::string hint(const std::string& text) {
  const std::string here = narrow(current_folder());
  static const char open_prefix[] = "Can't open file ";
  if (text.compare(0, sizeof open_prefix - 1, open_prefix) == 0) {
    std::string name = text.substr(sizeof open_prefix - 1);
    name = name.substr(0, name.find_first_of("\r\n"));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::wstring wide(name.begin(), name.end());
    if (is_file(current_folder() + L"\\" + wide))
      return name + " in " + here + " cannot be written (it is read-only or another program "
             "holds it); the settings were not saved.";
    return "The game needs torix.sav, torix.fnt and torix.pcy in its folder (" + here +
           "). Unzip all the files of the download into one folder and start torix.exe there.";
  }
  if (text.compare(0, 33, "TORIX reqires an EGA-Colormonitor") == 0)
    return "No window could be made for the game on this desktop.";
  return "";
}

void fatal_box() {
  std::string text;
  for (char c : fatal_text)
    if (c != '\a' && c != '\r') text += c;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  std::string h = hint(text);
  if (!h.empty()) text += "\n\n" + h;
  std::fprintf(stderr, "torix: %s\n", h.c_str());
  if (std::getenv("TORIX_NO_MESSAGE_BOX")) return;
  std::wstring wide(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
  MessageBoxW(nullptr, wide.c_str(), L"TORIX", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace

namespace win32 {

bool choose_folder(wchar_t* why, int why_len) {
  if (holds_all(current_folder())) return true;
  PWSTR roaming = nullptr;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &roaming) != S_OK) {
    CoTaskMemFree(roaming);
    lstrcpynW(why, L"no %APPDATA% folder", why_len);
    return false;
  }
  std::wstring dir = std::wstring(roaming) + L"\\TORIX";
  CoTaskMemFree(roaming);
  if (!CreateDirectoryW(dir.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    lstrcpynW(why, (L"cannot make " + dir).c_str(), why_len);
    return false;
  }
  const std::wstring from = exe_folder();
  for (const wchar_t* f : DATA_FILES) {
    const bool cube = std::wcscmp(f, L"torix.sav") == 0;
    if (is_file(from + L"\\" + f)) CopyFileW((from + L"\\" + f).c_str(), (dir + L"\\" + f).c_str(), cube);
  }
  return SetCurrentDirectoryW(dir.c_str()) != 0;
}

void write_out(const char* s) {
  HANDLE h = out_handle();
  if (h == INVALID_HANDLE_VALUE) return;
  DWORD n = 0;
  WriteFile(h, s, static_cast<DWORD>(std::strlen(s)), &n, nullptr);
}

}  // namespace win32

void pf_print(const char* s) {
  fatal_text += s;
  win32::write_out(s);
}

void pf_clear_text() { fatal_text.clear(); }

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
  if (code != 0) fatal_box();
  // Nothing typed into the console during the game reaches its prompt.
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  if (in && in != INVALID_HANDLE_VALUE && GetFileType(in) == FILE_TYPE_CHAR) FlushConsoleInputBuffer(in);
  std::exit(code);
}

int main() {
  // What was drawn is on the screen before a file operation blocks.
  machine::set_block_hook([](bool) { win32::present_now(); });
  wchar_t why[MAX_PATH + 64] = L"";
  if (!win32::choose_folder(why, MAX_PATH + 64)) {
    std::fwprintf(stderr, L"torix: %ls; playing in the current folder\n", why);
  }
  MAIN();
  return 0;
}
