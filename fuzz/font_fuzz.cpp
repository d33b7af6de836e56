// The font file as LOADFONT reads it: the input is the whole file. Every
// code 20h..7Fh is then drawn alone in the cells at the corners and the
// middle of the screen and compared with the glyph bytes of the file (bytes
// beyond a short file count as blank), and whole rows of text run into the
// right edge, codes without a glyph among them.
#include <cstdlib>
#include <cstring>

#include "ega640/ega640.h"
#include "fuzz/harness.h"
#include "platform/platform.h"
#include "video/video.h"

namespace {

struct Cell {
  int16_t col, row;
};
const Cell CELLS[] = {{1, 1}, {80, 1}, {1, 25}, {80, 25}, {40, 13}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_enter_workdir();
  fuzz_fresh_game();
  fuzz_write_file("torix.fnt", data, size);
  std::free(FONT_PTR);  // loaded once per run by the game; once per input here
  FONT_PTR = nullptr;
  LOADFONT();
  FUZZ_CHECK(FONT_PTR != nullptr);

  uint8_t* page = pf_page();
  for (int code = 0x20; code <= 0x7F; ++code) {
    const char text[2] = {static_cast<char>(code), 0};
    const size_t glyph = static_cast<size_t>(code - 0x20) * 12;
    for (const Cell& c : CELLS) {
      const int16_t farbe = static_cast<int16_t>(1 + (code + c.col) % 15);
      DISPLAY(c.col, c.row, text, farbe);
      const int x0 = 8 * (c.col - 1), y0 = 14 * (c.row - 1);
      for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 8; ++x) {
          const uint8_t bits = y < 2 || glyph + y - 2 >= size ? 0 : data[glyph + y - 2];
          uint8_t& p = page[(y0 + y) * PF_WIDTH + x0 + x];
          FUZZ_CHECK(p == ((bits & (0x80 >> x)) ? farbe : 0));
          p = 0;
        }
    }
  }

  // Rows of 80 and more characters from several columns, with codes below
  // 20h and above 7Fh among them, and a colour beyond 15.
  char row[100];
  for (int i = 0; i < 99; ++i) row[i] = static_cast<char>(0x20 + (i * 7) % 0x60);
  row[5] = 0x01;
  row[17] = static_cast<char>(0x80);
  row[33] = static_cast<char>(0xFF);
  row[99] = 0;
  DISPLAY(1, 1, row, 15);
  DISPLAY(1, 25, row, 0x1F);
  DISPLAY(60, 13, row, 4);
  DISPLAY(80, 25, row + 90, 7);
  DISPLAY(62, 9, "", 4);
  for (int i = 0; i < PF_WIDTH * PF_HEIGHT; ++i) FUZZ_CHECK(page[i] < 16);
  return 0;
}
