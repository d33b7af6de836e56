// Drawing squares and highlight frames: exact pixels, no overlaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "platform/platform.h"
#include "platform/script/script.h"
#include "shell/torix.h"
#include "support/cube_pixels.h"
#include "video/video.h"

namespace {

std::vector<int> rect(int x1, int x2, int y1, int y2) {
  std::vector<int> px;
  for (int y = y1; y <= y2; y++)
    for (int x = x1; x <= x2; x++) px.push_back(y * 640 + x);
  std::sort(px.begin(), px.end());
  return px;
}

// Strips of a parallelogram: strip s spans [a0 + s*da, a0 + s*da + len] along
// its own direction, at cross position c0 + s*dc.
std::vector<int> strips(bool vertical, int c0, int dc, int a0, int da, int len, int count) {
  std::vector<int> px;
  for (int s = 0; s < count; s++)
    for (int i = 0; i <= len; i++) {
      int c = c0 + s * dc, a = a0 + s * da + i;
      px.push_back(vertical ? a * 640 + c : c * 640 + a);
    }
  std::sort(px.begin(), px.end());
  return px;
}

std::vector<int> line45(int x1, int y1, int x2, int y2) {
  std::vector<int> px;
  int dy = y2 > y1 ? 1 : -1;
  for (int i = 0; i <= x2 - x1; i++) px.push_back((y1 + dy * i) * 640 + x1 + i);
  return px;
}

std::vector<int> join(std::vector<std::vector<int>> parts) {
  std::vector<int> all;
  for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end()), all.end());
  return all;
}

TEST(CubeDrawing, SquaresOf3x3x3) {
  script_reset();
  layout(3, 3, 3);
  struct Case {
    Square s;
    std::vector<int> want;
  };
  const Case cases[] = {
      {{0, 0, 0}, rect(70, 111, 148, 177)},
      {{3, 0, 0}, rect(390, 431, 172, 201)},
      // 19 vertical strips from x 199 (y 147..176) to x 217 (y 129..158).
      {{1, 0, 0}, strips(true, 199, 1, 147, -1, 29, 19)},
      // 19 horizontal strips from row 84 (x 71..112) to row 66 (x 89..130).
      {{2, 0, 0}, strips(false, 84, -1, 71, 1, 41, 19)},
      {{4, 0, 0}, strips(true, 519, 1, 173, 1, 29, 19)},
      {{5, 0, 0}, strips(false, 265, 1, 391, 1, 41, 19)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "face " << k.s[0]);
    EXPECT_EQ(square_pixels(k.s), k.want);
  }
}

TEST(CubeDrawing, FramesOf3x3x3) {
  script_reset();
  layout(3, 3, 3);
  EXPECT_EQ(frame_pixels({0, 0, 0}),
            join({rect(69, 112, 147, 147), rect(69, 112, 178, 178), rect(69, 69, 148, 177),
                  rect(112, 112, 148, 177)}));
  EXPECT_EQ(frame_pixels({1, 0, 0}),
            join({line45(198, 147, 218, 127), line45(198, 178, 218, 158), rect(198, 198, 148, 177),
                  rect(218, 218, 128, 157)}));
  EXPECT_EQ(frame_pixels({2, 0, 0}),
            join({line45(69, 85, 89, 65), line45(112, 85, 132, 65), rect(70, 111, 85, 85),
                  rect(90, 131, 65, 65)}));
  // With no square named, nothing is drawn, but the pointer is still hidden
  // and shown again.
  clear_page();
  int before = script_pointer();
  ENLIGHT(-1, 0, 0, 15);
  EXPECT_EQ(count_colour(0), 640 * 350);
  EXPECT_EQ(script_pointer(), before);
}

// For every cuboid: squares never share a pixel, no frame pixel is painted
// by a square, and a frame drawn and removed leaves the squares as they were.
TEST(CubeDrawing, SquaresAndFramesNeverOverlapInAnyDimension) {
  script_reset();
  for (const auto& d : all_dimensions()) {
    SCOPED_TRACE(testing::Message() << d[0] << "x" << d[1] << "x" << d[2]);
    layout(d[0], d[1], d[2]);
    std::vector<Square> squares = all_squares();
    size_t painted = 0;
    for (const Square& s : squares) {
      std::vector<int> px = square_pixels(s);
      ASSERT_FALSE(px.empty());
      painted += px.size();
    }
    // All squares at once in colour 15: as many pixels as drawn one by one,
    // so no two squares share one.
    clear_page();
    std::memset(G_CU, 15, sizeof G_CU);
    DRAWCUBE();
    ASSERT_EQ(static_cast<size_t>(count_colour(15)), painted);
    std::vector<uint8_t> cube(pf_page(), pf_page() + 640 * 350);
    // Every frame in colour 9 over them must not cover one square pixel.
    for (const Square& s : squares)
      ENLIGHT(static_cast<int16_t>(s[0]), static_cast<int16_t>(s[1]), static_cast<int16_t>(s[2]), 9);
    ASSERT_EQ(static_cast<size_t>(count_colour(15)), painted);
    for (const Square& s : squares)
      ENLIGHT(static_cast<int16_t>(s[0]), static_cast<int16_t>(s[1]), static_cast<int16_t>(s[2]), 0);
    ASSERT_TRUE(std::equal(cube.begin(), cube.end(), pf_page()));
  }
}

}  // namespace
