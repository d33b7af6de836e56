// Makes a screenshot as a player sees the game: a screen dump of torix-headless
// (224,000 colour indices) scaled to a 4:3 picture the way the desktop window
// scales it (sharp enlargement, then smooth scaling), as an RGB PNG.
//   mkshot SCREEN.bin WIDTH HEIGHT OUT.png    (WIDTH : HEIGHT must be 4 : 3)
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/machine/layout.h"
#include "platform/machine/palette.h"
#include "platform/machine/scaler.h"
#include "platform/platform.h"

// Data passes through three buffers: the page of colour indices, a picture of 32-bit colours
// filled by the scaler, and packed RGB bytes that libpng writes row by row. The size and the dump
// are checked before the output is opened, so a refused input leaves an existing picture
// untouched. Bad arguments exit with 2, file and PNG failures with 1.
int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: mkshot SCREEN.bin WIDTH HEIGHT OUT.png\n");
    return 2;
  }
  const int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
  // atoi gives 0 for text that is no number, which the lower bounds refuse.
  if (w < 4 || w > 8192 || h < 3 || h > 8192 || !view::is_4_3(w, h)) {
    std::fprintf(stderr, "mkshot: %s x %s is no 4:3 size up to 8192\n", argv[2], argv[3]);
    return 2;
  }
  std::vector<uint8_t> page(PF_WIDTH * PF_HEIGHT);
  std::FILE* in = std::fopen(argv[1], "rb");
  // The extra fgetc must hit the end, so a longer file is refused as well as a short one.
  const bool whole = in && std::fread(page.data(), 1, page.size(), in) == page.size() &&
                     std::fgetc(in) == EOF;
  if (in) std::fclose(in);
  if (!whole) {
    std::fprintf(stderr, "mkshot: %s: not a screen dump of 224000 bytes\n", argv[1]);
    return 1;
  }
  view::Scaler s;
  view::scaler_setup(s, w, h);
  std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
  view::scaler_draw(s, page.data(), PF_EGA_ARGB.data(), 0, w, 0, h,
                   reinterpret_cast<uint8_t*>(argb.data()), w * 4);
  std::vector<uint8_t> rgb(argb.size() * 3);
  // Bits 16 to 23 hold red, and each cast keeps the low 8 bits: 0xFF55AA00 becomes 0x55, 0xAA,
  // 0x00, the top byte dropped.
  for (size_t i = 0; i < argb.size(); ++i) {
    rgb[3 * i] = static_cast<uint8_t>(argb[i] >> 16);
    rgb[3 * i + 1] = static_cast<uint8_t>(argb[i] >> 8);
    rgb[3 * i + 2] = static_cast<uint8_t>(argb[i]);
  }

  std::FILE* out = std::fopen(argv[4], "wb");
  if (!out) {
    std::perror(argv[4]);
    return 1;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports errors by jumping back here, so this must come before the calls that write.
  if (!info || setjmp(png_jmpbuf(png))) {
    std::fprintf(stderr, "mkshot: cannot write %s\n", argv[4]);
    return 1;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; y++) png_write_row(png, &rgb[static_cast<size_t>(y) * w * 3]);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  // Closing flushes the last buffered bytes, so a failure here also counts as a failed write.
  return std::fclose(out) == 0 ? 0 : 1;
}
