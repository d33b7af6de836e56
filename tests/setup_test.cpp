// The setup dialog in-process: the real MSETUP on the script backend, over a
// black screen with only the cube drawn, so that every pixel it leaves can
// be accounted for.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <stdlib.h>

#include "support/dialog_fixture.h"
#include "ega640/ega640.h"
#include "menu/menu.h"
#include "mouse/mouse.h"
#include "platform/platform.h"
#include "platform/script/script.h"
#include "shell/torix.h"
#include "video/video.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

// Cells of the dialog's buttons (one inside each).
struct Cell { int col, row; };
const Cell OK{33, 19}, CANCEL{46, 19}, STANDARD{60, 14}, PREV_FIELD{43, 16}, NEXT_FIELD{64, 16};
const Cell LEN_DOWN{24, 8}, LEN_UP{30, 8}, HGT_DOWN{24, 10}, HGT_UP{30, 10};
const Cell DEP_DOWN{24, 12}, DEP_UP{30, 12}, ROT_DOWN{27, 16}, ROT_UP{35, 16};

// Palette button of colour c.
Cell palette(int c) {
  static const int order[14] = {12, 4, 13, 5, 9, 1, 11, 3, 10, 2, 14, 6, 15, 7};
  for (int k = 0; k < 14; ++k)
    if (order[k] == c) return Cell{41 + 7 * (k % 4) + 2, 8 + 2 * (k / 4)};
  ADD_FAILURE() << "colour " << c << " is not in the palette";
  return Cell{1, 1};
}

void click(Cell c) {
  std::string at = std::to_string(8 * (c.col - 1) + 4) + " " + std::to_string(14 * (c.row - 1) + 7);
  script_push(("press " + at).c_str());
  script_push("release");
}

Bytes screen() { return Bytes(pf_page(), pf_page() + PF_WIDTH * PF_HEIGHT); }

uint8_t pixel_at(const Bytes& s, int x, int y) { return s.at(static_cast<size_t>(y) * 640 + x); }

// Yellow in text cell (col, row), leaving out its last pixel row: a marker
// that moves on may leave that row behind.
bool yellow_in_cell(const Bytes& s, int col, int row) {
  for (int y = 14 * (row - 1); y < 14 * row - 1; ++y)
    for (int x = 8 * (col - 1); x < 8 * col; ++x)
      if (pixel_at(s, x, y) == 14) return true;
  return false;
}

struct Globals {
  int16_t l, h, t, nr;
  Bytes cu, my_f, liste;
  int count, ptr_l;
  bool operator==(const Globals&) const = default;
};
Globals globals() {
  return Globals{LAENGE, HOEHE, TIEFE, G_NR,
                 Bytes(G_CU, G_CU + 150), Bytes(MY_F, MY_F + 6), Bytes(LISTE, LISTE + 51),
                 COUNT, PTR_L};
}

// The dialog fixture's play directory, font and screen; each test then
// starts the cube it needs.
class Setup : public dlg::Dialog {
 protected:
  // A fresh cube of l x h x t in colours f, turned a few times, pointer shown.
  void start(int16_t l, int16_t h, int16_t t, int16_t nr, const uint8_t* f = ST_F) {
    LAENGE = l, HOEHE = h, TIEFE = t, G_NR = nr;
    std::memcpy(MY_F, f, 6);
    DIR_INIT();
    CALC();
    while (script_pointer() < 0) MAUSON();  // shown, as when the main loop polls
    while (script_pointer() > 0) MAUSOFF();
    if (TIEFE > 1) DIR_FORW(0, 1, 0);
    if (LAENGE > 1) DIR_FORW(1, 0, 1);
    if (HOEHE > 1) DIR_FORW(2, 1, 0);
    ASSERT_EQ(script_pointer(), 0);
  }

  // Runs the dialog on the queued clicks, as the main loop does.
  void run() {
    MSETUP();
    EXPECT_EQ(script_pointer(), -1) << "the dialog returns with the pointer hidden";
    MAUSON();
  }

  static Bytes load(const std::string& path) { return shot(path); }
};

