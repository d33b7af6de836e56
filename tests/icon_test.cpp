// The desktop icons at every size: each the front view's cube taken from
// the page in whole blocks of pixels, nearly square on the screen, each
// block one colour of its own pixels drawn as a whole number of icon
// pixels; large enough to fill its square.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/machine/palette.h"

namespace {

struct Rgba {
  int w = 0, h = 0;
  std::vector<unsigned char> px;
  const unsigned char* at(int x, int y) const { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
};

Rgba read_png(const std::string& path) {
  Rgba img;
  png_image im{};
  im.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&im, path.c_str())) return img;
  im.format = PNG_FORMAT_RGBA;
  img.w = static_cast<int>(im.width), img.h = static_cast<int>(im.height);
  img.px.resize(PNG_IMAGE_SIZE(im));
  if (!png_image_finish_read(&im, nullptr, img.px.data(), 0, nullptr)) img.w = img.h = 0;
  return img;
}

const std::string ICON_DIR = std::string(TORIX_DATA_DIR) + "/../icon/";

TEST(Icons, EverySizeIsTheCubeInWholeBlocksOfThePage) {
#ifndef TORIX_ICONS
  GTEST_SKIP() << "built without the desktop game, so without its icons";
#endif
  std::ifstream in(ICON_DIR + "icon.bin", std::ios::binary);
  std::vector<unsigned char> page((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(page.size(), 640u * 350u) << "no screen dump in " << ICON_DIR;
  // The cube: the coloured pixels of the front view.
  int x0 = 640, x1 = -1, y0 = 350, y1 = -1;
  for (int y = 10; y <= 192; y++)
    for (int x = 20; x <= 308; x++)
      if (page[y * 640 + x] & 15) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  ASSERT_GT(x1, x0);
  const int W = x1 - x0 + 1, H = y1 - y0 + 1;

  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE("size " + std::to_string(size));
    Rgba icon = read_png(ICON_DIR + "torix-" + std::to_string(size) + ".png");
    ASSERT_EQ(icon.w, size);
    ASSERT_EQ(icon.h, size);
    int ix0 = size, ix1 = -1, iy0 = size, iy1 = -1;
    for (int y = 0; y < size; y++)
      for (int x = 0; x < size; x++)
        if (icon.at(x, y)[3]) ix0 = std::min(ix0, x), ix1 = std::max(ix1, x), iy0 = std::min(iy0, y), iy1 = std::max(iy1, y);
    ASSERT_GT(ix1, ix0);
    const int pw = ix1 - ix0 + 1, ph = iy1 - iy0 + 1;
    EXPECT_GE(4 * std::max(pw, ph), 3 * size) << "the cube fills too little of the icon";

    // The cells: the largest u whose u x u squares are each of one colour.
    auto uniform = [&](int u) {
      if (pw % u || ph % u) return false;
      for (int y = 0; y < ph; y++)
        for (int x = 0; x < pw; x++)
          if (std::memcmp(icon.at(ix0 + x, iy0 + y), icon.at(ix0 + x / u * u, iy0 + y / u * u), 4)) return false;
      return true;
    };
    int u = 1;
    for (int k = std::min(pw, ph); k > 1; k--)
      if (uniform(k)) {
        u = k;
        break;
      }
    const int cw = pw / u, ch = ph / u;
    // Whole blocks of the page: some bx x by, nearly square on the screen
    // (an EGA pixel is 1.37 times as tall as wide), gives that many cells
    // (or one more, where the last blocks, mostly beyond the cube, are clear).
    int bx = 0, by = 0;
    for (int x = 1; x <= W && !bx; x++)
      for (int y = 1; y <= H && !bx; y++)
        if ((W + x - 1) / x - cw <= 1 && (W + x - 1) / x >= cw && (H + y - 1) / y - ch <= 1 &&
            (H + y - 1) / y >= ch && x / (1.37 * y) < 1.15 && x / (1.37 * y) > 1 / 1.15)
          bx = x, by = y;
    ASSERT_NE(bx, 0) << cw << " x " << ch << " cells are no whole blocks of the " << W << " x " << H << " cube";
    // Each opaque cell is a colour of its own block.
    for (int cy = 0; cy < ch; cy++)
      for (int cx = 0; cx < cw; cx++) {
        const unsigned char* p = icon.at(ix0 + cx * u, iy0 + cy * u);
        if (!p[3]) continue;
        std::set<int> block;
        for (int y = y0 + cy * by; y < std::min(y0 + (cy + 1) * by, y1 + 1); y++)
          for (int x = x0 + cx * bx; x < std::min(x0 + (cx + 1) * bx, x1 + 1); x++) block.insert(page[y * 640 + x] & 15);
        bool found = false;
        for (int c : block)
          found |= pf_ega_red(static_cast<unsigned char>(c)) == p[0] && pf_ega_green(static_cast<unsigned char>(c)) == p[1] &&
                   pf_ega_blue(static_cast<unsigned char>(c)) == p[2];
        EXPECT_TRUE(found) << "cell " << cx << "," << cy << " has a colour its block lacks";
      }
  }
}

}  // namespace
