// The panel's own boxes and the scramble: in-process on the script backend
// (what each box shows, that it leaves no trace, what each command changes),
// then the whole game through torix-headless (welcome, Quit).
#include <algorithm>
#include <array>
#include <functional>
#include <set>

#include "support/dialog_fixture.h"
#include "support/headless.h"

namespace dlg {
namespace {

// OK buttons of the single-button boxes; OK and Cancel of the questions.
const Cell BOX_OK{40, 14}, ABOUT_OK{40, 19}, YES_OK{34, 14}, NO{45, 14};

struct Cube {
  std::array<uint8_t, 150> cu;
  std::array<uint8_t, 51> liste;
  uint16_t count;
  uint8_t ptr_l;
  bool operator==(const Cube&) const = default;
};
Cube cube() {
  Cube c;
  std::memcpy(c.cu.data(), G_CU, 150);
  std::memcpy(c.liste.data(), LISTE, 51);
  c.count = COUNT;
  c.ptr_l = PTR_L;
  return c;
}

class Commands : public Dialog {
 protected:
  // A solved cube of l x h x t in the standard colours, counter cleared.
  void start(int16_t l, int16_t h, int16_t t, int16_t nr) {
    LAENGE = l, HOEHE = h, TIEFE = t, G_NR = nr;
    std::memcpy(MY_F, ST_F, 6);
    MAUSOFF();
    CALC();
    DIR_INIT();
    MAUSON();
  }
  // The scramble at a fixed clock, from a solved cube.
  Cube scramble(long time, int16_t l = 3, int16_t h = 3, int16_t t = 3, int16_t nr = 50) {
    start(l, h, t, nr);
    script_set_time(time);
    long reads = script_reads();
    MROTATE();
    EXPECT_EQ(script_reads(), reads) << "a cube with nothing counted is scrambled unasked";
    EXPECT_EQ(script_pointer(), 0);
    return cube();
  }
};

// Every box: what it shows while it waits, and that closing it leaves the
// screen, the pointer and the cube as they were.
TEST_F(Commands, BoxesShowTheirTextAndCloseWithoutATrace) {
  struct Probe {
    int col, row;
    const char* text;
    int fg, bg;
  };
  struct Case {
    const char* what;
    std::function<int()> run;
    uint16_t count;
    std::vector<Cell> clicks;
    int answer;
    Cell window;  // top left cell of the window
    int colour;
    Probe text;
    bool outline;  // black outline around the OK button
  } cases[] = {
      {"welcome", [] { MINTRO(); return -1; }, 0, {BOX_OK}, -1, {29, 11}, 14,
       {32, 12, "Wellcome to TORIX", 1, 14}, true},
      {"congratulation", [] { return int{MCONGR()}; }, 10, {BOX_OK}, 1, {30, 11}, 12,
       {33, 12, "CONGRATULATION !", 14, 12}, false},
      {"about", [] { MABOUT(); return -1; }, 3, {ABOUT_OK}, -1, {22, 6}, 15,
       {24, 8, "Version  : 1.01", 1, 15}, true},
      {"reset, OK", [] { return int{MRESET()}; }, 4, {YES_OK}, 1, {25, 11}, 1,
       {27, 12, "Are you sure to reset cube?", 14, 1}, false},
      {"reset, Cancel", [] { return int{MRESET()}; }, 4, {NO}, 0, {25, 11}, 1,
       {27, 12, "Are you sure to reset cube?", 14, 1}, false},
      {"quit, OK", [] { return int{MQUIT()}; }, 0, {YES_OK}, 1, {28, 11}, 2,
       {30, 12, "Are you sure to quit?", 15, 2}, false},
      {"quit, Cancel", [] { return int{MQUIT()}; }, 7, {NO}, 0, {28, 11}, 2,
       {30, 12, "Are you sure to quit?", 15, 2}, false},
      {"rotate, Cancel", [] { MROTATE(); return -1; }, 2, {NO}, -1, {25, 11}, 5,
       {27, 12, "Are you sure to rotate cube?", 14, 5}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(3, 3, 3, 50);
    if (c.count) {
      DIR_FORW(0, 1, 0);
      DIR_FORW(2, 0, 1);
      COUNT = c.count;
    }
    bool welcome = std::string(c.what) == "welcome";
    if (welcome) MAUSOFF();  // before the welcome box the pointer has never been shown
    pattern_page();
    Page before = page();
    Cube state = cube();
    std::string box = dump("box");
    for (Cell k : c.clicks) click(k);
    long beeps = script_beeps();
    EXPECT_EQ(c.run(), c.answer);
    EXPECT_EQ(script_pointer(), 0) << "pointer visible once the box has gone";
    EXPECT_EQ(script_beeps(), beeps);
    EXPECT_TRUE(same_page(before, page()));
    EXPECT_EQ(cube(), state) << "the command itself changes no state";

    Page shown = shot(box);
    int x0 = 8 * (c.window.col - 1), y0 = 14 * (c.window.row - 1);
    EXPECT_EQ(pixel(shown, x0, y0), c.colour) << "window colour";
    EXPECT_EQ(pixel(shown, x0 - 1, y0 - 1), 15) << "raised frame";
    const Probe& p = c.text;
    EXPECT_EQ(cells(shown, p.col, p.row, p.col + static_cast<int>(std::strlen(p.text)) - 1, p.row),
              text_cells(p.col, p.row, p.text, p.fg, p.bg));
    int ok_row = c.clicks[0].row;
    if (c.clicks[0].col == 40) {
      // The single OK button, columns 38..43; the outline's right edge
      // stands one column off the button's frame, at x 346.
      EXPECT_EQ(pixel(shown, 8 * 37, 14 * (ok_row - 1)), 7);
      EXPECT_EQ(pixel(shown, 346, 14 * (ok_row - 1) + 6), c.outline ? 0 : c.colour);
    } else {
      EXPECT_EQ(cells(shown, 33, 14, 35, 14), text_cells(33, 14, " OK", 0, 7));
      EXPECT_EQ(cells(shown, 43, 14, 48, 14), text_cells(43, 14, "Cancel", 0, 7));
    }
  }
}

TEST_F(Commands, AboutShowsTheSameCreditFieldEveryTime) {
  start(3, 3, 3, 50);
  pattern_page();
  std::string first = dump("first");
  click(ABOUT_OK);
  MABOUT();
  std::string second = dump("second");
  click(ABOUT_OK);
  MABOUT();
  Page a = shot(first), b = shot(second);
  EXPECT_TRUE(same_page(a, b));
  EXPECT_EQ(cells(a, 35, 11, 48, 11), text_cells(35, 11, "The TORIX team", 1, 15));
  EXPECT_EQ(cells(a, 27, 15, 42, 15), text_cells(27, 15, "} Loss of sanity", 1, 15));
  EXPECT_EQ(cells(a, 27, 16, 40, 16), text_cells(27, 16, "} Loss of hope", 1, 15));
  EXPECT_EQ(cells(a, 27, 17, 41, 17), text_cells(27, 17, "} Loss of sleep", 1, 15));
}

TEST_F(Commands, CongratulationOnlyFromTenRotations) {
  struct Case {
    uint16_t count;
    int16_t shown;
  } cases[] = {{0, 0}, {9, 0}, {10, 1}, {11, 1}, {40000, 1}, {65535, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("COUNT " + std::to_string(c.count));
    start(3, 3, 3, 50);
    COUNT = c.count;
    pattern_page();
    Page before = page();
    if (c.shown) click(BOX_OK);
    long reads = script_reads();
    EXPECT_EQ(MCONGR(), c.shown);
    EXPECT_EQ(script_reads() > reads, c.shown == 1) << "waited for OK";
    EXPECT_EQ(COUNT, c.count);
    EXPECT_EQ(script_pointer(), 0);
    EXPECT_TRUE(same_page(before, page()));
  }
}

TEST_F(Commands, ResetWithNothingCountedOnlyBeeps) {
  start(3, 3, 3, 50);
  pattern_page();
  Page before = page();
  long beeps = script_beeps(), reads = script_reads();
  EXPECT_EQ(MRESET(), 0);
  EXPECT_EQ(script_beeps(), beeps + 1);
  EXPECT_EQ(script_reads(), reads) << "no box to wait on";
  EXPECT_EQ(script_pointer(), 0);
  EXPECT_TRUE(same_page(before, page()));
}

TEST_F(Commands, QuitAsksWhateverTheCounter) {
  start(3, 3, 3, 50);
  click(NO);
  EXPECT_EQ(MQUIT(), 0);
  click(YES_OK);
  EXPECT_EQ(MQUIT(), 1);
}

TEST_F(Commands, ScrambleCountsAndJournalsEveryRotation) {
  Cube c = scramble(1000, 3, 3, 3, 20);
  EXPECT_EQ(c.count, 20);
  EXPECT_EQ(c.ptr_l, 20);
  EXPECT_EQ(CONGR(), 0);
  EXPECT_EQ(std::string(ZAHL), "   20") << "the counter was shown";

  c = scramble(1000, 3, 3, 3, 0);
  EXPECT_EQ(c.count, 0);
  EXPECT_EQ(CONGR(), 1);
  c = scramble(1000, 3, 3, 3, -5);
  EXPECT_EQ(c.count, 0) << "a negative number of rotations makes none";
}

TEST_F(Commands, ScrambleDependsOnlyOnTheClocksLowSixteenBits) {
  Cube a = scramble(1234);
  Cube b = scramble(1234);
  EXPECT_EQ(a, b);
  EXPECT_EQ(scramble(1234 + 65536), a);
  EXPECT_EQ(scramble(1234 - 3 * 65536), a);
  EXPECT_NE(scramble(1235).cu, a.cu);
  EXPECT_NE(scramble(99999).cu, a.cu);
}

// The journal keeps the newest fifty: taking them back from a scramble of
// sixty leaves the cube its first ten rotations made.
TEST_F(Commands, ScrambleLeavesItsLastFiftyRotationsToUndo) {
  Cube ten = scramble(777, 3, 3, 3, 10);
  Cube sixty = scramble(777, 3, 3, 3, 60);
  EXPECT_EQ(sixty.count, 60);
  EXPECT_EQ(sixty.ptr_l, 50);
  for (int i = 0; i < 50; ++i) DIR_BACK();
  EXPECT_EQ(COUNT, 10);
  EXPECT_EQ(PTR_L, 0);
  EXPECT_TRUE(std::equal(G_CU, G_CU + 150, ten.cu.begin()));
  long beeps = script_beeps();
  DIR_BACK();
  EXPECT_EQ(script_beeps(), beeps + 1) << "the first ten are gone from the journal";
}

// On a 2 x 1 x 1 cuboid only depth slice 0, row slice 0 and column slices
// 0 and 1 exist; the scramble must pick among them alone, and over a few
// clocks it picks every one of them in both directions.
TEST_F(Commands, ScrambleOfATwoByOneByOnePicksOnlyItsSlices) {
  std::set<int> seen;
  for (long t : {0L, 1L, 2L, 3L, 500L, 32767L, 40000L, 65535L}) {
    SCOPED_TRACE("time " + std::to_string(t));
    Cube c = scramble(t, 2, 1, 1, 10);
    EXPECT_EQ(c.count, 10);
    ASSERT_EQ(c.ptr_l, 10);
    for (int k = 1; k <= 10; ++k) {
      int e = c.liste[k], achse = e >> 4, ri = (e >> 3) & 1, wo = e & 7;
      ASSERT_LE(achse, 2) << "entry " << e;
      EXPECT_LE(wo, achse == 1 ? 1 : 0) << "entry " << e;
      seen.insert(achse * 100 + wo * 10 + ri);
    }
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 100, 101, 110, 111, 200, 201}));
}

TEST_F(Commands, RotateAsksOnceSomethingIsCounted) {
  start(3, 3, 3, 30);
  script_set_time(4321);
  DIR_FORW(1, 0, 2);
  Cube before = cube();
  long reads = script_reads();
  click(NO);
  MROTATE();
  EXPECT_GE(script_reads() - reads, 2) << "asked first";
  EXPECT_EQ(cube(), before) << "Cancel changes nothing";

  click(YES_OK);
  MROTATE();
  EXPECT_EQ(COUNT, 31);
  EXPECT_EQ(PTR_L, 31);
  EXPECT_EQ(LISTE[1], before.liste[1]) << "the player's rotation stays first in the journal";
  EXPECT_EQ(script_pointer(), 0);
  // The same clock from the same cube gives the same scramble, asked or not.
  Cube asked = cube();
  start(3, 3, 3, 30);
  DIR_FORW(1, 0, 2);
  COUNT = 0;
  MROTATE();
  EXPECT_EQ(cube().cu, asked.cu);
}

// ---- The whole game through torix-headless. -------------------------------

const Cell PANEL_QUIT{71, 7}, PANEL_ABOUT{60, 5}, PANEL_HELP{49, 3}, PANEL_ROTATE{49, 7},
    PANEL_RESET{49, 5};

std::string clicks(std::initializer_list<Cell> cs) {
  std::string s;
  for (Cell c : cs) s += click_cell(c.col, c.row);
  return s;
}

// Quit and its OK. The main loop reads the mouse once more, with the
// button up, before it ends the game.
std::string quit_ok() { return clicks({PANEL_QUIT, YES_OK}) + "wait 1\n"; }

TEST(CommandsEndToEnd, StartsWithTheWelcomeBoxAndWaitsForItsOk) {
  PlayDir dir;
  std::string script = "state " + dir.file("s1") + "\n" + "screen " + dir.file("a") + "\n" +
                       clicks({PANEL_QUIT, Cell{33, 14}, PANEL_ROTATE}) +  // not yet
                       "screen " + dir.file("b") + "\n" + welcome_ok() + "state " +
                       dir.file("s2") + "\n" + "screen " + dir.file("c") + "\n" +
                       quit_ok();
  HeadlessRun r = run_headless(dir, script);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "So long...\n\r");
  State s1 = read_state(dir.file("s1")), s2 = read_state(dir.file("s2"));
  EXPECT_EQ(s1["pointer"], std::vector<long>{0}) << "shown for the welcome box's wait";
  EXPECT_EQ(s2["COUNT"], std::vector<long>{0}) << "the clicks during the welcome did nothing";
  Bytes a = read_screen(dir.file("a")), b = read_screen(dir.file("b"));
  Bytes c = read_screen(dir.file("c"));
  EXPECT_EQ(a, b) << "the box still waits after clicks elsewhere";
  EXPECT_EQ(pixel(a, 8 * 28, 14 * 10), 14) << "yellow welcome window";
  EXPECT_NE(c, a) << "the box is gone once OK is clicked";
}

TEST(CommandsEndToEnd, QuitWithOkEndsTheGameWithTheFarewellOnly) {
  PlayDir dir;
  HeadlessRun r = run_headless(dir, welcome_ok() + quit_ok());
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "So long...\n\r");
}

