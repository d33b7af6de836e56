// Playing with the mouse through the real main loop: frames, moves, Undo.
#include <gtest/gtest.h>

#include <string>

#include "support/headless.h"

namespace {

// Default cube 3 x 3 x 3: face 0 (0, 0) spans x 70..111, y 148..177 and its
// frame runs along row 147 and column 69; face 0 (1, 0) begins at x 113.
bool framed_00(const Bytes& s, int colour) {
  return pixel(s, 69, 160) == colour && pixel(s, 90, 147) == colour && pixel(s, 112, 160) == colour;
}
bool framed_10(const Bytes& s, int colour) {
  return pixel(s, 112, 160) == colour && pixel(s, 130, 147) == colour && pixel(s, 155, 160) == colour;
}
// The counter's last digit, cell 62 of row 9: any red pixel.
bool counter_shows_digit(const Bytes& s) {
  for (int y = 114; y <= 125; y++)
    for (int x = 488; x <= 495; x++)
      if (pixel(s, x, y) == 4) return true;
  return false;
}

TEST(Play, PressFramesMoveTurnsReleaseUnframesUndoTurnsBack) {
  PlayDir dir;
  std::string script = welcome_ok() +
                       "state s0.json\n"
                       "press 90 160\nscreen a.bin\nstate s1.json\n"
                       "move 130 160\nscreen b.bin\nstate s2.json\n"
                       "release\nwait 1\nscreen c.bin\n" +
                       click_cell(60, 7) + "state s3.json\nscreen d.bin\n" + click_cell(60, 7) +
                       "state s4.json\n" + click_cell(71, 7) + click_cell(34, 14) + "wait 1\n";
  HeadlessRun r = run_headless(dir, script);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ASSERT_EQ(r.out, "So long...\n\r");

  State s0 = read_state(dir.file("s0.json")), s1 = read_state(dir.file("s1.json"));
  State s2 = read_state(dir.file("s2.json")), s3 = read_state(dir.file("s3.json"));
  State s4 = read_state(dir.file("s4.json"));
  Bytes a = read_screen(dir.file("a.bin")), b = read_screen(dir.file("b.bin"));
  Bytes c = read_screen(dir.file("c.bin")), d = read_screen(dir.file("d.bin"));

  // The press frames the square in white and turns nothing.
  EXPECT_TRUE(framed_00(a, 15));
  EXPECT_EQ(s1["COUNT"], std::vector<long>{0});
  EXPECT_EQ(s1["G_CU"], s0["G_CU"]);
  EXPECT_EQ(s1["RW1.f"], std::vector<long>{0});

  // Crossing into the next square turns the front row: one move, counted,
  // journalled (axis 2, direction 0, slice 0), and the frame moves.
  EXPECT_EQ(s2["COUNT"], std::vector<long>{1});
  EXPECT_EQ(s2["PTR_L"], std::vector<long>{1});
  EXPECT_EQ(s2["LISTE"].at(1), 2 * 16);
  EXPECT_NE(s2["G_CU"], s0["G_CU"]);
  EXPECT_TRUE(framed_10(b, 15));
  EXPECT_EQ(pixel(b, 69, 160), 0);
  EXPECT_TRUE(counter_shows_digit(b));

  // Releasing removes the frame.
  EXPECT_TRUE(framed_10(c, 0));

  // Undo on the panel turns the row back and lowers the counter.
  EXPECT_EQ(s3["COUNT"], std::vector<long>{0});
  EXPECT_EQ(s3["PTR_L"], std::vector<long>{0});
  EXPECT_EQ(s3["G_CU"], s0["G_CU"]);
  EXPECT_EQ(s3["beeps"], s0["beeps"]);
  EXPECT_EQ(s3["pointer"], std::vector<long>{0});

  // Undo on the empty journal only beeps.
  EXPECT_EQ(s4["beeps"].at(0), s3["beeps"].at(0) + 1);
  EXPECT_EQ(s4["G_CU"], s0["G_CU"]);
}

TEST(Play, LeavingTheCubeEndsTheDragAndReenteringTurnsNothing) {
  PlayDir dir;
  std::string script = welcome_ok() +
                       "press 90 160\nmove 320 100\nstate s1.json\nscreen a.bin\n"
                       "move 130 160\nstate s2.json\nmove 170 160\nstate s3.json\nrelease\n" +
                       click_cell(71, 7) + click_cell(34, 14) + "wait 1\n";
  HeadlessRun r = run_headless(dir, script);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  State s1 = read_state(dir.file("s1.json")), s2 = read_state(dir.file("s2.json"));
  State s3 = read_state(dir.file("s3.json"));
  EXPECT_EQ(s1["RW1.f"], std::vector<long>{-1});
  EXPECT_TRUE(framed_00(read_screen(dir.file("a.bin")), 0));
  EXPECT_EQ(s2["COUNT"], std::vector<long>{0});  // the new drag's first square
  EXPECT_EQ(s3["COUNT"], std::vector<long>{1});  // its first crossing
}

TEST(Play, APressOnTheCounterOrBesideTheButtonsDoesNothing) {
  PlayDir dir;
  std::string script = welcome_ok() + "state s0.json\nscreen a.bin\n" + click_cell(60, 9) + click(430, 60) +
                       click_cell(55, 4) + "state s1.json\nscreen b.bin\n";
  HeadlessRun r = run_headless(dir, script);
  EXPECT_EQ(r.exit_code, 3);
  State s0 = read_state(dir.file("s0.json")), s1 = read_state(dir.file("s1.json"));
  EXPECT_EQ(s1["G_CU"], s0["G_CU"]);
  EXPECT_EQ(s1["beeps"], s0["beeps"]);
  EXPECT_EQ(read_screen(dir.file("a.bin")), read_screen(dir.file("b.bin")));
}

}  // namespace
