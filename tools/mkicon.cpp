// Makes the desktop icon from the game's own screen: the cube of the front
// view of a screen dump (224,000 colour indices), centred on a transparent
// square PNG. The page is taken in whole blocks of pixels, nearly square on
// the screen, each drawn as a whole number of icon pixels, so that at every
// size the squares come out as clean patches of their colours. "maskable":
// on opaque black, the cube inside the middle circle that an icon mask
// keeps. An output name ending in .h gets the same pixels as a C++ header
// instead, for the window's icon.
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/machine/palette.h"

namespace {

// The front view's area of the screen; its black background becomes clear.
const int LEFT = 20, TOP = 10, RIGHT = 308, BOTTOM = 192;
const double ASPECT = 1.37;  // an EGA pixel is this much taller than wide
const unsigned char CLEAR = 255;

// The picture's shape: blocks of BX x BY page pixels, each one cell of
// U x U icon pixels.
struct Shape {
  int bx, by, u, cells_w, cells_h;
};

// The finest picture of whole blocks and whole cells that fills at least
// three quarters of AVAIL pixels, its cells square on the screen to within
// 15 % (or, where none fills that much, the largest).
Shape choose(int w, int h, int avail) {
  Shape best{0, 0, 0, 0, 0};
  auto side = [](const Shape& s) { return s.u * std::max(s.cells_w, s.cells_h); };
  auto better = [&](const Shape& a, const Shape& b) {
    bool fa = 4 * side(a) >= 3 * avail, fb = 4 * side(b) >= 3 * avail;
    if (fa != fb) return fa;
    if (fa && a.bx * a.by != b.bx * b.by) return a.bx * a.by < b.bx * b.by;
    return side(a) > side(b);
  };
  for (int bx = 1; bx <= 32; bx++)
    for (int by = 1; by <= 32; by++) {
      double a = bx / (ASPECT * by);
      if (a > 1.15 || a < 1 / 1.15) continue;
      Shape s{bx, by, 0, (w + bx - 1) / bx, (h + by - 1) / by};
      s.u = avail / std::max(s.cells_w, s.cells_h);
      if (s.u >= 1 && (best.u == 0 || better(s, best))) best = s;
    }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && !(argc == 5 && std::string(argv[4]) == "maskable")) {
    std::fprintf(stderr, "usage: mkicon SCREEN.bin SIZE OUT.png [maskable]\n");
    return 2;
  }
  const bool maskable = argc == 5;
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

  // The cube: its box, and each pixel's colour, black lines inside it kept
  // (the cube is convex: inside is between the first and the last coloured
  // pixel of the row or of the column; a row or column can be all line).
  auto at = [&](int x, int y) { return static_cast<unsigned char>(screen[static_cast<size_t>(y) * 640 + x] & 15); };
  int x0 = RIGHT, x1 = LEFT, y0 = BOTTOM, y1 = TOP;
  for (int y = TOP; y <= BOTTOM; y++)
    for (int x = LEFT; x <= RIGHT; x++)
      if (at(x, y)) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  if (x1 < x0) {
    std::fprintf(stderr, "mkicon: %s: no cube in the front view\n", argv[1]);
    return 1;
  }
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;
  std::vector<int> row_lo(h, w), row_hi(h, -1), col_lo(w, h), col_hi(w, -1);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++)
      if (at(x0 + x, y0 + y)) {
        row_lo[y] = std::min(row_lo[y], x), row_hi[y] = std::max(row_hi[y], x);
        col_lo[x] = std::min(col_lo[x], y), col_hi[x] = std::max(col_hi[x], y);
      }
  auto colour = [&](int x, int y) -> unsigned char {
    if (x >= w || y >= h) return CLEAR;
    bool in_row = x >= row_lo[y] && x <= row_hi[y], in_column = y >= col_lo[x] && y <= col_hi[x];
    if (!in_row && !in_column) return CLEAR;
    return at(x0 + x, y0 + y);
  };

  // Each cell: clear where most of its block is; black where a line crosses
  // a block of at most 12 pixels (larger ones would be all line); else the
  // block's most frequent face colour.
  const int avail = maskable ? size * 62 / 100 : size;  // a mask keeps a circle of 0.8 size
  const Shape s = choose(w, h, avail);
  const int pw = s.cells_w * s.u, ph = s.cells_h * s.u;
  const int ox = (size - pw) / 2, oy = (size - ph) / 2;
  std::vector<unsigned char> rgba(static_cast<size_t>(size) * size * 4, 0);
  if (maskable)
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // opaque black
  for (int cy = 0; cy < s.cells_h; cy++)
    for (int cx = 0; cx < s.cells_w; cx++) {
      int count[16] = {}, clear = 0;
      for (int y = cy * s.by; y < (cy + 1) * s.by; y++)
        for (int x = cx * s.bx; x < (cx + 1) * s.bx; x++) {
          unsigned char c = colour(x, y);
          if (c == CLEAR) clear++;
          else count[c]++;
        }
      if (2 * clear >= s.bx * s.by) continue;
      int c = 0;
      for (int k = 1; k < 16; k++)
        if (count[k] > count[c] || (c == 0 && count[k] > 0)) c = k;
      if (s.bx * s.by <= 12 && count[0] >= std::min(s.bx, s.by)) c = 0;  // a line through small blocks stays
      for (int y = 0; y < s.u; y++)
        for (int x = 0; x < s.u; x++) {
          unsigned char* p = &rgba[(static_cast<size_t>(oy + cy * s.u + y) * size + ox + cx * s.u + x) * 4];
          p[0] = pf_ega_red(static_cast<unsigned char>(c));
          p[1] = pf_ega_green(static_cast<unsigned char>(c));
          p[2] = pf_ega_blue(static_cast<unsigned char>(c));
          p[3] = 255;
        }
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
