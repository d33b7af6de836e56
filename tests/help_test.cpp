// The help window in-process: paging forward and back, what each page shows
// (its title, its own buttons and nothing of the page before), and that
// Cancel on any page leaves the screen as it was.
#include "support/dialog_fixture.h"

namespace dlg {
namespace {

// Columns are 1-based and inclusive, and the button is one column wider than its caption on each
// side: "Next" at 31..36 has its letters in 32..35.
struct Knopf {
  int left, right;
  const char* caption;
};
struct Blatt {
  const char* title;
  std::vector<Knopf> buttons;
};
const Blatt PAGES[3] = {
    {"How to use TORIX:", {{31, 36, "Next"}, {43, 50, "Cancel"}}},
    {"SETUP:", {{27, 32, "Next"}, {35, 44, "Previous"}, {47, 54, "Cancel"}}},
    {"LOAD:", {{30, 39, "Previous"}, {44, 51, "Cancel"}}},
};

// Gives the text cell in the middle of a button, for use as a click target. "Next" on page 1
// yields column (31 + 36) / 2 = 33 in row 22. Pages count from 1, so the table index is page - 1.
Cell button(int page, const char* caption) {
  for (const Knopf& k : PAGES[page - 1].buttons)
    if (std::string(k.caption) == caption) return Cell{(k.left + k.right) / 2, 22};
  // ADD_FAILURE marks the test failed but does not stop it, so a cell must still be returned; 1,1
  // lies outside the window.
  ADD_FAILURE() << "page " << page << " has no " << caption;
  return Cell{1, 1};
}

constexpr int BROWN = 6;

using Help = Dialog;

// The page shown in p is page n: its title in white, its buttons in row
// 22 and, around them, only the brown of the window.
void expect_page(const Page& p, int n) {
  SCOPED_TRACE("page " + std::to_string(n));
  const Blatt& b = PAGES[n - 1];
  EXPECT_EQ(cells(p, 13, 4, 13 + static_cast<int>(std::strlen(b.title)) - 1, 4),
            text_cells(13, 4, b.title, 15, BROWN));
  for (const Knopf& k : b.buttons) {
    // Text cells are 8 x 14 pixels and pixels count from 0, so column 31 of row 22 starts at
    // 240,294. This corner lies in the blank column before the caption, which the text comparison
    // below does not cover.
    EXPECT_EQ(pixel(p, 8 * (k.left - 1), 14 * 21), 7) << k.caption;
    int len = static_cast<int>(std::strlen(k.caption));
    EXPECT_EQ(cells(p, k.left + 1, 22, k.left + len, 22),
              text_cells(k.left + 1, 22, k.caption, 0, 7))
        << k.caption;
  }
  int stray = 0;
  for (int y = 14 * 21 - 1; y <= 14 * 22; ++y)
    for (int x = 8 * 12; x < 8 * 68; ++x) {
      bool on_button = false;
      // A button may reach one pixel past its columns on either side: for columns 31..36 that
      // allows x from 239 to 288.
      for (const Knopf& k : b.buttons) on_button |= x >= 8 * (k.left - 1) - 1 && x <= 8 * k.right;
      if (!on_button && pixel(p, x, y) != BROWN) ++stray;
    }
  EXPECT_EQ(stray, 0) << "pixels of row 22 that are neither brown nor a button of the page";
}

TEST_F(Help, PagesForwardAndBack) {
  pattern_page();
  Page before = page();
  std::vector<std::string> shots;
  const int order[] = {1, 2, 3, 2, 1};
  const char* goes[] = {"Next", "Next", "Previous", "Previous", "Cancel"};
  for (int i = 0; i < 5; ++i) {
    // Dumps and clicks are queued here and played back while MHELP runs. The dump must come before
    // the click, which leaves the page.
    shots.push_back(dump("page" + std::to_string(i)));
    click(button(order[i], goes[i]));
  }
  MHELP();
  EXPECT_EQ(script_pointer(), 0);
  EXPECT_TRUE(same_page(before, page()));

  std::vector<Page> p;
  // The dumps can be read only once MHELP has returned, since they are made during its run.
  for (const std::string& s : shots) p.push_back(shot(s));
  for (int i = 0; i < 5; ++i) expect_page(p[i], order[i]);
  // Each showing of a page is drawn on a freshly cleared window.
  EXPECT_TRUE(same_page(p[1], p[3]));
  EXPECT_TRUE(same_page(p[0], p[4]));
  EXPECT_FALSE(same_page(p[0], p[1]));
  EXPECT_FALSE(same_page(p[1], p[2]));
  // The window: brown over columns 11..70 of rows 3..23, raised frame.
  EXPECT_EQ(pixel(p[0], 80, 28), BROWN);
  // The last pixel inside the window: 8 * 70 - 1 and 14 * 23 - 1. The frame lies one pixel further
  // out, and at x = 78 the old screen must still show.
  EXPECT_EQ(pixel(p[0], 559, 321), BROWN);
  EXPECT_EQ(pixel(p[0], 79, 27), 15);
  EXPECT_EQ(pixel(p[0], 79, 322), 8);
  EXPECT_EQ(pixel(p[0], 78, 100), pixel(before, 78, 100));
}

TEST_F(Help, TextsAsWritten) {
  struct Line {
    int page, col, row;
    const char* text;
    int colour;
  } lines[] = {
      {1, 16, 5, "The purpose of TORIX is to obtain a cube with planes", 14},
      {1, 13, 13, "RESET:", 15},
      {1, 13, 17, "ROTATE:", 15},
      {1, 16, 19, "change the number of rotations in the SETUP menu.", 14},
      {2, 16, 5, "} Dimensions", 14},
      {2, 19, 6, "Select number of squares in lenght (2 to 5),", 14},
      {2, 16, 11, "} Colors", 14},
      {2, 13, 16, "UNDO:", 15},
      {2, 16, 18, "back up to fifty rotations!", 14},
      {3, 16, 5, "Load a saved cube (and its colors) in the current", 14},
      {3, 13, 12, "QUIT:", 15},
      {3, 16, 15, "disk.", 14},
  };
  pattern_page();
  std::string shots[3];
  shots[0] = dump("p1");
  click(button(1, "Next"));
  shots[1] = dump("p2");
  click(button(2, "Next"));
  shots[2] = dump("p3");
  click(button(3, "Cancel"));
  MHELP();
  Page p[3] = {shot(shots[0]), shot(shots[1]), shot(shots[2])};
  for (const Line& l : lines) {
    SCOPED_TRACE(l.text);
    int last = l.col + static_cast<int>(std::strlen(l.text)) - 1;
    EXPECT_EQ(cells(p[l.page - 1], l.col, l.row, last, l.row),
              text_cells(l.col, l.row, l.text, l.colour, BROWN));
  }
}

TEST_F(Help, CancelOnAnyPageRestoresTheScreen) {
  struct Case {
    std::vector<Cell> clicks;
  } cases[] = {
      {{button(1, "Cancel")}},
      {{button(1, "Next"), button(2, "Cancel")}},
      {{button(1, "Next"), button(2, "Next"), button(3, "Cancel")}},
      {{button(1, "Next"), button(2, "Previous"), button(1, "Cancel")}},
  };
  for (int start : {0, -1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.clicks.size()) + " clicks, pointer at " +
                   std::to_string(start));
      if (start < 0) MAUSOFF();
      pattern_page();
      Page before = page();
      // Column 60 is right of page 1's last button, which ends at 50, so this click must change
      // nothing and the clicks after it must still find page 1.
      click(Cell{60, 22});  // in the window, on no button
      for (Cell k : c.clicks) click(k);
      long beeps = script_beeps();
      MHELP();
      EXPECT_EQ(script_pointer(), start);
      EXPECT_EQ(script_beeps(), beeps);
      EXPECT_TRUE(same_page(before, page()));
      // Undoes the MAUSOFF above, so that the next case again starts from the same pointer state
      // and reaches -1, not a lower value.
      if (start < 0) MAUSON();
    }
  }
}

}  // namespace
}  // namespace dlg
