// What a player on Linux reads beside the game's own messages: the file
// operation that failed before a fatal stop, in words, and a warning for a
// data file that is too short or damaged (the game itself goes on with it).
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "ega640/ega640.h"
#include "platform/platform.h"
#include "platform/posix/posix.h"

namespace {

std::string here() {
  char buf[4096];
  return getcwd(buf, sizeof buf) ? std::string(buf) : std::string("the current folder");
}

// The pixels that the runs of a picture file cover, decoded as the game
// decodes them.
long picture_pixels(const uint8_t* b, uint16_t got) {
  long pixels = 0;
  uint8_t farbe = 0;
  uint16_t len = 0;
  while (const uint16_t n = pcy_run(b, got, &farbe, &len)) {
    b += n;
    got = static_cast<uint16_t>(got - n);
    pixels += len;
  }
  return pixels;
}

}  // namespace

std::string pf_posix_failure_text() {
  const PosixFailure& f = pf_posix_last_failure();
  if (f.name.empty()) return "";
  return (f.writing ? "cannot write " : "cannot read ") + f.name + " in " + here() + ": " + f.why;
}

void pf_posix_check_data(const char* name, const void* buf, int got, int asked) {
  if (std::strcmp(name, FONT_NAME) == 0) {
    if (got < asked)
      std::fprintf(stderr,
                   "torix: warning: %s/%s has %d of the font's %d bytes; the glyphs it lacks "
                   "are drawn blank\n",
                   here().c_str(), name, got, asked);
    return;
  }
  if (std::strcmp(name, PCY_NAME) != 0) return;
  if (got < asked) {
    std::fprintf(stderr,
                 "torix: warning: %s/%s has %d of the picture's %d bytes; only the part read "
                 "is drawn\n",
                 here().c_str(), name, got, asked);
    return;
  }
  // The runs of a sound picture cover the screen exactly.
  const long pixels = picture_pixels(static_cast<const uint8_t*>(buf), static_cast<uint16_t>(got));
  const long screen = long{PF_WIDTH} * PF_HEIGHT;
  if (pixels != screen)
    std::fprintf(stderr,
                 "torix: warning: %s/%s is damaged: its runs cover %ld of the screen's %ld "
                 "pixels; the picture is drawn as it stands\n",
                 here().c_str(), name, pixels, screen);
}