TEST_F(Setup, LimitsBeepAndKeepTheValue) {
  struct Case {
    int16_t l, h, t, nr;
    Cell button;
  } cases[] = {
      {2, 1, 1, 10, LEN_DOWN}, {2, 1, 1, 10, HGT_DOWN}, {2, 1, 1, 10, DEP_DOWN},
      {2, 1, 1, 10, ROT_DOWN}, {5, 5, 5, 200, LEN_UP},  {5, 5, 5, 200, HGT_UP},
      {5, 5, 5, 200, DEP_UP},  {5, 5, 5, 200, ROT_UP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("button at column " + std::to_string(c.button.col) + ", row " +
                 std::to_string(c.button.row) + ", start " + std::to_string(c.l) +
                 std::to_string(c.h) + std::to_string(c.t) + " " + std::to_string(c.nr));
    start(c.l, c.h, c.t, c.nr);
    Globals before = globals();
    click(c.button);
    click(c.button);
    click(OK);
    long beeps = script_beeps();
    run();
    EXPECT_EQ(script_beeps() - beeps, 2);
    EXPECT_EQ(globals(), before);
  }
}

// A refused click leaves every pixel of the dialog as it was; a click that
// is taken changes the value shown.
TEST_F(Setup, RefusedClickLeavesTheDialogUntouched) {
  start(2, 1, 1, 10);
  // The dialog is drawn before the first read; the screen is taken at the
  // reads between the clicks.
  std::string pa = dump("a");
  click(LEN_DOWN);
  std::string pb = dump("b");
  click(LEN_UP);
  std::string pc = dump("c");
  click(CANCEL);
  run();
  Bytes a = load(pa), b = load(pb), c = load(pc);
  EXPECT_EQ(a, b) << "the refused '<' changed the screen";
  EXPECT_NE(b, c) << "the '>' did not show the new length";
  EXPECT_EQ(LAENGE, 2) << "Cancel kept the new length";
}

TEST_F(Setup, UsedColourIsRefusedAndSelectionStays) {
  start(3, 3, 3, 50);
  // Field 0 is selected: its own colour, then another face's, are refused;
  // the free colour 4 then still lands in field 0.
  click(palette(ST_F[0]));
  click(palette(ST_F[3]));
  click(palette(4));
  click(OK);
  long beeps = script_beeps();
  run();
  EXPECT_EQ(script_beeps() - beeps, 2);
  EXPECT_EQ(Bytes(MY_F, MY_F + 6), (Bytes{4, 9, 14, 5, 2, 6}));
}

TEST_F(Setup, ExchangedFaceColoursSwapOnEverySquare) {
  start(3, 3, 3, 50);
  Bytes before = screen();
  Globals g = globals();
  // Front 12 -> 4 (free), right 9 -> 12, back to the front, 4 -> 9.
  click(palette(4));
  click(palette(12));
  click(PREV_FIELD);
  click(PREV_FIELD);
  click(palette(9));
  click(OK);
  run();
  EXPECT_EQ(Bytes(MY_F, MY_F + 6), (Bytes{9, 12, 14, 5, 2, 6}));
  Bytes after = screen();
  auto swap = [](uint8_t v) -> uint8_t { return v == 12 ? 9 : v == 9 ? 12 : v; };
  long changed = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    ASSERT_EQ(after[i], swap(before[i])) << "pixel " << i % 640 << "," << i / 640;
    changed += after[i] != before[i];
  }
  EXPECT_GT(changed, 0);
  for (int i = 0; i < 150; ++i) EXPECT_EQ(G_CU[i], swap(g.cu[i])) << "square byte " << i;
  EXPECT_EQ(COUNT, g.count);
  EXPECT_EQ(PTR_L, g.ptr_l);
  EXPECT_EQ(Bytes(LISTE, LISTE + 51), g.liste);
}

TEST_F(Setup, LengthThereAndBackIsNoChange) {
  start(3, 3, 3, 50);
  Globals g = globals();
  Bytes before = screen();
  click(LEN_UP);
  click(LEN_DOWN);
  click(OK);
  run();
  EXPECT_EQ(globals(), g);
  EXPECT_EQ(screen(), before);
}

