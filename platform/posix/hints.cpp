// What a player on Linux reads on standard error beside the game's own
// messages: what to do after a fatal stop, and a warning for a data file
// that is too short or damaged (the game itself goes on with it).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "platform/posix/posix.h"

namespace {

std::string here() {
  char buf[4096];
  return getcwd(buf, sizeof buf) ? std::string(buf) : std::string("the current folder");
}

// Why NAME cannot be opened for reading, or else for writing; "" if it can.
std::string why_not(const char* name, bool* for_writing) {
  *for_writing = false;
  for (int flags : {O_RDONLY, O_WRONLY}) {
    int fd = open(name, flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return std::strerror(errno);
    struct stat st;
    bool file = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    close(fd);
    if (!file) return "it is not a regular file";
    *for_writing = true;
  }
  return "";
}

void file_hint(const char* upper) {
  std::string name;
  for (const char* c = upper; *c; ++c) name += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  bool writing = false;
  std::string why = why_not(name.c_str(), &writing);
  std::string where = here();
  if (writing) {
    std::fprintf(stderr, "torix: cannot write %s in %s: %s; the settings were not saved\n",
                 name.c_str(), where.c_str(), why.c_str());
    return;
  }
  if (why.empty()) why = "it could not be opened";
  std::fprintf(stderr,
               "torix: cannot read %s in %s: %s; the game needs torix.sav, torix.fnt and torix.pcy "
               "in its folder: start it with the installed launcher torix, which sets up its data "
               "folder, or in a folder that holds all three (make play: build/play)\n",
               name.c_str(), where.c_str(), why.c_str());
}

}  // namespace

void pf_posix_fatal_hint(const char* message, std::string (*display_reason)()) {
  static const char open_prefix[] = "Can't open file ";
  if (std::strncmp(message, open_prefix, sizeof open_prefix - 1) == 0) {
    std::string file(message + sizeof open_prefix - 1);
    file = file.substr(0, file.find_first_of("\r\n"));
    file_hint(file.c_str());
  } else if (std::strncmp(message, "TORIX reqires an EGA-Colormonitor", 33) == 0) {
    std::string why = display_reason ? display_reason() : "";
    std::fprintf(stderr,
                 "torix: no display could be opened (SDL: %s); start the game in a desktop session, "
                 "or set DISPLAY or WAYLAND_DISPLAY\n",
                 why.empty() ? "no reason given" : why.c_str());
  }
}

void pf_posix_check_data(const char* name, const void* buf, int got, int asked) {
  if (std::strcmp(name, "torix.fnt") == 0) {
    if (got < asked)
      std::fprintf(stderr,
                   "torix: warning: %s/torix.fnt has %d of the font's %d bytes; the glyphs "
                   "it lacks are drawn blank\n",
                   here().c_str(), got, asked);
    return;
  }
  if (std::strcmp(name, "torix.pcy") != 0) return;
  if (got < asked) {
    std::fprintf(stderr,
                 "torix: warning: %s/torix.pcy has %d of the picture's %d bytes; only the part "
                 "read is drawn\n",
                 here().c_str(), got, asked);
    return;
  }
  // The runs of a sound picture cover the screen exactly.
  const auto* b = static_cast<const uint8_t*>(buf);
  long pixels = 0;
  for (int i = 0; i < got; ++i) {
    long len = b[i] & 0x07;
    if (b[i] & 0x80) {
      if (i + 1 == got) break;
      len = len * 256 + b[++i];
    }
    pixels += len + 1;
  }
  const long screen = long{PF_WIDTH} * PF_HEIGHT;
  if (pixels != screen)
    std::fprintf(stderr,
                 "torix: warning: %s/torix.pcy is damaged: its runs cover %ld of the screen's "
                 "%ld pixels; the picture is drawn as it stands\n",
                 here().c_str(), pixels, screen);
}
