// The recorder's lines still to come: at any moment of a session, the file
// so far followed by pending() is what the file holds when the session ends
// right there (the browser offers that while the game is still running).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/record/recorder.h"
#include "support/scratch_dir.h"

namespace {

// One thing the game does: a read that returns b, x, y; the pointer placed;
// the clock read giving t; a close request.
struct Step {
  enum Kind { READ, PLACE, CLOCK, CLOSE } kind;
  int b = 0, x = 0, y = 0;
  int t = 0;
};
Step R(int b, int x, int y) { return {Step::READ, b, x, y, 0}; }
Step P() { return {Step::PLACE}; }
Step T(int t) { return {Step::CLOCK, 0, 0, 0, t}; }
Step C() { return {Step::CLOSE}; }

void run(const Step& s) {
  switch (s.kind) {
    case Step::READ:
      record::read_begins();
      record::read(static_cast<int16_t>(s.b), static_cast<int16_t>(s.x), static_cast<int16_t>(s.y));
      break;
    case Step::PLACE: record::placed(); break;
    case Step::CLOCK: record::clock(s.t); break;
    case Step::CLOSE:
      record::read_begins();
      record::close_request();
      break;
  }
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(RecorderPending, FileAndPendingLinesAreTheSessionSoFar) {
  ScratchDir dir("recorder");
  dir.enter();
  std::ofstream(dir.file("torix.sav"), std::ios::binary) << "cube";
  const std::vector<Step> session = {
      T(5),         R(0, 320, 175), R(0, 320, 175), R(0, 320, 175), R(1, 100, 90),
      R(1, 130, 90), T(1000),       T(1001),        R(1, 130, 90),  R(0, 130, 90),
      P(),          R(0, 130, 90),  R(0, 130, 90),  R(3, 7, 8),     T(2000),
      R(3, 7, 8),   R(0, 7, 8),     C()};
  const std::string file = dir.file("session");
  // Every moment between two steps, the middle of a clock read included.
  for (size_t k = 0; k <= session.size(); ++k) {
    SCOPED_TRACE("after " + std::to_string(k) + " steps");
    ASSERT_TRUE(record::start(file.c_str(), "# title"));
    for (size_t i = 0; i < k; ++i) run(session[i]);
    record::flush();
    std::string now = slurp(file) + record::pending();
    EXPECT_EQ(record::pending(), record::pending()) << "pending() changed the state";
    record::end();
    EXPECT_EQ(slurp(file), now);
    EXPECT_EQ(now.rfind("# title\n# It starts from the cube file session.sav", 0), 0u) << now;
  }
  EXPECT_EQ(slurp(file + ".sav"), "cube");
  EXPECT_EQ(record::pending(), "") << "nothing is pending once the file is closed";
}

TEST(RecorderPending, PendingLinesOfARunningSession) {
  ScratchDir dir("recorder");
  dir.enter();
  std::ofstream(dir.file("torix.sav"), std::ios::binary) << "cube";
  const std::string file = dir.file("session");
  ASSERT_TRUE(record::start(file.c_str(), "# title"));
  for (const Step& s : {R(0, 1, 2), R(0, 1, 2), R(0, 1, 2), R(1, 1, 2), T(9)}) run(s);
  // The press is not written yet (a clock value may still come for it),
  // nor the repeated reads before it.
  EXPECT_EQ(record::pending(), "wait 2\ntime 9\npress 1 2\n");
  record::read_begins();
  EXPECT_EQ(record::pending(), "");
  record::read(1, 1, 2);
  EXPECT_EQ(record::pending(), "wait 1\n");
  record::end();
}

TEST(RecorderPending, UnwritableFileRecordsNothing) {
  testing::internal::CaptureStderr();
  EXPECT_FALSE(record::start("/nonexistent-dir/session", "# title"));
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("cannot record to /nonexistent-dir/session"), std::string::npos) << err;
  EXPECT_FALSE(record::on());
  record::read_begins();
  record::read(1, 2, 3);
  EXPECT_EQ(record::pending(), "");
  record::end();
}

}  // namespace
