// The layout of both views: sizes, origin, grid-line tables, view boxes.
#include <gtest/gtest.h>

#include <vector>

#include "platform/script/script.h"
#include "shell/torix.h"
#include "support/cube_pixels.h"

namespace {

// One worked example: the dimensions given to layout, the three edge lengths expected from it,
// then the first view's size in pixels and the point where its line tables start.
struct LayoutCase {
  int l, h, t;
  int a, b, c, width, height, x0, y0;
};

TEST(Layout, SizesAndOriginOfTheWorkedExamples) {
  script_reset();
  const LayoutCase cases[] = {
      {2, 1, 1, 63, 46, 30, 157, 77, 86, 139},  {3, 3, 3, 43, 31, 20, 190, 154, 69, 178},
      {4, 2, 3, 47, 34, 22, 255, 135, 37, 168}, {5, 1, 1, 47, 34, 22, 258, 57, 35, 129},
      {3, 1, 4, 55, 40, 26, 270, 145, 29, 173}, {5, 5, 5, 27, 19, 12, 196, 156, 66, 179},
      // Level 9 for the smallest cuboids, level 0 for height 5 and depth 4 or 5.
      {2, 2, 1, 63, 46, 30, 0, 0, 0, 0},        {3, 1, 1, 63, 46, 30, 0, 0, 0, 0},
      {2, 5, 4, 27, 19, 12, 0, 0, 0, 0},        {4, 5, 5, 27, 19, 12, 0, 0, 0, 0},
  };
  for (const LayoutCase& k : cases) {
    SCOPED_TRACE(testing::Message() << k.l << "x" << k.h << "x" << k.t);
    layout(k.l, k.h, k.t);
    EXPECT_EQ(G_A, k.a);
    EXPECT_EQ(G_B, k.b);
    EXPECT_EQ(G_C, k.c);
    // A width of 0 marks a row that checks the edge lengths alone.
    if (k.width == 0) continue;
    // Both edges belong to the view, hence the + 1: for 3x3x3, 258 - 69 + 1 = 190.
    EXPECT_EQ(KS[2] - KS[0] + 1, k.width);
    EXPECT_EQ(KS[3] - KS[1] + 1, k.height);
    EXPECT_EQ(KO[0], k.x0);
    EXPECT_EQ(KO[6], k.y0);
  }
}

TEST(Layout, TablesOf3x3x3And5x1x1) {
  script_reset();
  layout(3, 3, 3);
  // Each key is the index in KO where a table starts. Tables lie six entries apart, and n cubes
  // need n + 1 lines, so a dimension of 5 fills its table and smaller ones leave a tail that is
  // not checked.
  const std::vector<std::pair<int, std::vector<int>>> ko333 = {
      {0, {69, 112, 155, 198}},   {6, {178, 147, 116, 85}},  {12, {198, 218, 238, 258}},
      {18, {118, 87, 56, 25}},    {24, {129, 172, 215, 258}}, {30, {85, 65, 45, 25}},
      {36, {389, 432, 475, 518}}, {42, {171, 202, 233, 264}}, {48, {518, 538, 558, 578}},
      {54, {231, 262, 293, 324}}, {60, {449, 492, 535, 578}}, {66, {264, 284, 304, 324}},
  };
  for (const auto& [start, values] : ko333)
    for (size_t i = 0; i < values.size(); i++) EXPECT_EQ(KO[start + i], values[i]) << "KO[" << start + i << "]";
  // Left, top, right and bottom of the first view, the same for the second, then the corner where
  // the first view's three faces meet.
  const int ks333[10] = {69, 25, 258, 178, 389, 171, 578, 324, 198, 85};
  for (int i = 0; i < 10; i++) EXPECT_EQ(KS[i], ks333[i]) << "KS[" << i << "]";

  // This call overwrites the globals that the checks above read, so it must come after them.
  layout(5, 1, 1);
  const std::vector<std::pair<int, std::vector<int>>> ko511 = {
      {0, {35, 82, 129, 176, 223, 270}}, {6, {129, 95}},  {12, {270, 292}},
      {18, {107, 73}}, {24, {57, 104, 151, 198, 245, 292}}, {30, {95, 73}},
  };
  for (const auto& [start, values] : ko511)
    for (size_t i = 0; i < values.size(); i++) EXPECT_EQ(KO[start + i], values[i]) << "KO[" << start + i << "]";
  const int ks511[10] = {35, 73, 292, 129, 355, 220, 612, 276, 270, 95};
  for (int i = 0; i < 10; i++) EXPECT_EQ(KS[i], ks511[i]) << "KS[" << i << "]";
}

TEST(Layout, EveryDimensionFitsItsAreasAndClosesItsCorners) {
  script_reset();
  for (const auto& d : all_dimensions()) {
    SCOPED_TRACE(testing::Message() << d[0] << "x" << d[1] << "x" << d[2]);
    layout(d[0], d[1], d[2]);
    EXPECT_GE(KS[0], 29);
    EXPECT_GE(KS[1], 19);
    EXPECT_LE(KS[2], 298);
    EXPECT_LE(KS[3], 183);
    EXPECT_LE(KS[2] - KS[0] + 1, 270);
    EXPECT_LE(KS[3] - KS[1] + 1, 166);
    // The second view has its own area to the right and lower down.
    EXPECT_GE(KS[4], 349);
    EXPECT_LE(KS[6], 618);
    EXPECT_GE(KS[5], 166);
    EXPECT_LE(KS[7], 330);
    // The far corner of the top and the right face is one point.
    EXPECT_EQ(KO[24 + LAENGE], KO[12 + TIEFE]);
    EXPECT_EQ(KO[18 + HOEHE], KO[30 + TIEFE]);
    // For 3x3x3 this corner is KO[3] = 198 and KO[9] = 85.
    EXPECT_EQ(KS[8], KO[LAENGE]);
    EXPECT_EQ(KS[9], KO[6 + HOEHE]);
    // The largest level that fits: one level up would not.
    if (G_C < 30) {
      // G_C is 2 * level + 12, so the level can be recovered from it. For 4x2x3, G_C = 22 is level
      // 5; level 6 gives a = 51 and c = 24, a width of 4 * 51 + 3 * 24 + 1 = 277, over 270.
      int n = (G_C - 12) / 2 + 1;  // the next level up
      int b = 3 * n + 19, c = 2 * n + 12, a = 4 * n + 27;
      int height = b * HOEHE + c * TIEFE + 1, width = a * LAENGE + c * TIEFE + 1;
      EXPECT_TRUE(height > 166 || width > 270);
    }
    // The cube is in its start position after the layout.
    for (int i = 0; i < 150; i++) ASSERT_EQ(G_CU[i], MY_F[i / 25]) << i;
  }
}

}  // namespace
