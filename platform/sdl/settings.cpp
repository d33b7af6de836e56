// The window's size and fullscreen state from one run to the next, in a
// small text file of the player's own: $XDG_CONFIG_HOME/torix/window, or
// ~/.config/torix/window. Never in the cube file, whose bytes are the
// game's. A file that is missing, unreadable or odd counts as none; one
// that cannot be written is left as it was, with nothing said.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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
  std::FILE* f = std::fopen((dir + "/window").c_str(), "r");
  if (!f) return false;
  WindowSettings got{0, 0, false};
  char line[80];
  while (std::fgets(line, sizeof line, f)) {
    char key[16];
    int value = 0;
    if (line[0] == '#' || std::sscanf(line, "%15s %d", key, &value) != 2) continue;
    if (std::strcmp(key, "width") == 0) got.w = value;
    if (std::strcmp(key, "height") == 0) got.h = value;
    if (std::strcmp(key, "fullscreen") == 0) got.fullscreen = value == 1;
  }
  std::fclose(f);
  if (got.w < 160 || got.h < 120 || got.w > 16384 || got.h > 16384) return false;
  *s = got;
  return true;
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
  bool ok = std::fprintf(f, "# TORIX's window at the end of the last game\nwidth %d\nheight %d\nfullscreen %d\n",
                         s.w, s.h, s.fullscreen ? 1 : 0) > 0;
  ok = std::fflush(f) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  // A whole file or the old one, never half of each.
  if (!ok || std::rename(part.c_str(), path.c_str()) != 0) unlink(part.c_str());
}

}  // namespace sdl
