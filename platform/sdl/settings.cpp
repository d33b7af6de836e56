// The window's size and fullscreen state from one run to the next, in a
// small text file of the player's own: $XDG_CONFIG_HOME/torix/window, or
// ~/.config/torix/window. Never in the cube file, whose bytes are the
// game's. A file that is missing, unreadable or odd counts as none; one
// that cannot be written is left as it was, with nothing said.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/sdl/sdl.h"

namespace {

// The folder, "" without an absolute XDG_CONFIG_HOME or HOME.
std::string folder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/torix";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.config/torix";
  return "";
}

}  // namespace

namespace sdl {

bool window_settings_load(WindowSettings* s) {
  std::string dir = folder();
  if (dir.empty()) return false;
  std::FILE* f = std::fopen((dir + "/window").c_str(), "rb");
  if (!f) return false;
  char text[machine::WINDOW_SETTINGS_MAX + 1];
  size_t n = std::fread(text, 1, sizeof text, f);
  bool read = !std::ferror(f);
  std::fclose(f);
  return read && machine::parse_window_settings(text, n, s);
}

void window_settings_save(const WindowSettings& s) {
  std::string dir = folder();
  if (dir.empty()) return;
  // The folders, as mkdir -p makes them: ~/.config may not be there yet.
  for (size_t at = 1; at != std::string::npos; at = dir.find('/', at + 1))
    mkdir(dir.substr(0, dir.find('/', at + 1)).c_str(), 0755);
  std::string path = dir + "/window", part = path + ".new";
  std::FILE* f = std::fopen(part.c_str(), "w");
  if (!f) return;
  const std::string text = machine::window_settings_text(s);
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  ok = std::fflush(f) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  // A whole file or the old one, never half of each.
  if (!ok || std::rename(part.c_str(), path.c_str()) != 0) unlink(part.c_str());
}

}  // namespace sdl
