// The visible page written out: as a PNG through the default EGA palette,
// as the 4:3 picture that a player's window shows, or as the raw colour
// indices, row by row.
#include <cstdio>
#include <png.h>
#include <vector>

#include "platform/machine/palette.h"
#include "platform/machine/scaler.h"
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
// Palette rows of the page, or (palette false) RGB rows of w x h.
bool encode(std::FILE* f, png_bytep* rows, bool palette, int w, int h) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h),
               palette ? 4 : 8, palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (palette) png_set_PLTE(png, info, PALETTE.c, 16);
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
  bool ok = encode(f, rows, true, PF_WIDTH, PF_HEIGHT);
  return std::fclose(f) == 0 && ok;
}

bool script_write_picture(const char* path) {
  enum { W = 640, H = 480 };
  static view::Scaler scaler;
  if (scaler.w != W) view::scaler_setup(scaler, W, H);
  std::vector<uint32_t> argb(W * H);
  view::scaler_draw(scaler, pf_page(), PF_EGA_ARGB.data(), 0, W, 0, H,
                    reinterpret_cast<uint8_t*>(argb.data()), W * 4);
  std::vector<png_byte> rgb(argb.size() * 3);
  std::vector<png_bytep> rows(H);
  for (size_t i = 0; i < argb.size(); ++i) {
    rgb[3 * i] = static_cast<png_byte>(argb[i] >> 16);
    rgb[3 * i + 1] = static_cast<png_byte>(argb[i] >> 8);
    rgb[3 * i + 2] = static_cast<png_byte>(argb[i]);
  }
  for (int y = 0; y < H; ++y) rows[y] = &rgb[static_cast<size_t>(y) * W * 3];
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  bool ok = encode(f, rows.data(), false, W, H);
  return std::fclose(f) == 0 && ok;
}

bool script_write_screen(const char* path) {
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  size_t n = std::fwrite(pf_page(), 1, PF_WIDTH * PF_HEIGHT, f);
  return std::fclose(f) == 0 && n == PF_WIDTH * PF_HEIGHT;
}
