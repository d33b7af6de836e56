// The desktop game's session recorder against the script backend: whatever
// the driver reported at each read, with the pointer placed by the game and
// the clock read between reads, the written script makes torix-headless's
// reads return the same, and its clock read the same at the same points.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/platform.h"
#include "platform/record/recorder.h"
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
        record::read_begins();
        record::read(static_cast<int16_t>(s.b), static_cast<int16_t>(s.x),
                         static_cast<int16_t>(s.y));
        break;
      case Step::PLACE: record::placed(); break;
      case Step::CLOCK: record::clock(static_cast<int32_t>(s.t)); break;
      case Step::CLOSE:
        record::read_begins();
        record::close_request();
        break;
    }
  }
  record::end();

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
  record::read_begins();
  record::read(1, 2, 3);
  record::end();
  std::string err = testing::internal::GetCapturedStderr();
  unsetenv("TORIX_RECORD");
  EXPECT_NE(err.find("cannot record to /nonexistent-dir/session"), std::string::npos) << err;
}

// Where the recording goes is told in one line, from the root for a
// relative name, so that a player finds the file.
TEST_F(Recorder, WhereItGoesIsTold) {
  for (std::string name : {std::string("rel-bug.txt"), (dir / "abs-bug.txt").string()}) {
    setenv("TORIX_RECORD", name.c_str(), 1);
    testing::internal::CaptureStderr();
    sdl::record_start();
    record::end();
    std::string err = testing::internal::GetCapturedStderr();
    std::string path = (fs::current_path() / fs::path(name).filename()).string();
    EXPECT_EQ(err, "torix: recording this session to " + path + " (and its cube file to " + path + ".sav)\n");
    EXPECT_TRUE(fs::exists(path) && fs::exists(path + ".sav")) << path;
  }
}

// TORIX_RECORD naming a file the game reads, under any name, or no regular
// file: nothing is written, neither there nor into a copy of the cube file,
// the start does not wait, and standard error says why.
struct Refusal {
  const char* name;
  const char* record;            // TORIX_RECORD, in the play folder
  void (*prepare)(const fs::path& dir);
  const char* why;               // in the message
};

void nothing(const fs::path&) {}
void hard_link_to_cube_file(const fs::path& d) { fs::create_hard_link(d / "torix.sav", d / "saves"); }
void symlink_to_font(const fs::path& d) { fs::create_symlink("torix.fnt", d / "letters"); }
void copy_is_a_link_to_picture(const fs::path& d) { fs::create_hard_link(d / "torix.pcy", d / "s.sav"); }
void copy_is_a_pipe(const fs::path& d) { ASSERT_EQ(mkfifo((d / "s.sav").c_str(), 0600), 0); }

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class RecordRefused : public ::testing::TestWithParam<Refusal> {};

