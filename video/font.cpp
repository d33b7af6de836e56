// LOADFONT: reads the 96 glyphs of the font file into FONT_PTR once at
// start-up; the buffer is kept for the whole run.
#include <cstdlib>

#include "ega640/ega640.h"
#include "platform/platform.h"
#include "shell/torix.h"
#include "video/video.h"

void LOADFONT() {
  const int16_t h = pf_open(FONT_NAME, PF_READ_ONLY);
  if (h < 0) ENDE("Can't open file TORIX.FNT");
  // calloc: glyph bytes that a short file does not supply stay 0 (blank).
  FONT_PTR = static_cast<uint8_t*>(std::calloc(FONT_SIZE + 1, 1));
  if (!FONT_PTR) ENDE("Out of memory.");
  pf_read(h, FONT_PTR, FONT_SIZE);
  pf_close(h);
}
