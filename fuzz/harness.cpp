#include "fuzz/harness.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "ega640/ega640.h"
#include "menu/menu.h"
#include "mouse/mouse.h"
#include "platform/platform.h"
#include "platform/script/script.h"
#include "shell/torix.h"
#include "support/game_state.h"
#include "support/scratch_dir.h"
#include "video/video.h"

extern "C" void __sanitizer_report_error_summary(const char* error_summary);


void fuzz_enter_workdir() {
  static ScratchDir dir("fuzz");  // removed at the process's normal exit
  static bool entered = false;
  if (entered) return;
  dir.enter();
  entered = true;
}

void fuzz_write_file(const char* name, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(name, "wb");
  if (!f || (size && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) {
    std::perror(name);
    std::abort();
  }
}

Bytes fuzz_read_file(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void fuzz_fresh_game() {
  script_reset();
  script_set_time(1000);
  if (CHECK_MAUS() != 1) fuzz_fail("no mouse after script_reset", __FILE__, __LINE__);
  pf_set_disk_error_handler(HANDLER);
  reset_game_globals();
  SETVIDEO(0x10);
}

void fuzz_any_font() {
  static uint8_t glyphs[FONT_SIZE + 1];
  for (int i = 0; i < FONT_SIZE; ++i) glyphs[i] = static_cast<uint8_t>(0x81 | (i * 37));
  FONT_PTR = glyphs;
}

void fuzz_click_cell(int col, int row) {
  std::string at = std::to_string(8 * (col - 1) + 4) + " " + std::to_string(14 * (row - 1) + 7);
  script_push(("press " + at).c_str());
  script_push("release");
  script_push("wait 100");
}

bool ColourCount::operator==(const ColourCount& o) const {
  return std::memcmp(n, o.n, sizeof n) == 0;
}

bool fuzz_on_cuboid(int f, int x, int y) {
  int nx = f % 3 == 1 ? TIEFE : LAENGE;
  int ny = f % 3 == 2 ? TIEFE : HOEHE;
  return f >= 0 && f < 6 && x >= 0 && x < nx && y >= 0 && y < ny;
}

ColourCount fuzz_colours() {
  ColourCount c;
  for (int f = 0; f < 6; ++f)
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y < 5; ++y)
        if (fuzz_on_cuboid(f, x, y)) ++c.n[G_CU[25 * f + 5 * x + y]];
  return c;
}

void fuzz_fail(const char* what, const char* file, int line) {
  std::string s = std::string("torix fuzz check failed: ") + what + " (" + file + ":" +
                  std::to_string(line) + ")";
  std::fprintf(stderr, "%s\n", s.c_str());
  __sanitizer_report_error_summary(s.c_str());
  std::abort();
}