TEST_F(Setup, ChangedDimensionStartsASolvedCube) {
  struct Case {
    std::vector<Cell> clicks;
    int16_t l, h, t;
    Bytes colours;
  } cases[] = {
      {{LEN_DOWN}, 2, 3, 3, {12, 9, 14, 5, 2, 6}},
      {{HGT_UP, DEP_DOWN, DEP_DOWN}, 3, 4, 1, {12, 9, 14, 5, 2, 6}},
      {{LEN_UP, LEN_UP, palette(15)}, 5, 3, 3, {15, 9, 14, 5, 2, 6}},  // with a colour
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.l) + "x" + std::to_string(c.h) + "x" + std::to_string(c.t));
    SETVIDEO(0x10);
    start(3, 3, 3, 50);
    for (Cell k : c.clicks) click(k);
    click(OK);
    run();
    EXPECT_EQ(LAENGE, c.l);
    EXPECT_EQ(HOEHE, c.h);
    EXPECT_EQ(TIEFE, c.t);
    EXPECT_EQ(Bytes(MY_F, MY_F + 6), c.colours);
    EXPECT_EQ(COUNT, 0);
    EXPECT_EQ(PTR_L, 0);
    EXPECT_EQ(CONGR(), 1);
    for (int i = 0; i < 150; ++i) ASSERT_EQ(G_CU[i], c.colours[i / 25]) << "byte " << i;
    // No trace of the old cube: the screen is that of a fresh start in
    // the new dimensions with the counter cleared.
    Bytes got = screen();
    SETVIDEO(0x10);
    DIR_INIT();
    CALC();
    EXPECT_TRUE(got == screen()) << "the screen differs from a fresh cube";
  }
}

TEST_F(Setup, CancelChangesNothing) {
  const uint8_t mine[6] = {4, 1, 3, 10, 15, 7};
  start(3, 3, 3, 50, mine);
  Globals g = globals();
  Bytes before = screen();
  for (Cell k : {LEN_UP, HGT_DOWN, DEP_UP, ROT_UP, ROT_UP}) click(k);
  click(palette(12));
  click(STANDARD);
  click(CANCEL);
  run();
  EXPECT_EQ(globals(), g);
  EXPECT_EQ(screen(), before);
}

TEST_F(Setup, OkWithNothingChangedRoundsTheRotations) {
  start(3, 3, 3, 57);
  Globals g = globals();
  Bytes before = screen();
  click(OK);
  run();
  g.nr = 50;
  EXPECT_EQ(globals(), g);
  EXPECT_EQ(screen(), before);
}

TEST_F(Setup, StandardShowsTheStandardColoursAndSelectsFieldZero) {
  const uint8_t mine[6] = {4, 1, 3, 10, 15, 7};
  start(3, 3, 3, 50, mine);
  click(NEXT_FIELD);
  click(NEXT_FIELD);
  click(STANDARD);
  std::string shot = dump("s");
  click(palette(13));  // goes to field 0
  click(OK);
  run();
  Bytes s = load(shot);
  // Inside each field (columns 45 + 3i .. 47 + 3i of row 16).
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(pixel_at(s, 8 * (45 + 3 * i - 1) + 12, 14 * 15 + 7), ST_F[i]) << "field " << i;
  // The markers above and below field 0 only.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(yellow_in_cell(s, 46 + 3 * i, 15), i == 0) << "marker above field " << i;
    EXPECT_EQ(yellow_in_cell(s, 46 + 3 * i, 17), i == 0) << "marker below field " << i;
  }
  EXPECT_EQ(Bytes(MY_F, MY_F + 6), (Bytes{13, 9, 14, 5, 2, 6}));
}

