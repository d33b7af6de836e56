// The drag mapping: which move a crossing from RW1 to RW2 makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "menu/menu.h"
#include "platform/script/script.h"
#include "shell/torix.h"
#include "support/cube_pixels.h"

namespace {

void number_squares() {
  for (int i = 0; i < 150; i++) G_CU[i] = static_cast<uint8_t>(i);
}

void drag(const Square& a, const Square& b) {
  RW1 = {static_cast<int16_t>(a[0]), static_cast<int16_t>(a[1]), static_cast<int16_t>(a[2])};
  RW2 = {static_cast<int16_t>(b[0]), static_cast<int16_t>(b[1]), static_cast<int16_t>(b[2])};
  SCHIEBE();
}

struct DragCase {
  Square from, to;
  int axis, dir, slice;  // axis -1: no move
  Square colour_to;
};

TEST(Schiebe, CrossingsOf3x3x3) {
  script_reset();
  layout(3, 3, 3);
  const DragCase cases[] = {
      {{0, 0, 0}, {0, 1, 0}, 2, 0, 0, {0, 1, 0}}, {{0, 0, 0}, {0, 2, 0}, 2, 0, 0, {0, 1, 0}},
      {{0, 2, 1}, {1, 0, 1}, 2, 0, 1, {1, 0, 1}}, {{1, 0, 2}, {2, 2, 0}, 0, 0, 0, {2, 2, 0}},
      {{1, 0, 0}, {2, 0, 0}, 0, 0, 0, {1, 0, 1}}, {{2, 0, 0}, {1, 0, 0}, 0, 1, 0, {2, 1, 0}},
      {{3, 0, 0}, {3, 1, 0}, 2, 0, 2, {3, 1, 0}}, {{4, 1, 1}, {4, 1, 2}, 0, 0, 1, {4, 1, 2}},
      {{5, 1, 1}, {5, 2, 1}, 0, 1, 1, {5, 2, 1}}, {{4, 0, 2}, {5, 2, 0}, 0, 0, 2, {5, 2, 0}},
      {{4, 0, 1}, {3, 2, 1}, 2, 1, 1, {3, 2, 1}}, {{3, 1, 2}, {5, 1, 0}, 1, 1, 1, {5, 1, 0}},
      {{0, 0, 0}, {0, 1, 1}, -1, 0, 0, {}},        {{0, 0, 0}, {3, 0, 0}, -1, 0, 0, {}},
      // On one ring of axis 2, but in different views: no move.
      {{0, 0, 0}, {4, 2, 2}, -1, 0, 0, {}},
  };
  for (const DragCase& k : cases) {
    SCOPED_TRACE(testing::Message() << k.from[0] << "(" << k.from[1] << "," << k.from[2] << ") -> " << k.to[0]
                                    << "(" << k.to[1] << "," << k.to[2] << ")");
    number_squares();
    uint8_t before[150];
    std::memcpy(before, G_CU, 150);
    COUNT = 0;
    PTR_L = 0;
    drag(k.from, k.to);
    if (k.axis < 0) {
      EXPECT_EQ(COUNT, 0);
      EXPECT_EQ(0, std::memcmp(before, G_CU, 150));
      continue;
    }
    ASSERT_EQ(COUNT, 1);
    EXPECT_EQ(LISTE[1], k.axis * 16 + k.dir * 8 + k.slice);
    EXPECT_EQ(G_CU[cu_index(k.colour_to)], before[cu_index(k.from)]);
  }
}

// Squares whose frames share a stretch of grid line are neighbours in one
// view; corners share one pixel at most.
bool share_grid_line(const std::vector<int>& a, const std::vector<int>& b) {
  std::vector<int> both;
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
  return both.size() >= 3;
}

// Every pair of neighbours in every cuboid: the drag carries RW1's colour onto
// RW2's square, and the opposite drag restores the cube byte for byte.
TEST(Schiebe, EveryNeighbourDragCarriesTheColourAndTheOppositeDragUndoesIt) {
  script_reset();
  for (const auto& d : all_dimensions()) {
    SCOPED_TRACE(testing::Message() << d[0] << "x" << d[1] << "x" << d[2]);
    layout(d[0], d[1], d[2]);
    std::vector<Square> squares = all_squares();
    std::vector<std::vector<int>> frames;
    for (const Square& s : squares) frames.push_back(frame_pixels(s));
    int pairs = 0;
    for (size_t i = 0; i < squares.size(); i++)
      for (size_t j = 0; j < squares.size(); j++) {
        if (i == j || (squares[i][0] < 3) != (squares[j][0] < 3)) continue;
        if (!share_grid_line(frames[i], frames[j])) continue;
        pairs++;
        number_squares();
        uint8_t before[150];
        std::memcpy(before, G_CU, 150);
        uint16_t count = COUNT;
        drag(squares[i], squares[j]);
        ASSERT_EQ(static_cast<uint16_t>(count + 1), COUNT)
            << "no move from " << squares[i][0] << "(" << squares[i][1] << "," << squares[i][2] << ") to "
            << squares[j][0] << "(" << squares[j][1] << "," << squares[j][2] << ")";
        ASSERT_EQ(G_CU[cu_index(squares[j])], before[cu_index(squares[i])]);
        drag(squares[j], squares[i]);
        ASSERT_EQ(0, std::memcmp(before, G_CU, 150));
      }
    // Each square has at least two neighbours in its view.
    EXPECT_GE(pairs, static_cast<int>(squares.size()) * 2);
  }
}

}  // namespace
