// What the platform is told of the game (platform.h): the names of the data
// files, and how much of the screen a picture file's runs cover, decoded as
// DRAWPCY decodes them.
#include "ega640/ega640.h"
#include "menu/menu.h"
#include "platform/platform.h"

const char* pf_data_file(int16_t which) {
  if (which == PF_CUBE_FILE) return SAV_NAME;
  if (which == PF_FONT_FILE) return FONT_NAME;
  return PCY_NAME;
}

int32_t pf_picture_pixels(const uint8_t* ptr, uint16_t anz) {
  int32_t pixels = 0;
  uint8_t farbe = 0;
  uint16_t len = 0;
  while (const uint16_t n = pcy_run(ptr, anz, &farbe, &len)) {
    ptr += n;
    anz = static_cast<uint16_t>(anz - n);
    pixels += len;
  }
  return pixels;
}
