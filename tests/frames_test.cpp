// Frames, windows, button outlines, value-field lines and the saved strip
// of screen rows, each checked pixel for pixel over the whole screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/screen_check.h"
#include "video/video.h"

namespace {

constexpr uint8_t BG = 3;
constexpr uint8_t WHITE = 15, GREY = 8, BLACK = 0;

// The outline of a raised (or sunken) frame as it must look: top edge and
// right edge in the first colour, left edge and bottom edge in the second.
void paint_frame(Screen& s, int l, int t, int r, int b, bool raised) {
  const uint8_t f1 = raised ? WHITE : GREY, f2 = raised ? GREY : WHITE;
  paint_rect(s, l, t, r, t, f1);
  paint_rect(s, l, t + 1, l, b, f2);
  paint_rect(s, l + 1, b, r, b, f2);
  paint_rect(s, r, t + 1, r, b - 1, f1);
}

TEST(Rahmen, DrawsTheOutlineOnlyWithTheCornersOfItsLook) {
  for (int16_t wie : {1, 0, -1}) {
    SCOPED_TRACE(testing::Message() << "wie " << wie);
    fill_page(BG);
    Screen want = page_copy();
    paint_frame(want, 100, 50, 140, 60, wie != 0);
    RAHMEN(100, 50, 140, 60, wie);
    EXPECT_TRUE(page_is(want));
    const uint8_t f1 = wie ? WHITE : GREY, f2 = wie ? GREY : WHITE;
    EXPECT_EQ(pf_page()[50 * PF_WIDTH + 100], f1) << "top-left corner";
    EXPECT_EQ(pf_page()[50 * PF_WIDTH + 140], f1) << "top-right corner";
    EXPECT_EQ(pf_page()[60 * PF_WIDTH + 100], f2) << "bottom-left corner";
    EXPECT_EQ(pf_page()[60 * PF_WIDTH + 140], f2) << "bottom-right corner";
  }
}

TEST(Rahmen, SunkenThenRaisedLeavesTheRaisedFrameOnly) {
  // The field of panel button 1 as the press tracking frames it.
  fill_page(7);
  Screen want = page_copy();
  paint_frame(want, 351, 27, 424, 42, true);
  RAHMEN(351, 27, 424, 42, 0);
  RAHMEN(351, 27, 424, 42, 1);
  EXPECT_TRUE(page_is(want));
}

TEST(Quickfenster, FillsTheCellsAndFramesThemOnePixelOutside) {
  pattern_page();
  Screen want = page_copy();
  paint_rect(want, 192, 140, 447, 209, 5);
  paint_rect(want, 191, 139, 448, 139, WHITE);
  paint_rect(want, 448, 140, 448, 209, WHITE);
  paint_rect(want, 191, 140, 191, 210, GREY);
  paint_rect(want, 192, 210, 448, 210, GREY);
  QUICKFENSTER(25, 11, 56, 15, 5);
  EXPECT_TRUE(page_is(want));
}

TEST(Srahmen, OutlinesTheOkButtonOneColumnOffOnTheRight) {
  fill_page(14);
  QUICKFENSTER(38, 14, 43, 14, 7);  // the OK button under the outline
  Screen want = page_copy();
  paint_rect(want, 295, 180, 345, 180, BLACK);
  paint_rect(want, 295, 197, 345, 197, BLACK);
  paint_rect(want, 294, 180, 294, 197, BLACK);
  paint_rect(want, 346, 180, 346, 197, BLACK);
  SRAHMEN(38, 14, 43);
  EXPECT_TRUE(page_is(want));
  // Column 345 keeps the window's colour between the button frame and the
  // outline, except on the outline's own rows.
  for (int y = 181; y <= 196; ++y) EXPECT_EQ(pf_page()[y * PF_WIDTH + 345], 14) << "y " << y;
  EXPECT_EQ(pf_page()[181 * PF_WIDTH + 344], WHITE);
  EXPECT_EQ(pf_page()[196 * PF_WIDTH + 295], GREY);
}

TEST(Drahmen, LinesAboveAndBelowTheCellsOnly) {
  pattern_page();
  Screen want = page_copy();
  paint_rect(want, 200, 97, 223, 97, WHITE);
  paint_rect(want, 200, 112, 223, 112, GREY);
  DRAHMEN(26, 8, 28);
  EXPECT_TRUE(page_is(want));
}

// Everything a dialog might do to the screen while it is open.
void scribble() {
  fill_page(2);
  QUICKFENSTER(2, 2, 79, 24, 12);
}

TEST(Pcopy, RestoresTheStripExactlyAndTouchesNoOtherRow) {
  pattern_page();
  const Screen before = page_copy();
  PCOPY(11, 15, 1);
  EXPECT_TRUE(page_is(before)) << "saving changed the screen";
  scribble();
  Screen want = page_copy();
  for (int y = 139; y <= 210; ++y)  // 72 rows: text rows 11..15 and one each side
    std::copy_n(before.begin() + y * PF_WIDTH, PF_WIDTH, want.begin() + y * PF_WIDTH);
  PCOPY(11, 15, 0);
  EXPECT_TRUE(page_is(want));
  EXPECT_EQ(pf_page()[138 * PF_WIDTH], 2);
  EXPECT_EQ(pf_page()[211 * PF_WIDTH], 2);
}

TEST(Pcopy, KeepsTheStripAtTheStartOfTheHiddenPage) {
  pattern_page();
  const Screen before = page_copy();
  PCOPY(6, 20, 1);
  const Screen hidden = hidden_copy();
  for (int i = 0; i < 212; ++i)  // rows 69..280
    EXPECT_TRUE(std::equal(before.begin() + (69 + i) * PF_WIDTH, before.begin() + (70 + i) * PF_WIDTH,
                           hidden.begin() + i * PF_WIDTH))
        << "hidden row " << i;
}

TEST(Pcopy, EachSaveReplacesThePreviousOne) {
  struct Case {
    int16_t top, bottom;
  } cases[] = {{11, 15}, {6, 20}, {5, 20}, {3, 23}, {1, 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rows " << c.top << ".." << c.bottom);
    fill_page(1);
    PCOPY(11, 15, 1);  // an older, smaller strip
    pattern_page();
    const Screen before = page_copy();
    PCOPY(c.top, c.bottom, 1);
    scribble();
    Screen want = page_copy();
    const int y0 = std::max(0, 14 * (c.top - 1) - 1), y1 = std::min(349, 14 * c.bottom);
    std::copy(before.begin() + y0 * PF_WIDTH, before.begin() + (y1 + 1) * PF_WIDTH,
              want.begin() + y0 * PF_WIDTH);
    PCOPY(c.top, c.bottom, 0);
    EXPECT_TRUE(page_is(want));
  }
}

}  // namespace
