// The desktop game's session recorder against the script backend: whatever
// the driver reported at each read, with the pointer placed by the game and
// the clock read between reads, the written script makes torix-headless's
// reads return the same, and its clock read the same at the same points.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/platform.h"
#include "platform/script/script.h"
#include "platform/sdl/sdl.h"

namespace fs = std::filesystem;

namespace {

// One thing the game does: a read that the driver answers with b, x, y; a
// placing of the pointer at x, y; a clock read giving t; the close request.
struct Step {
  enum Kind { READ, PLACE, CLOCK, CLOSE } kind;
  int b = 0, x = 0, y = 0;
  long t = 0;
};
Step R(int b, int x, int y) { return {Step::READ, b, x, y, 0}; }
Step P(int x, int y) { return {Step::PLACE, 0, x, y, 0}; }
Step T(long t) { return {Step::CLOCK, 0, 0, 0, t}; }
Step C() { return {Step::CLOSE, 0, 0, 0, 0}; }

struct Case {
  const char* name;
  std::vector<Step> steps;
};

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The game's close handler is a confirmed Quit: it does not return.
[[noreturn]] void quit_on_close() { std::_Exit(42); }

class Recorder : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("torix-record-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    old = fs::current_path();
    fs::current_path(dir);
    std::ofstream(dir / "torix.sav", std::ios::binary) << std::string("\x03\0\x03\0\x03\0\x32\0", 8);
  }
  void TearDown() override {
    fs::current_path(old);
    fs::remove_all(dir);
    unsetenv("TORIX_RECORD");
  }
  fs::path dir, old;
};

TEST_P(Recorder, ReplayReadsAndClockAsRecorded) {
  const std::vector<Step>& steps = GetParam().steps;
  std::string file = (dir / "session").string();
  setenv("TORIX_RECORD", file.c_str(), 1);
  sdl::record_start();
  for (const Step& s : steps) {
    switch (s.kind) {
      case Step::READ:
        sdl::record_read_begins();
        sdl::record_read(static_cast<int16_t>(s.b), static_cast<int16_t>(s.x),
                         static_cast<int16_t>(s.y));
        break;
      case Step::PLACE: sdl::record_placed(); break;
      case Step::CLOCK: sdl::record_time(static_cast<int32_t>(s.t)); break;
      case Step::CLOSE:
        sdl::record_read_begins();
        sdl::record_close();
        break;
    }
  }
  sdl::record_end();

  std::string text = slurp(file);
  EXPECT_EQ(slurp(file + ".sav"), slurp((dir / "torix.sav").string()));
  EXPECT_NE(text.find("# It starts from the cube file session.sav"), std::string::npos) << text;

  script_reset();
  std::istringstream lines(text);
  for (std::string l; std::getline(lines, l);) script_push(l.c_str());
  pf_set_close_handler(quit_on_close);
  pf_mouse_reset();
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    SCOPED_TRACE("step " + std::to_string(i) + " of the script:\n" + text);
    if (s.kind == Step::READ) {
      int16_t b = -1, x = -1, y = -1;
      pf_mouse_read(&b, &x, &y);
      EXPECT_EQ(b, s.b);
      EXPECT_EQ(x, s.x);
      EXPECT_EQ(y, s.y);
    } else if (s.kind == Step::PLACE) {
      pf_mouse_set_position(static_cast<int16_t>(s.x), static_cast<int16_t>(s.y));
    } else if (s.kind == Step::CLOCK) {
      EXPECT_EQ(pf_time(), s.t);
    } else {
      // The close request is handed to the game at that read, not later.
      int16_t b, x, y;
      EXPECT_EXIT(pf_mouse_read(&b, &x, &y), ::testing::ExitedWithCode(42), "");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, Recorder,
    ::testing::Values(
        Case{"click_drag_and_idle_reads",
             {R(0, 320, 175), R(0, 320, 175), R(0, 100, 90), R(1, 100, 90), R(1, 100, 90),
              R(1, 130, 90), R(1, 160, 95), R(0, 160, 95), R(0, 160, 95), R(0, 160, 95)}},
        Case{"every_set_of_buttons_and_a_release_elsewhere",
             {R(2, 5, 6), R(3, 5, 6), R(7, 8, 9), R(5, 8, 9), R(4, 1, 1), R(0, 2, 2),
              R(6, 2, 2), R(0, 2, 2)}},
        // The clock after a changed read and after a repeated one. (The game
        // reads it only after the mouse; a script sets it at a read.)
        Case{"clock_between_reads",
             {R(0, 10, 10), T(1000), R(1, 10, 10), R(1, 10, 10), R(1, 10, 10), T(2000),
              R(1, 10, 10), R(1, 10, 10), R(0, 10, 10), T(-7), R(0, 10, 10)}},
        // The game places the pointer; the hand brings it back before the
        // next read, which must still say where it is.
        Case{"placed_pointer",
             {R(0, 50, 60), P(320, 175), R(0, 50, 60), R(0, 50, 60), P(200, 100),
              R(0, 200, 100), R(1, 200, 100), P(10, 10), R(1, 200, 100), R(0, 200, 100)}},
        Case{"close_request", {R(1, 40, 40), R(0, 40, 40), R(0, 40, 40), C()}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(RecorderOff, UnwritableFileLeavesTheGamePlaying) {
  setenv("TORIX_RECORD", "/nonexistent-dir/session", 1);
  testing::internal::CaptureStderr();
  sdl::record_start();
  sdl::record_read_begins();
  sdl::record_read(1, 2, 3);
  sdl::record_end();
  std::string err = testing::internal::GetCapturedStderr();
  unsetenv("TORIX_RECORD");
  EXPECT_NE(err.find("cannot record to /nonexistent-dir/session"), std::string::npos) << err;
}

}  // namespace
