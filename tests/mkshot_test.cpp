// tools/mkshot: a screen dump scaled to a 4:3 PNG through the window's
// scaler. Inside an area of one colour the picture shows that colour
// exactly, the areas land where the window puts them, and bad arguments
// write nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/machine/palette.h"
#include "platform/platform.h"
#include "support/rgb_png.h"
#include "support/scratch_dir.h"

namespace {

int run(const std::string& args) {
  int st = std::system((std::string("'") + TORIX_MKSHOT + "' " + args + " 2>/dev/null").c_str());
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// Four quarters of the page in colours 1, 6, 12 and 15.
std::vector<uint8_t> quarters() {
  std::vector<uint8_t> page(PF_WIDTH * PF_HEIGHT);
  for (int y = 0; y < PF_HEIGHT; ++y)
    for (int x = 0; x < PF_WIDTH; ++x)
      page[y * PF_WIDTH + x] = (y < 175 ? (x < 320 ? 1 : 6) : (x < 320 ? 12 : 15));
  return page;
}

void write(const std::string& path, const std::vector<uint8_t>& b) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

TEST(Mkshot, ScalesTheDumpTo43WithThePalettesColours) {
  ScratchDir d("mkshot");
  write(d.file("s.bin"), quarters());
  ASSERT_EQ(run(d.file("s.bin") + " 1280 960 " + d.file("s.png")), 0);
  RgbPng p = read_rgb_png(d.file("s.png"));
  ASSERT_EQ(p.w, 1280);
  ASSERT_EQ(p.h, 960);
  struct Spot {
    int x, y, colour;
  } spots[] = {{100, 100, 1}, {1180, 100, 6}, {100, 860, 12}, {1180, 860, 15},
               {639, 479, 1}, {640, 479, 6}, {639, 481, 12}, {640, 481, 15}};
  for (const Spot& s : spots)
    EXPECT_EQ(p.at(s.x, s.y), PF_EGA_RGB[s.colour]) << "at " << s.x << "," << s.y;
}

TEST(Mkshot, RefusesBadArgumentsAndWritesNothing) {
  ScratchDir d("mkshot");
  write(d.file("s.bin"), quarters());
  std::vector<uint8_t> short_dump = quarters();
  short_dump.pop_back();
  write(d.file("short.bin"), short_dump);
  struct Case {
    std::string args;
    int code;
  } cases[] = {
      {d.file("s.bin") + " 1280 961 " + d.file("o.png"), 2},    // not 4:3
      {d.file("s.bin") + " 1280 " + d.file("o.png"), 2},        // too few
      {d.file("short.bin") + " 640 480 " + d.file("o.png"), 1}, // a byte short
      {d.file("none.bin") + " 640 480 " + d.file("o.png"), 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.args), c.code) << c.args;
    EXPECT_FALSE(std::ifstream(d.file("o.png")).good()) << c.args;
  }
}

}  // namespace
