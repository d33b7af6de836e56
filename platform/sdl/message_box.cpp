// After a fatal stop, a line on standard error that says what to do, from
// what failed just before it (the display check or a file operation), and
// the message with that line in a message box for a player who started the
// game from a desktop menu and has no terminal to read it on.
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/machine/dos_files.h"
#include "platform/posix/posix.h"
#include "platform/sdl/sdl.h"

namespace {

std::string fatal_text;
bool fatal = false;
std::string display_failure;  // why the display check found no display

void keep_text(const char* s) { fatal_text += s; }

bool has(const char* var) {
  const char* v = std::getenv(var);
  return v && *v;
}

// Why no window could be opened. The check's own error has been overwritten
// by its clean-up; a fresh start of SDL's video tells it again, for the
// driver asked for or else for each desktop driver.
std::string display_reason() {
  std::string why;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const bool any = !asked || !*asked;
  for (const char* driver : {asked, "x11", "wayland"}) {
    if (!driver || !*driver || (!any && driver != asked)) continue;
    if (!why.empty()) why += "; ";
    why += std::string(driver) + ": ";
    if (any && std::strcmp(driver, "wayland") == 0 && !sdl::wayland_serves()) {
      why += "no compositor with a seat";
    } else if (SDL_VideoInit(driver) != 0) {
      why += SDL_GetError();
    } else {
      why += "no screen to show a window on";
      SDL_VideoQuit();
    }
  }
  return why;
}

// What to do, in one line: "" when neither the display check nor a file
// operation failed (no mouse, no memory).
std::string hint() {
  if (!display_failure.empty())
    return "no display could be opened (SDL: " + display_failure +
           "); start the game in a desktop session, or set DISPLAY or WAYLAND_DISPLAY";
  return dos_files::failure_hint(
      "start it with the installed launcher torix, which sets up its data folder (as make play "
      "does), or in a folder that holds all three");
}

// text broken into lines of at most `width` characters at spaces.
std::string wrapped(const std::string& text, size_t width) {
  std::string out, line;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(at, end - at);
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      out += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    at = end + 1;
  }
  return out + line;
}

}  // namespace

namespace sdl {

void display_check_failed() { display_failure = display_reason(); }

void fatal_stop_begins() {
  fatal = true;
  fatal_text.clear();
  pf_posix_print_hook = keep_text;
}

void fatal_stop_box() {
  if (!fatal) return;
  fatal = false;
  pf_posix_print_hook = nullptr;
  const std::string what_to_do = hint();
  if (!what_to_do.empty()) std::fprintf(stderr, "torix: %s\n", what_to_do.c_str());
  if (isatty(STDOUT_FILENO) || has("TORIX_NO_MESSAGE_BOX")) return;
  if (!has("DISPLAY") && !has("WAYLAND_DISPLAY")) return;
  std::string text;
  for (char c : fatal_text)
    if (c == '\n' || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)) text += c;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  if (text.empty()) return;
  if (!what_to_do.empty()) {
    std::string line = what_to_do;
    line[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
    text += "\n\n" + wrapped(line + ".", 72);
  }
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "TORIX", text.c_str(), nullptr);
}

}  // namespace sdl
