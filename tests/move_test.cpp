// The ring move: where colours go, what never changes, what is redrawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "platform/script/script.h"
#include "shell/torix.h"
#include "support/cube_pixels.h"

namespace {

// Every byte of G_CU different, so each colour can be followed.
void number_squares() {
  for (int i = 0; i < 150; i++) G_CU[i] = static_cast<uint8_t>(i);
}

int at(int f, int x, int y) { return 25 * f + 5 * x + y; }

struct Step {
  int from_f, from_x, from_y, to_f, to_x, to_y;
};
struct RingCase {
  int axis, slice;
  std::vector<Step> steps;
};

TEST(Move, ColoursTravelAlongTheRingsOf3x3x3) {
  script_reset();
  layout(3, 3, 3);
  const RingCase cases[] = {
      {0, 0, {{2, 0, 0, 2, 1, 0}, {2, 2, 0, 1, 0, 2}, {1, 0, 0, 5, 0, 2}, {5, 2, 2, 4, 2, 2}, {4, 2, 0, 2, 0, 0}}},
      {1, 0, {{0, 0, 2, 2, 0, 0}, {2, 0, 2, 3, 2, 0}, {3, 2, 2, 5, 2, 0}, {5, 2, 2, 0, 0, 0}}},
      {2, 0, {{0, 0, 0, 4, 2, 2}, {4, 0, 2, 3, 2, 2}, {3, 0, 2, 1, 2, 0}, {1, 0, 0, 0, 2, 0}}},
  };
  for (const RingCase& k : cases) {
    SCOPED_TRACE(testing::Message() << "axis " << k.axis);
    number_squares();
    uint8_t before[150];
    std::memcpy(before, G_CU, 150);
    MOVE(static_cast<int16_t>(k.axis), 1, static_cast<int16_t>(k.slice));
    for (const Step& s : k.steps)
      EXPECT_EQ(G_CU[at(s.to_f, s.to_x, s.to_y)], before[at(s.from_f, s.from_x, s.from_y)])
          << s.from_f << "(" << s.from_x << "," << s.from_y << ") -> " << s.to_f << "(" << s.to_x << ","
          << s.to_y << ")";
    // The two faces parallel to the slice never change, not even for slice 0.
    int still[3][2] = {{0, 3}, {1, 4}, {2, 5}};
    for (int f : still[k.axis])
      for (int i = 0; i < 25; i++) EXPECT_EQ(G_CU[25 * f + i], before[25 * f + i]) << "face " << f;
  }
}

// Over every cuboid, axis, slice and direction: a move is a permutation of
// the ring only, its reverse restores the cube, and the ring closes after
// exactly n moves.
TEST(Move, EveryRingIsAClosedCycleAndEachDirectionUndoesTheOther) {
  script_reset();
  for (const auto& d : all_dimensions()) {
    SCOPED_TRACE(testing::Message() << d[0] << "x" << d[1] << "x" << d[2]);
    layout(d[0], d[1], d[2]);
    std::vector<bool> inside(150, false);
    for (const Square& s : all_squares()) inside[cu_index(s)] = true;
    const int sizes[3] = {TIEFE, LAENGE, HOEHE};
    const int ring[3] = {2 * (LAENGE + HOEHE), 2 * (HOEHE + TIEFE), 2 * (LAENGE + TIEFE)};
    for (int axis = 0; axis < 3; axis++)
      for (int slice = 0; slice < sizes[axis]; slice++)
        for (int dir = 0; dir < 2; dir++) {
          SCOPED_TRACE(testing::Message() << "axis " << axis << " slice " << slice << " dir " << dir);
          number_squares();
          uint8_t start[150];
          std::memcpy(start, G_CU, 150);
          MOVE(static_cast<int16_t>(axis), static_cast<int16_t>(dir), static_cast<int16_t>(slice));
          int moved = 0;
          for (int i = 0; i < 150; i++) {
            if (G_CU[i] != start[i]) {
              moved++;
              ASSERT_TRUE(inside[i]) << "byte " << i << " outside the cuboid changed";
            }
          }
          // With every byte different, each square of the ring changes.
          ASSERT_EQ(moved, ring[axis]);
          MOVE(static_cast<int16_t>(axis), static_cast<int16_t>(1 - dir), static_cast<int16_t>(slice));
          ASSERT_EQ(0, std::memcmp(start, G_CU, 150));
          for (int m = 1; m <= ring[axis]; m++) {
            MOVE(static_cast<int16_t>(axis), static_cast<int16_t>(dir), static_cast<int16_t>(slice));
            bool back = std::memcmp(start, G_CU, 150) == 0;
            ASSERT_EQ(back, m == ring[axis]) << "after " << m << " moves";
          }
        }
  }
}

TEST(Move, HeightOneCarriesTheTopRowOntoTheSingleSideSquares) {
  script_reset();
  layout(3, 1, 1);
  number_squares();
  uint8_t b[150];
  std::memcpy(b, G_CU, 150);
  MOVE(0, 1, 0);
  EXPECT_EQ(G_CU[at(1, 0, 0)], b[at(2, 2, 0)]);  // from the top row's right end
  EXPECT_EQ(G_CU[at(4, 0, 0)], b[at(5, 2, 0)]);  // from the bottom row's end
  EXPECT_EQ(G_CU[at(5, 0, 0)], b[at(1, 0, 0)]);
  EXPECT_EQ(G_CU[at(2, 0, 0)], b[at(4, 0, 0)]);
}

TEST(Move, AnOtherAxisChangesAndDrawsNothing) {
  script_reset();
  layout(3, 3, 3);
  number_squares();
  uint8_t b[150];
  std::memcpy(b, G_CU, 150);
  std::vector<uint8_t> page(pf_page(), pf_page() + 640 * 350);
  for (int axis : {-1, 3, 7}) MOVE(static_cast<int16_t>(axis), 1, 0);
  EXPECT_EQ(0, std::memcmp(b, G_CU, 150));
  EXPECT_TRUE(std::equal(page.begin(), page.end(), pf_page()));
}

// Only the squares of the ring are drawn: on a page of colour 7, the pixels
// that change are exactly those of the ring's squares.
TEST(Move, RedrawsExactlyTheRingsSquares) {
  script_reset();
  for (const auto& d : std::vector<std::array<int, 3>>{{3, 3, 3}, {5, 2, 4}, {2, 1, 1}}) {
    layout(d[0], d[1], d[2]);
    for (int axis = 0; axis < 3; axis++) {
      SCOPED_TRACE(testing::Message() << d[0] << "x" << d[1] << "x" << d[2] << " axis " << axis);
      // The ring's squares are those whose numbered colour moves.
      number_squares();
      MOVE(static_cast<int16_t>(axis), 1, 0);
      std::vector<bool> in_ring(150);
      for (int i = 0; i < 150; i++) in_ring[i] = G_CU[i] != i;
      std::vector<size_t> expect;
      for (const Square& s : all_squares())
        if (in_ring[cu_index(s)])
          for (int p : square_pixels(s)) expect.push_back(static_cast<size_t>(p));
      std::sort(expect.begin(), expect.end());
      ASSERT_FALSE(expect.empty());

      std::memset(pf_page(), 7, 640 * 350);
      std::memset(G_CU, 9, sizeof G_CU);
      MOVE(static_cast<int16_t>(axis), 1, 0);
      std::vector<size_t> changed;
      for (size_t i = 0; i < 640u * 350u; i++)
        if (pf_page()[i] != 7) changed.push_back(i);
      EXPECT_EQ(changed, expect);
    }
  }
}

}  // namespace
