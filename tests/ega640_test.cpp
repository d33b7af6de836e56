// The pixel primitives: points, straight and 45-degree lines, boxes, cell
// rectangles and the graphics mode switch, each checked against the whole
// screen so that a stray pixel anywhere fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "ega640/ega640.h"
#include "platform/script/script.h"
#include "support/screen_check.h"
#include "video/video.h"

namespace {

constexpr uint8_t BG = 9;  // background the tests draw on
constexpr uint8_t C = 4;   // drawing colour

struct Span {
  int16_t a, y, b;  // arguments as passed
  int x0, x1;       // pixels expected on row y
};

TEST(Hline, SetsExactlyTheSpanBetweenItsEnds) {
  const Span cases[] = {
      {3, 5, 10, 3, 10},   // eight pixels across a byte boundary
      {10, 5, 3, 3, 10},   // ends given the other way round
      {3, 7, 5, 3, 5},     // inside one byte
      {7, 9, 8, 7, 8},     // last pixel of one byte, first of the next
      {8, 11, 15, 8, 15},  // exactly one whole byte
      {0, 0, 639, 0, 639}, // the whole top row
      {0, 349, 639, 0, 639},
      {5, 20, 5, 5, 5},    // a single pixel
      {1, 30, 630, 1, 630},
  };
  for (const Span& c : cases) {
    SCOPED_TRACE(testing::Message() << "HLINE(" << c.a << ", " << c.y << ", " << c.b << ")");
    fill_page(BG);
    Screen want = page_copy();
    paint_rect(want, c.x0, c.y, c.x1, c.y, C);
    HLINE(c.a, c.y, c.b, C);
    EXPECT_TRUE(page_is(want));
  }
}

TEST(Vline, SetsExactlyTheColumnBetweenItsEnds) {
  const Span cases[] = {  // here a, b are y ends and y is the column
      {10, 3, 10, 10, 10}, {20, 3, 10, 10, 20}, {10, 3, 20, 10, 20},
      {0, 639, 349, 0, 349}, {0, 0, 349, 0, 349},
  };
  for (const Span& c : cases) {
    SCOPED_TRACE(testing::Message() << "VLINE(" << c.y << ", " << c.a << ", " << c.b << ")");
    fill_page(BG);
    Screen want = page_copy();
    paint_rect(want, c.y, c.x0, c.y, c.x1, C);
    VLINE(c.y, c.a, c.b, C);
    EXPECT_TRUE(page_is(want));
  }
}

TEST(Setpoint, SetsOnePixelWithTheLowFourBitsOfTheColour) {
  fill_page(BG);
  Screen want = page_copy();
  paint(want, 0, 0, 5);
  paint(want, 639, 349, 12);
  paint(want, 321, 17, 0);
  SETPOINT(0, 0, 0x35);
  SETPOINT(639, 349, 0x1C);
  SETPOINT(321, 17, 0x10);
  EXPECT_TRUE(page_is(want));
}

TEST(Primitives, ColourHighBitsAreIgnoredEverywhere) {
  fill_page(BG);
  Screen want = page_copy();
  paint_rect(want, 10, 10, 20, 10, 3);
  paint_rect(want, 30, 10, 30, 20, 3);
  paint_rect(want, 0, 28, 15, 41, 3);  // cells 1..2 of row 3
  HLINE(10, 10, 20, 0xF3);
  VLINE(30, 10, 20, 0x73);
  ASSFENSTER(1, 3, 2, 3, 0x23);
  EXPECT_TRUE(page_is(want));
}

// Off-screen parts are dropped; nothing wraps into a neighbouring row.
TEST(Primitives, PixelsOffTheScreenAreLeftAlone) {
  fill_page(BG);
  const Screen hidden = hidden_copy();
  Screen want = page_copy();
  paint_rect(want, 630, 5, 639, 5, C);
  paint_rect(want, 0, 6, 4, 6, C);
  paint_rect(want, 7, 340, 7, 349, C);
  paint_rect(want, 9, 0, 9, 3, C);
  paint_rect(want, 632, 336, 639, 349, C);  // cell 80 of row 25
  SETPOINT(-1, 0, C);
  SETPOINT(640, 0, C);
  SETPOINT(0, -1, C);
  SETPOINT(0, 350, C);
  HLINE(630, 5, 650, C);
  HLINE(-5, 6, 4, C);
  HLINE(0, -1, 639, C);
  HLINE(0, 350, 639, C);
  VLINE(7, 340, 360, C);
  VLINE(9, -8, 3, C);
  VLINE(640, 0, 349, C);
  ASSFENSTER(80, 25, 82, 27, C);
  ASSFENSTER(0, -3, 0, 30, C);  // column 0 lies left of the screen
  EXPECT_TRUE(page_is(want));
  EXPECT_EQ(hidden_copy(), hidden) << "a clipped write reached the hidden page";
}

struct Slant {
  int16_t x1, y1, x2, y2;
  std::vector<std::pair<int, int>> points;
};

TEST(Sline, RunsOnePointPerColumnInTheDirectionOfY2) {
  const Slant cases[] = {
      {100, 50, 103, 40, {{100, 50}, {101, 49}, {102, 48}, {103, 47}}},  // ends at x2, not y2
      {100, 50, 103, 50, {{100, 50}, {101, 49}, {102, 48}, {103, 47}}},  // equal y runs up
      {100, 50, 103, 51, {{100, 50}, {101, 51}, {102, 52}, {103, 53}}},  // below runs down
      {200, 10, 200, 0, {{200, 10}}},
      {103, 50, 100, 40, {}},  // x2 < x1: nothing
  };
  for (const Slant& c : cases) {
    SCOPED_TRACE(testing::Message() << "SLINE(" << c.x1 << ", " << c.y1 << ", " << c.x2 << ", " << c.y2 << ")");
    fill_page(BG);
    Screen want = page_copy();
    for (auto [x, y] : c.points) paint(want, x, y, C);
    SLINE(c.x1, c.y1, c.x2, c.y2, C);
    EXPECT_TRUE(page_is(want));
  }
}

TEST(Box, FillsItsRectangleEdgesIncluded) {
  struct Case {
    int16_t l, t, r, b;
    bool empty;
  } cases[] = {
      {5, 5, 5, 5, false}, {10, 20, 13, 22, false}, {13, 20, 10, 22, false},  // x ends either way
      {10, 22, 13, 20, true},  // top below bottom: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "BOX(" << c.l << ", " << c.t << ", " << c.r << ", " << c.b << ")");
    fill_page(BG);
    Screen want = page_copy();
    if (!c.empty) paint_rect(want, std::min(c.l, c.r), c.t, std::max(c.l, c.r), c.b, C);
    BOX(c.l, c.t, c.r, c.b, C);
    EXPECT_TRUE(page_is(want));
  }
}

TEST(Assfenster, FillsEveryPixelOfItsCells) {
  struct Case {
    int16_t l, t, r, b;
    int x0, y0, x1, y1;
  } cases[] = {
      {58, 9, 62, 9, 456, 112, 495, 125},  // the rotation counter's field
      {1, 1, 1, 1, 0, 0, 7, 13},
      {25, 11, 56, 15, 192, 140, 447, 209},
      {1, 1, 80, 25, 0, 0, 639, 349},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ASSFENSTER(" << c.l << ", " << c.t << ", " << c.r << ", " << c.b << ")");
    pattern_page();
    Screen want = page_copy();
    paint_rect(want, c.x0, c.y0, c.x1, c.y1, 0);
    ASSFENSTER(c.l, c.t, c.r, c.b, 0);
    EXPECT_TRUE(page_is(want));
  }
}

TEST(Setvideo, GraphicsModeClearsTheScreen) {
  pattern_page();
  SETVIDEO(0x10);
  EXPECT_TRUE(page_is(Screen(PF_WIDTH * PF_HEIGHT, 0)));
}

TEST(CheckEga, ReportsWhetherTheScreenIsThere) {
  script_set_display(false);
  EXPECT_EQ(CHECK_EGA(), 0);
  script_set_display(true);
  EXPECT_EQ(CHECK_EGA(), 1);
}

}  // namespace