TEST(CommandsEndToEnd, QuitWithCancelGoesOnAndEveryBoxLeavesNoTrace) {
  PlayDir dir;
  auto shot = [&](const char* name) { return "screen " + dir.file(name) + "\n"; };
  std::string script = welcome_ok() + shot("start") +
                       clicks({PANEL_QUIT, NO}) + shot("quit") +
                       clicks({PANEL_ABOUT, ABOUT_OK}) + shot("about") +
                       clicks({PANEL_HELP, Cell{33, 22}, Cell{29, 22}, Cell{49, 22}}) +
                       shot("help") + clicks({PANEL_RESET}) + shot("reset") +
                       "state " + dir.file("s") + "\n" + quit_ok();
  HeadlessRun r = run_headless(dir, script);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "So long...\n\r");
  Bytes start = read_screen(dir.file("start"));
  for (const char* name : {"quit", "about", "help", "reset"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(read_screen(dir.file(name)) == start);
  }
  State s = read_state(dir.file("s"));
  EXPECT_EQ(s["beeps"], std::vector<long>{1}) << "Reset with nothing counted";
  EXPECT_EQ(s["pointer"], std::vector<long>{0});
}

TEST(CommandsEndToEnd, SameClockSameScramble) {
  auto rotate = [](long t, State& s) {
    PlayDir dir;
    HeadlessRun r = run_headless(dir, welcome_ok() + clicks({PANEL_ROTATE}) + "state " +
                                          dir.file("s") + "\n" + quit_ok(),
                                 {"--time", std::to_string(t)});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    s = read_state(dir.file("s"));
  };
  State a, b, c;
  rotate(86400, a);
  rotate(86400, b);
  rotate(86401, c);
  EXPECT_EQ(a["COUNT"], std::vector<long>{50});
  EXPECT_EQ(a["PTR_L"], std::vector<long>{50});
  EXPECT_EQ(a["G_CU"], b["G_CU"]);
  EXPECT_EQ(a["LISTE"], b["LISTE"]);
  EXPECT_NE(a["G_CU"], c["G_CU"]);
}

}  // namespace
}  // namespace dlg