// The dialog as drawn: window, dividing lines, texts, value fields and the
// palette, checked at their places.
TEST_F(Setup, DialogShowsItsFieldsAndValues) {
  const uint8_t mine[6] = {4, 1, 3, 10, 15, 7};
  start(4, 2, 5, 130, mine);
  std::string shot = dump("d");
  click(CANCEL);
  run();
  Bytes s = load(shot);
  EXPECT_EQ(pixel_at(s, 500, 60), 1) << "window";
  for (int x = 96; x <= 302; ++x) ASSERT_EQ(pixel_at(s, x, 196), 15) << "upper line at x " << x;
  for (int x = 96; x <= 543; ++x) ASSERT_EQ(pixel_at(s, x, 237), 15) << "lower line at x " << x;
  for (int y = 56; y <= 236; ++y) ASSERT_EQ(pixel_at(s, 303, y), 15) << "vertical line at y " << y;
  struct Text { int col, row; const char* text; int fg, bg; } texts[] = {
      {15, 6, "Dimension", 15, 1}, {15, 8, "Length", 11, 1}, {15, 10, "Height", 11, 1},
      {15, 12, "Depth", 11, 1},    {15, 16, "Rotations", 15, 1}, {41, 6, "Colors", 15, 1},
      {27, 8, "4", 12, 0},         {27, 10, "2", 12, 0},     {27, 12, "5", 12, 0},
      {30, 16, "130", 10, 0},      {32, 19, " OK", 0, 7},    {44, 19, "Cancel", 0, 7},
      {57, 14, "Standard", 0, 7},  {24, 8, "<", 0, 7},       {30, 12, ">", 0, 7},
      {27, 16, "<", 0, 7},         {35, 16, ">", 0, 7},      {43, 16, "<", 0, 7},
      {64, 16, ">", 0, 7},
  };
  for (const Text& t : texts) {
    int last = t.col + static_cast<int>(std::strlen(t.text)) - 1;
    EXPECT_EQ(dlg::cells(s, t.col, t.row, last, t.row),
              dlg::text_cells(t.col, t.row, t.text, t.fg, t.bg))
        << "\"" << t.text << "\" at " << t.col << "," << t.row;
  }
  // Value fields set off by a white line above and a dark grey one below.
  for (int row : {8, 10, 12})
    for (int x = 201; x <= 222; ++x) {
      ASSERT_EQ(pixel_at(s, x, 14 * (row - 1) - 1), 15) << "row " << row << " x " << x;
      ASSERT_EQ(pixel_at(s, x, 14 * row), 8) << "row " << row << " x " << x;
    }
  static const int order[14] = {12, 4, 13, 5, 9, 1, 11, 3, 10, 2, 14, 6, 15, 7};
  for (int c : order) {
    Cell p = palette(c);
    EXPECT_EQ(pixel_at(s, 8 * (p.col - 1), 14 * (p.row - 1) + 7), c) << "palette " << c;
  }
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(pixel_at(s, 8 * (45 + 3 * i - 1) + 12, 217), mine[i]) << "field " << i;
}

// Filling field 0 or 5 covers an edge of the frame of button 26 or 27; the
// edge is put back.
TEST_F(Setup, FieldFillsKeepTheFramesOfTheArrowButtons) {
  start(3, 3, 3, 50);
  // Field 0, then on to field 5 with button 27: a click on button 26
  // would redraw its frame and hide a missing edge.
  click(palette(4));
  for (int i = 1; i < 5; ++i) click(NEXT_FIELD);
  click(palette(1));
  std::string after_fill = dump("f");
  click(STANDARD);
  std::string after_standard = dump("s");
  click(CANCEL);
  run();
  struct Case { std::string path; uint8_t f0, f5; } cases[] = {
      {after_fill, 4, 1}, {after_standard, ST_F[0], ST_F[5]}};
  for (const Case& c : cases) {
    Bytes s = load(c.path);
    for (int y = 210; y <= 223; ++y) {
      ASSERT_EQ(pixel_at(s, 352, y), 15) << c.path << " y " << y;
      ASSERT_EQ(pixel_at(s, 495, y), 8) << c.path << " y " << y;
      ASSERT_EQ(pixel_at(s, 353, y), c.f0) << c.path << " y " << y;
      ASSERT_EQ(pixel_at(s, 494, y), c.f5) << c.path << " y " << y;
    }
  }
}

}  // namespace
