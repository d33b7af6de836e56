#include "support/error_box.h"

#include <filesystem>

#include "ega640/ega640.h"
#include "menu/menu.h"
#include "platform/platform.h"
#include "platform/script/script.h"
#include "video/video.h"

namespace fs = std::filesystem;

const char* const BOX_MESSAGE[4] = {nullptr, "Disk is write-proteced.", "Drive is not ready.",
                                    "Can't open file TORIX.SAV"};
const int16_t BOX_MESSAGE_COL[4] = {0, 29, 31, 28};

Bytes expected_box(int code) {
  static bool font = false;
  if (!font) {
    fs::path old = fs::current_path();
    fs::current_path(TORIX_DATA_DIR);
    script_reset();
    LOADFONT();
    fs::current_path(old);
    font = true;
  }
  SETVIDEO(0x10);
  QUICKFENSTER(26, 11, 55, 15, 4);
  DISPLAY(BOX_MESSAGE_COL[code], 12, BOX_MESSAGE[code], 14);
  INIT_BUTTON(1);
  BUTTON(38, 14, 43, MO);
  REL_BUTTON();
  return Bytes(pf_page(), pf_page() + PF_WIDTH * PF_HEIGHT);
}

bool box_is(const Bytes& got, int code) {
  const Bytes want = expected_box(code);
  for (int y = 139; y <= 210; ++y)
    for (int x = 199; x <= 440; ++x)
      if (pixel(got, x, y) != pixel(want, x, y)) return false;
  return true;
}
