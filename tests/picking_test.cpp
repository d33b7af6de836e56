// Picking: which square lies under the pointer, in either view.
#include <gtest/gtest.h>

#include <vector>

#include "mouse/mouse.h"
#include "platform/script/script.h"
#include "shell/torix.h"
#include "support/cube_pixels.h"

namespace {

// Puts a point into G_MX and G_MY and lets WHERE_IS find the square there: 2 means a square other
// than the one in RW2, which then receives it, 1 the square RW2 already held, 0 no square. The
// tests run from chosen border points, through the folding of the point and the counting of grid
// lines, to each painted pixel of each cuboid. WHERE_IS may rewrite G_MX and G_MY, so both are set
// anew for each call.
int16_t pick(int x, int y) {
  G_MX = static_cast<int16_t>(x);
  G_MY = static_cast<int16_t>(y);
  return WHERE_IS();
}

// f, sx and sy count only when result is 2; the rows with 0 fill them with zeros.
struct PickCase {
  int x, y, result, f, sx, sy;
};

TEST(Picking, PointsOf3x3x3) {
  script_reset();
  layout(3, 3, 3);
  const PickCase cases[] = {
      {69, 160, 0, 0, 0, 0},  {70, 160, 2, 0, 0, 0},  {112, 160, 2, 0, 0, 0}, {113, 160, 2, 0, 1, 0},
      {198, 160, 2, 0, 2, 0}, {199, 160, 2, 1, 0, 0}, {100, 178, 0, 0, 0, 0}, {100, 147, 2, 0, 0, 0},
      {100, 146, 2, 0, 0, 1}, {100, 85, 2, 0, 0, 2},  {100, 84, 2, 2, 0, 0},  {199, 84, 2, 2, 2, 0},
      {200, 84, 2, 1, 0, 2},  {257, 30, 2, 1, 2, 2},  {258, 30, 0, 0, 0, 0},  {80, 74, 2, 2, 0, 0},
      {79, 74, 0, 0, 0, 0},   {70, 66, 0, 0, 0, 0},   {390, 172, 2, 3, 0, 0}, {389, 172, 0, 0, 0, 0},
      {390, 171, 0, 0, 0, 0}, {432, 201, 2, 3, 0, 0}, {433, 201, 2, 3, 1, 0}, {519, 200, 2, 4, 0, 0},
      {400, 264, 2, 3, 0, 2}, {400, 265, 2, 5, 0, 0}, {460, 300, 2, 5, 0, 1}, {577, 323, 2, 5, 2, 2},
      {390, 320, 0, 0, 0, 0},
  };
  for (const PickCase& k : cases) {
    SCOPED_TRACE(testing::Message() << "(" << k.x << ", " << k.y << ")");
    // Face -1 matches no square, so a hit gives 2 and not 1, even when two rows in turn name the
    // same square.
    RW2 = {-1, 0, 0};
    ASSERT_EQ(pick(k.x, k.y), k.result);
    if (k.result == 2) {
      EXPECT_EQ(RW2.f, k.f);
      EXPECT_EQ(RW2.x, k.sx);
      EXPECT_EQ(RW2.y, k.sy);
    } else {
      EXPECT_EQ(RW2.f, -1);
    }
  }
}

TEST(Picking, FoldsThePointAndKeepsTheCurrentSquare) {
  script_reset();
  layout(3, 3, 3);
  RW2 = {-1, 0, 0};
  pick(199, 160);
  EXPECT_EQ(G_MY, 161);  // moved back along the depth onto face 0's edge
  // A point of the second view ends up at its place in the first: (390, 172) becomes (70, 177),
  // the lower left corner of face 0.
  pick(390, 172);
  EXPECT_EQ(G_MX, 70);
  EXPECT_EQ(G_MY, 177);

  RW2 = {-1, 0, 0};
  EXPECT_EQ(pick(120, 120), 2);
  t_rw same = RW2;
  EXPECT_EQ(pick(125, 125), 1);
  EXPECT_EQ(RW2.f, same.f);
  EXPECT_EQ(RW2.x, same.x);
  EXPECT_EQ(RW2.y, same.y);
  EXPECT_EQ(pick(320, 100), 0);  // between the views: RW2 stays
  EXPECT_EQ(RW2.f, same.f);
  EXPECT_EQ(RW2.x, same.x);
}

TEST(Picking, WogenauCountsGridLinesToTheLowerSide) {
  struct Case {
    int anf, abs, wo, max, wie, want;
  };
  // With wie 1 the lines lie at anf + abs, anf + 2 * abs and so on: 69 + 43 = 112 still counts as
  // 0, 113 as 1. With wie 0 they run downwards: 178 - 3 * 31 = 85 gives 2. A point before anf
  // gives 0, one past the last line max - 1.
  const Case cases[] = {
      {69, 43, 112, 3, 1, 0}, {69, 43, 113, 3, 1, 1}, {69, 43, 60, 3, 1, 0},
      {178, 31, 85, 3, 0, 2}, {0, 10, 30, 3, 1, 2},   {0, 10, 31, 3, 1, 2},
  };
  for (const Case& k : cases)
    EXPECT_EQ(WOGENAU(static_cast<int16_t>(k.anf), static_cast<int16_t>(k.abs), static_cast<int16_t>(k.wo),
                      static_cast<int16_t>(k.max), static_cast<int16_t>(k.wie)),
              k.want)
        << k.anf << " " << k.abs << " " << k.wo << " " << k.max << " " << k.wie;
}

// What is drawn is what is picked: every pixel of every square, in every
// cuboid, picks that square.
TEST(Picking, EveryPaintedPixelPicksItsOwnSquare) {
  script_reset();
  for (const auto& d : all_dimensions()) {
    SCOPED_TRACE(testing::Message() << d[0] << "x" << d[1] << "x" << d[2]);
    layout(d[0], d[1], d[2]);
    for (const Square& s : all_squares()) {
      for (int p : square_pixels(s)) {
        RW2 = {-1, 0, 0};
        // Pixels are numbered row by row, 640 to a row: 1290 is x 10, y 2.
        int16_t r = pick(p % 640, p / 640);
        ASSERT_TRUE(r == 2 && RW2.f == s[0] && RW2.x == s[1] && RW2.y == s[2])
            << "pixel (" << p % 640 << ", " << p / 640 << ") of square " << s[0] << "(" << s[1] << ","
            << s[2] << ") picks " << r << ": " << RW2.f << "(" << RW2.x << "," << RW2.y << ")";
      }
    }
  }
}

}  // namespace
