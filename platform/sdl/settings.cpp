// The window's size and fullscreen state from one run to the next, in a
// small text file of the player's own: $XDG_CONFIG_HOME/torix/window, or
// ~/.config/torix/window. Never in the cube file, whose bytes are the
// game's. A file that is missing, unreadable or odd counts as none; one
// that cannot be written is left as it was, with nothing said. Anything
// but a regular file there (a named pipe, a folder, a device) is passed
// over with one line, and never waited for nor replaced.
#include <fcntl.h>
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

const char* kind_of(mode_t m) {
  if (S_ISDIR(m)) return "a folder";
  if (S_ISFIFO(m)) return "a named pipe";
  if (S_ISCHR(m) || S_ISBLK(m)) return "a device";
  return "no regular file";
}

// Whether path names something that is no regular file, then said in a
// line when told.
bool is_other(const std::string& path, bool told) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return false;
  if (told)
    std::fprintf(stderr, "torix: the window settings file %s is %s; passed over\n", path.c_str(),
                 kind_of(st.st_mode));
  return true;
}

}  // namespace

namespace sdl {

bool window_settings_load(WindowSettings* s) {
  std::string dir = folder();
  if (dir.empty()) return false;
  const std::string path = dir + "/window";
  if (is_other(path, true)) return false;
  // O_NONBLOCK: should a named pipe have taken the file's place since, the
  // open does not wait for a writer, and fstat refuses it.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return false;
  }
  char text[machine::WINDOW_SETTINGS_MAX + 1];
  size_t n = 0;
  ssize_t got = 1;
  while (n < sizeof text && (got = read(fd, text + n, sizeof text - n)) > 0) n += static_cast<size_t>(got);
  close(fd);
  return got >= 0 && machine::parse_window_settings(text, n, s);
}

void window_settings_save(const WindowSettings& s) {
  std::string dir = folder();
  if (dir.empty()) return;
  // The folders, as mkdir -p makes them: ~/.config may not be there yet.
  for (size_t at = 1; at != std::string::npos; at = dir.find('/', at + 1))
    mkdir(dir.substr(0, dir.find('/', at + 1)).c_str(), 0755);
  std::string path = dir + "/window", part = path + ".new";
  if (is_other(path, false)) return;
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
