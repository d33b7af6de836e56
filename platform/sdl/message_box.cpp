// After a fatal stop, a line on standard error that says what to do, and
// the message in a message box for a player who started the game from a
// desktop menu and has no terminal to read it on.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/posix/posix.h"
#include "platform/sdl/sdl.h"

namespace {

std::string fatal_text;
bool fatal = false;

void keep_text(const char* s) { fatal_text += s; }

bool has(const char* var) {
  const char* v = std::getenv(var);
  return v && *v;
}

// Why no window could be opened. The display check's own error has been
// overwritten since; a fresh start of SDL's video tells it again, for the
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

}  // namespace

namespace sdl {

void fatal_stop_begins() {
  fatal = true;
  fatal_text.clear();
  pf_posix_print_hook = keep_text;
}

void fatal_stop_box() {
  if (!fatal) return;
  fatal = false;
  pf_posix_print_hook = nullptr;
  pf_posix_fatal_hint(fatal_text.c_str(), display_reason);
  if (isatty(STDOUT_FILENO) || has("TORIX_NO_MESSAGE_BOX")) return;
  if (!has("DISPLAY") && !has("WAYLAND_DISPLAY")) return;
  std::string text;
  for (char c : fatal_text)
    if (c == '\n' || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)) text += c;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  if (text.empty()) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "TORIX", text.c_str(), nullptr);
}

}  // namespace sdl
