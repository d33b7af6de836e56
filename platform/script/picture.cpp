// The visible page written out: as a PNG through the default EGA palette, or
// as the raw colour indices, row by row.
#include <cstdio>
#include <png.h>

#include "platform/machine/palette.h"
#include "platform/script/internal.h"
#include "platform/script/script.h"

namespace {

struct PngPalette {
  png_color c[16];
  PngPalette() {
    for (int i = 0; i < 16; ++i) c[i] = png_color{pf_ega_red(i), pf_ega_green(i), pf_ega_blue(i)};
  }
};
const PngPalette PALETTE;

// libpng reports its errors by a long jump; the rows are prepared before it
// is set up, so nothing needs unwinding there.
bool encode(std::FILE* f, png_bytep* rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, PF_WIDTH, PF_HEIGHT, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, PALETTE.c, 16);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool script_write_png(const char* path) {
  static png_byte packed[PF_HEIGHT][PF_WIDTH / 2];
  static png_bytep rows[PF_HEIGHT];
  const uint8_t* page = pf_page();
  for (int y = 0; y < PF_HEIGHT; ++y) {
    for (int x = 0; x < PF_WIDTH; x += 2) {
      const uint8_t* p = page + y * PF_WIDTH + x;
      packed[y][x / 2] = static_cast<png_byte>(((p[0] & 15) << 4) | (p[1] & 15));
    }
    rows[y] = packed[y];
  }
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  bool ok = encode(f, rows);
  return std::fclose(f) == 0 && ok;
}

bool script_write_screen(const char* path) {
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  size_t n = std::fwrite(pf_page(), 1, PF_WIDTH * PF_HEIGHT, f);
  return std::fclose(f) == 0 && n == PF_WIDTH * PF_HEIGHT;
}
