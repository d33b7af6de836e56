// After a fatal stop, a line on standard error that says what to do, from
// what failed just before it (the display check or a file operation, as the
// machine's failure record keeps it), and the message with that line in a
// message box: a player who started the game from Explorer has no console
// to read it on.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/machine/dos_files.h"
#include "platform/platform.h"
#include "platform/win32/win32.h"

namespace {

std::string fatal_text;  // what the text screen shows since it was cleared
bool display_failed = false;
std::string folder_why;  // why the game plays in the current folder

// What to do, in one line: "" when neither the display check nor a file
// operation failed (no memory).
std::string hint() {
  if (display_failed) return "no window could be made for the game on this desktop";
  std::string h = dos_files::failure_hint(
      "unzip all the files of the download into one folder and start torix.exe there");
  if (!h.empty() && !folder_why.empty()) h += " (it plays in the current folder: " + folder_why + ")";
  return h;
}

}  // namespace

namespace win32 {

void display_check_failed() { display_failed = true; }

void playing_here_because(const std::string& why) { folder_why = why; }

void fatal_box() {
  std::string text;
  for (char c : fatal_text)
    if (c != '\a' && c != '\r') text += c;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  std::string h = hint();
  if (!h.empty()) {
    std::fprintf(stderr, "torix: %s\n", h.c_str());
    h[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(h[0])));
    text += "\n\n" + h + ".";
  }
  if (std::getenv("TORIX_NO_MESSAGE_BOX") || text.empty()) return;
  std::wstring wide(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
  MessageBoxW(nullptr, wide.c_str(), L"TORIX", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace win32

void pf_print(const char* s) {
  fatal_text += s;
  win32::write_out(s);
}

void pf_clear_text() { fatal_text.clear(); }