TEST_P(RecordRefused, NothingWrittenAndTheReasonTold) {
  const Refusal& r = GetParam();
  fs::path dir = fs::temp_directory_path() / ("torix-refuse-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path old = fs::current_path();
  fs::current_path(dir);
  const std::string cube("\x03\0\x03\0\x03\0\x32\0", 8);
  std::ofstream("torix.sav", std::ios::binary) << cube;
  std::ofstream("torix.fnt", std::ios::binary) << "font";
  std::ofstream("torix.pcy", std::ios::binary) << "picture";
  r.prepare(dir);
  std::vector<fs::path> before;
  for (const auto& e : fs::directory_iterator(dir)) before.push_back(e.path());
  // A reader on the pipe that is the record file: a write would not block
  // but show up in it.
  int reader = -1;
  if (std::string(r.name) == "named_pipe") {
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    reader = open("pipe", O_RDONLY | O_NONBLOCK);
    before.push_back(dir / "pipe");
  }

  setenv("TORIX_RECORD", r.record, 1);
  testing::internal::CaptureStderr();
  sdl::record_start();
  EXPECT_FALSE(record::on());
  record::read_begins();
  record::read(1, 2, 3);
  record::read_begins();
  record::end();
  std::string err = testing::internal::GetCapturedStderr();
  unsetenv("TORIX_RECORD");

  EXPECT_NE(err.find(std::string("torix: cannot record to ") + r.record), std::string::npos) << err;
  EXPECT_NE(err.find(r.why), std::string::npos) << err;
  EXPECT_NE(err.find("playing without recording"), std::string::npos) << err;
  EXPECT_EQ(slurp("torix.sav"), cube);
  EXPECT_EQ(slurp("torix.fnt"), "font");
  EXPECT_EQ(slurp("torix.pcy"), "picture");
  std::vector<fs::path> after;
  for (const auto& e : fs::directory_iterator(dir)) after.push_back(e.path());
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, before);
  if (reader >= 0) {
    char c;
    EXPECT_EQ(read(reader, &c, 1), 0) << "the pipe was written to";
    close(reader);
  }
  EXPECT_FALSE(fs::exists("/dev/full.sav"));
  fs::current_path(old);
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, RecordRefused,
    ::testing::Values(
        Refusal{"cube_file", "torix.sav", nothing, "it is the game's own torix.sav"},
        Refusal{"copy_is_the_cube_file", "torix", nothing,
                "it needs torix.sav for its copy of the cube file, and it is the game's own torix.sav"},
        Refusal{"font", "torix.fnt", nothing, "it is the game's own torix.fnt"},
        Refusal{"picture", "./torix.pcy", nothing, "it is the game's own torix.pcy"},
        Refusal{"hard_link", "saves", hard_link_to_cube_file, "it is the game's own torix.sav"},
        Refusal{"symlink", "letters", symlink_to_font, "it is the game's own torix.fnt"},
        Refusal{"copy_is_a_hard_link", "s", copy_is_a_link_to_picture,
                "it needs s.sav for its copy of the cube file, and it is the game's own torix.pcy"},
        Refusal{"copy_is_a_pipe", "s", copy_is_a_pipe,
                "it needs s.sav for its copy of the cube file, and it is a named pipe"},
        Refusal{"named_pipe", "pipe", nothing, "it is a named pipe, not a regular file"},
        Refusal{"device", "/dev/full", nothing, "it is a device, not a regular file"}),
    [](const auto& p) { return std::string(p.param.name); });

// A recording that the disk cannot take (here the file-size limit): one
// line on standard error, the file ends with its last whole line, and the
// game goes on; a file that was there is written over, not added to.
TEST(RecordFull, ToldOnceAndCutAtALine) {
  fs::path dir = fs::temp_directory_path() / ("torix-full-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path old = fs::current_path();
  fs::current_path(dir);
  std::ofstream("torix.sav", std::ios::binary) << std::string("\x03\0\x03\0\x03\0\x32\0", 8);
  std::ofstream("session") << std::string(5000, '~');
  std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit was;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
  struct rlimit small = was;
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

  setenv("TORIX_RECORD", "session", 1);
  testing::internal::CaptureStderr();
  sdl::record_start();
  for (int i = 0; i < 400; ++i) {
    record::read_begins();
    record::read(static_cast<int16_t>(i % 2), static_cast<int16_t>(i), 100);
  }
  record::read_begins();
  record::close_request();
  record::end();
  std::string err = testing::internal::GetCapturedStderr();
  unsetenv("TORIX_RECORD");
  setrlimit(RLIMIT_FSIZE, &was);

  const std::string told = "torix: the recording session could not be written: File too large";
  size_t at = err.find(told);
  EXPECT_NE(at, std::string::npos) << err;
  EXPECT_EQ(err.find(told, at + 1), std::string::npos) << err;
  std::string text = slurp("session");
  EXPECT_GT(text.size(), 100u);
  EXPECT_LE(text.size(), 1000u);
  EXPECT_EQ(text.find('~'), std::string::npos);
  EXPECT_EQ(text.back(), '\n') << text;
  EXPECT_EQ(text.rfind("# A TORIX session", 0), 0u) << text;
  fs::current_path(old);
  fs::remove_all(dir);
}

}  // namespace
