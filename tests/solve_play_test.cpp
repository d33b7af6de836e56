// torix-solve end to end: the game scrambles a cuboid under a fixed clock
// and saves it, torix-solve reads the cube file, and its script of drags,
// played by the game, solves the cube as a player's moves would.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "platform/script/script.h"
#include "shell/torix.h"
#include "support/game_script.h"
#include "support/headless.h"

namespace {

struct SolverRun {
  int exit_code;
  std::string out, err;
};

// torix-solve in dir with the arguments, its output and exit code.
SolverRun solver(const PlayDir& d, const std::string& args) {
  std::string cmd = "cd '" + d.path + "' && '" TORIX_SOLVE "' " + args + " 2>solve.err";
  SolverRun r{-1, {}, {}};
  FILE* p = popen(cmd.c_str(), "r");
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
  int status = pclose(p);
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  Bytes e = d.read("solve.err");
  r.err.assign(e.begin(), e.end());
  return r;
}

Bytes header(int l, int h, int t, int rotations) {
  return {static_cast<uint8_t>(l), 0, static_cast<uint8_t>(h), 0, static_cast<uint8_t>(t), 0,
          static_cast<uint8_t>(rotations), 0};
}

// The game's solved test on a state dump.
bool solved(const State& s) {
  LAENGE = static_cast<int16_t>(one(s, "LAENGE"));
  HOEHE = static_cast<int16_t>(one(s, "HOEHE"));
  TIEFE = static_cast<int16_t>(one(s, "TIEFE"));
  for (int i = 0; i < 150; i++) G_CU[i] = static_cast<uint8_t>(s.at("G_CU").at(i));
  return CONGR() == 1;
}

// The congratulation box: its text in yellow on light red, row 12.
bool congratulation_shown(const Bytes& screen) {
  int yellow = 0, other = 0;
  for (int y = 14 * 11; y < 14 * 12; y++)
    for (int x = 8 * 32; x < 8 * 48; x++) {
      uint8_t c = pixel(screen, x, y);
      yellow += c == 14;
      other += c != 14 && c != 12;
    }
  return yellow > 0 && other == 0;
}

// Scrambled by Rotate at time `clock`, saved, solved by torix-solve's
// script of drags after a Load; with `uncounted`, the saved counter is
// set to 0 by hand first, so that only the solution's moves count.
void scramble_save_solve(int l, int h, int t, int rotations, int clock, bool uncounted = false) {
  SCOPED_TRACE(testing::Message() << l << " x " << h << " x " << t << ", " << rotations << " rotations at time "
                                  << clock);
  PlayDir d;
  d.write("torix.sav", header(l, h, t, rotations));
  std::string start = welcome_ok() + "time " + std::to_string(clock) + "\n";
  HeadlessRun a = run_headless(d, start + ROTATE + SAVE + state("a.json") + BYE);
  ASSERT_EQ(a.exit_code, 0) << a.err;
  State sa = read_state(d.file("a.json"));
  ASSERT_EQ(one(sa, "COUNT"), rotations);
  if (uncounted) {
    Bytes f = d.read("torix.sav");
    size_t count = 8 + 210 * static_cast<size_t>((l - 2) * 25 + (h - 1) * 5 + (t - 1)) + 202;
    f.at(count) = f.at(count + 1) = 0;
    d.write("torix.sav", f);
  }
  long counted = uncounted ? 0 : rotations;

  SolverRun s = solver(d, "--script torix.sav");
  ASSERT_EQ(s.exit_code, 0) << s.err;
  int moves = 0;
  for (size_t at = 0; (at = s.out.find("\nmove ", at)) != std::string::npos; at++) moves++;

  HeadlessRun b = run_headless(d, start + LOAD + OK + s.out + "wait 1\n" + state("b.json") + screen("b.bin") +
                                      BOX_OK + state("c.json") + BYE);
  ASSERT_EQ(b.exit_code, 0) << b.err;
  State sb = read_state(d.file("b.json"));
  EXPECT_TRUE(solved(sb));
  // Each drag counted as a player's move.
  EXPECT_EQ(one(sb, "COUNT"), counted + moves);
  // Congratulated with ten moves counted or more; the OK cleared the
  // counter and the journal. With fewer the click falls beside the cube.
  bool congratulated = counted + moves >= 10;
  EXPECT_EQ(congratulation_shown(read_screen(d.file("b.bin"))), congratulated);
  State sc = read_state(d.file("c.json"));
  EXPECT_EQ(one(sc, "COUNT"), congratulated ? 0 : moves);
  EXPECT_TRUE(solved(sc));
}

// All 100 cuboids, a few to each clock, so each is scrambled differently.
TEST(SolvePlay, EveryCuboidScrambledSavedAndSolvedByDrags) {
  script_reset();
  int n = 0;
  for (int l = 2; l <= 5; l++)
    for (int h = 1; h <= 5; h++)
      for (int t = 1; t <= 5; t++, n++) scramble_save_solve(l, h, t, n % 4 == 0 ? 200 : 10 + 10 * (n % 19), 1000 + n / 4);
}

// Only the solution counted: fewer than ten moves solve these, so no
// congratulation; 3 x 3 x 3 needs more.
TEST(SolvePlay, CongratulatedOnlyAfterTenMoves) {
  script_reset();
  scramble_save_solve(2, 1, 1, 10, 2000, true);
  scramble_save_solve(3, 1, 1, 20, 2001, true);
  scramble_save_solve(3, 3, 3, 50, 2002, true);
}

// The moves in words, from the cube file and from a state dump alike; a
// position that no moves solve; a slot never saved.
TEST(SolvePlay, WordsStatesAndRefusals) {
  script_reset();
  PlayDir d;
  d.write("torix.sav", header(3, 2, 4, 30));
  HeadlessRun a = run_headless(d, START + ROTATE + SAVE + state("a.json") + BYE);
  ASSERT_EQ(a.exit_code, 0) << a.err;
  SolverRun from_file = solver(d, "torix.sav"), from_state = solver(d, "a.json");
  EXPECT_EQ(from_file.exit_code, 0);
  EXPECT_EQ(from_file.out, from_state.out);
  EXPECT_NE(from_file.out.find("  front view, "), std::string::npos) << from_file.out;
  EXPECT_NE(from_file.err.find(" moves"), std::string::npos);
  EXPECT_EQ(solver(d, "--dims 3 2 4 a.json").exit_code, 1);

  // A hand-edited slot: one square of a seventh colour.
  Bytes f = d.read("torix.sav");
  size_t slot = 8 + 210 * ((3 - 2) * 25 + (2 - 1) * 5 + (4 - 1));
  f.at(slot) = 0;
  d.write("torix.sav", f);
  SolverRun edited = solver(d, "torix.sav");
  EXPECT_EQ(edited.exit_code, 2);
  EXPECT_EQ(edited.out, "");
  EXPECT_NE(edited.err.find("no moves can solve"), std::string::npos) << edited.err;

  // Another slot of the same file, never saved: beyond its end.
  SolverRun unsaved = solver(d, "--dims 5 5 5 torix.sav");
  EXPECT_EQ(unsaved.exit_code, 1);
  EXPECT_NE(unsaved.err.find("no cube saved for 5 x 5 x 5"), std::string::npos) << unsaved.err;
}

}  // namespace
