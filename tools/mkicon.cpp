// Makes the desktop icon from the game's own screen: the front view of a
// screen dump (224,000 colour indices), shown at the EGA's pixel aspect,
// centred on a transparent square PNG. An output name ending in .h gets the
// same pixels as a C++ header instead, for the window's icon.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/machine/palette.h"

namespace {

// The front view's area of the screen; its black background becomes clear.
const int LEFT = 20, TOP = 10, RIGHT = 308, BOTTOM = 192;
const double ASPECT = 1.37;  // an EGA pixel is this much taller than wide

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: mkicon SCREEN.bin SIZE OUT.png\n");
    return 2;
  }
  std::vector<unsigned char> screen(640 * 350);
  std::FILE* in = std::fopen(argv[1], "rb");
  if (!in || std::fread(screen.data(), 1, screen.size(), in) != screen.size()) {
    std::fprintf(stderr, "mkicon: %s: not a screen dump of 224000 bytes\n", argv[1]);
    return 1;
  }
  std::fclose(in);
  int size = std::atoi(argv[2]);
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "mkicon: size %s out of 16..1024\n", argv[2]);
    return 2;
  }
  const double w = RIGHT - LEFT + 1, h = (BOTTOM - TOP + 1) * ASPECT;
  const double scale = size / (w > h ? w : h);
  const int ox = static_cast<int>((size - w * scale) / 2), oy = static_cast<int>((size - h * scale) / 2);
  std::vector<unsigned char> rgba(static_cast<size_t>(size) * size * 4, 0);
  for (int y = 0; y < size; y++)
    for (int x = 0; x < size; x++) {
      int sx = LEFT + static_cast<int>((x - ox) / scale);
      int sy = TOP + static_cast<int>((y - oy) / scale / ASPECT);
      if (x < ox || y < oy || sx > RIGHT || sy > BOTTOM) continue;
      unsigned char c = screen[static_cast<size_t>(sy) * 640 + sx] & 15;
      if (c == 0) continue;
      unsigned char* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = pf_ega_red(c);
      p[1] = pf_ega_green(c);
      p[2] = pf_ega_blue(c);
      p[3] = 255;
    }
  std::FILE* out = std::fopen(argv[3], "wb");
  if (!out) {
    std::perror(argv[3]);
    return 1;
  }
  std::string name = argv[3];
  if (name.size() > 2 && name.compare(name.size() - 2, 2, ".h") == 0) {
    std::fprintf(out, "// Made by mkicon: the window icon, %d x %d RGBA.\n#pragma once\n", size, size);
    std::fprintf(out, "inline constexpr int TORIX_ICON_SIZE = %d;\n", size);
    std::fputs("inline constexpr unsigned char TORIX_ICON_RGBA[] = {", out);
    for (size_t i = 0; i < rgba.size(); ++i)
      std::fprintf(out, "%s%u,", i % 16 ? "" : "\n", static_cast<unsigned>(rgba[i]));
    std::fputs("};\n", out);
    return std::fclose(out) == 0 ? 0 : 1;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    std::fprintf(stderr, "mkicon: cannot write %s\n", argv[3]);
    return 1;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, static_cast<png_uint_32>(size), static_cast<png_uint_32>(size), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < size; y++) png_write_row(png, &rgba[static_cast<size_t>(y) * size * 4]);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return std::fclose(out) == 0 ? 0 : 1;
}
