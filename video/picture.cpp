// SHOWPCY: reads the background picture and decodes it onto the screen.
// The file's bytes are held only while drawing.
#include <cstdlib>

#include "ega640/ega640.h"
#include "platform/platform.h"
#include "shell/torix.h"
#include "video/video.h"

void SHOWPCY() {
  auto* buf = static_cast<uint8_t*>(std::malloc(PCY_SIZE + 1));
  if (!buf) ENDE("Out of memory.");
  const int16_t h = pf_open(PCY_NAME, PF_READ_ONLY);
  if (h < 0) {
    std::free(buf);
    ENDE("Can't open file TORIX.PCY");
  }
  const int16_t got = pf_read(h, buf, PCY_SIZE);
  pf_close(h);
  // A short file: only the records actually read are drawn.
  DRAWPCY(buf, got > 0 ? static_cast<uint16_t>(got) : 0);
  std::free(buf);
}
