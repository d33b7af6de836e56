// torix-headless --replay, for a recording received from someone else: its
// shot, screen and state lines write plain file names in the current folder
// and nothing else (exit 2 with that file unwritten), and shot gives the
// picture the player saw, as tools/mkshot makes it from the screen dump.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/headless.h"
#include "support/rgb_png.h"

namespace fs = std::filesystem;

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> listing(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Replay, OutputsElsewhereThanHereAreRefused) {
  PlayDir d;
  ScratchDir outside("replay-outside");
  std::ofstream(outside.file("keep")) << "mine";
  const std::string away = "../" + fs::path(outside.path).filename().string();
  fs::create_directory(d.file("sub"));
  fs::create_symlink(outside.file("keep"), d.file("link"));
  fs::create_hard_link(outside.file("keep"), d.file("hard"));
  fs::create_hard_link(d.file("torix.sav"), d.file("cube"));
  ASSERT_EQ(mkfifo(d.file("pipe").c_str(), 0600), 0);
  const std::string files[] = {"torix.sav", "torix.fnt", "torix.pcy"};
  std::vector<std::string> game;
  for (const std::string& f : files) game.push_back(slurp(d.file(f)));
  const std::vector<std::string> before = listing(d.path);

  const struct {
    std::string line, why;
  } cases[] = {
      {"shot " + away + "/x.png", "only into the current folder"},
      {"state " + outside.file("keep"), "only into the current folder"},
      {"screen sub/s.bin", "only into the current folder"},
      {"shot ..", "only into the current folder"},
      {"screen link", "only regular files"},
      {"shot pipe", "only regular files"},
      {"state sub", "only regular files"},
      {"shot hard", "with no other name (a hard link)"},
      {"state cube", "with no other name (a hard link)"},
      {"screen torix.sav", "never writes over the game's files"},
      {"shot TORIX.FNT", "never writes over the game's files"},
      {"state torix.pcy", "never writes over the game's files"},
      {"shot x.txt", "a replay's picture is named NAME.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    HeadlessRun r = run_headless(d, welcome_ok() + c.line + "\nshot late.png\n", {"--replay"});
    EXPECT_EQ(r.exit_code, 2) << r.err;
    EXPECT_NE(r.err.find("\"" + c.line + "\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
    EXPECT_EQ(listing(d.path), before);
    EXPECT_EQ(listing(outside.path), std::vector<std::string>{"keep"});
    EXPECT_EQ(slurp(outside.file("keep")), "mine");
    EXPECT_EQ(slurp(d.file("hard")), "mine");
    EXPECT_TRUE(fs::is_empty(d.file("sub")));
    for (size_t i = 0; i < game.size(); ++i) EXPECT_EQ(slurp(d.file(files[i])), game[i]) << files[i];
  }
}

TEST(Replay, PlainNamesAreWrittenAndShotIsThePlayersPicture) {
  PlayDir d;
  HeadlessRun r = run_headless(
      d, welcome_ok() + "press 90 150\nmove 135 150\nrelease\nscreen s.bin\nshot s.png\nstate a.json\n",
      {"--replay"});
  EXPECT_EQ(r.exit_code, 3) << r.err;
  EXPECT_EQ(read_state(d.file("a.json"))["COUNT"], std::vector<long>{1});
  const std::string mkshot = std::string("'") + TORIX_MKSHOT + "' '" + d.file("s.bin") +
                             "' 640 480 '" + d.file("ref.png") + "'";
  int st = std::system(mkshot.c_str());
  ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << mkshot;
  RgbPng shot = read_rgb_png(d.file("s.png")), ref = read_rgb_png(d.file("ref.png"));
  EXPECT_EQ(shot.w, 640);
  EXPECT_EQ(shot.h, 480);
  ASSERT_FALSE(ref.rgb.empty());
  EXPECT_TRUE(shot.rgb == ref.rgb) << "the shot differs from tools/mkshot's picture";
}

// A write that fails midway (here over the file-size limit) leaves the
// name as it was, no half file, and nothing else behind in the folder.
TEST(Replay, AFailedWriteLeavesTheNameAsItWas) {
  PlayDir d;
  std::ofstream(d.file("s.bin")) << "old";
  const std::vector<std::string> before = listing(d.path);
  rlimit was;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
  rlimit small = was;
  small.rlim_cur = 100000;  // under the screen dump's 224,000 bytes
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  HeadlessRun r = run_headless(d, welcome_ok() + "screen s.bin\n", {"--replay"});
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &was), 0);
  EXPECT_EQ(r.exit_code, 2) << r.err;
  EXPECT_NE(r.err.find("cannot write 's.bin'"), std::string::npos) << r.err;
  EXPECT_EQ(slurp(d.file("s.bin")), "old");
  EXPECT_EQ(listing(d.path), before);
}

}  // namespace
