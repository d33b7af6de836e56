// Running the real game through torix-headless in a fresh play directory.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/scratch_dir.h"

using Bytes = std::vector<uint8_t>;

// A temporary play directory holding the built torix.fnt, torix.pcy and
// torix.sav; removed with everything in it when the object goes.
struct PlayDir : ScratchDir {
  PlayDir();

  Bytes read(const std::string& name) const;  // whole file
  void write(const std::string& name, const Bytes& bytes) const;
  void remove(const std::string& name) const;
};

struct HeadlessRun {
  int exit_code = -1;  // the process's exit code (128 + signal when killed)
  std::string out;     // standard output
  std::string err;     // standard error
};

// Runs torix-headless in dir with script on standard input.
HeadlessRun run_headless(const PlayDir& dir, const std::string& script,
                         const std::vector<std::string>& args = {});

// The globals written by the `state FILE` command: a scalar as one value, a
// list as its values, RW1 and RW2 as "RW1.f", "RW1.x", ... Missing: empty.
using State = std::map<std::string, std::vector<long>>;
State read_state(const std::string& path);

// The PF_WIDTH x PF_HEIGHT colour indices, row by row, written by the `screen FILE` command.
Bytes read_screen(const std::string& path);
inline uint8_t pixel(const Bytes& screen, int x, int y) { return screen.at(y * PF_WIDTH + x); }

// Script lines for a click: press at (x, y), then release.
std::string click(int x, int y);
// A click on the OK button of the welcome box, which every run starts with.
std::string welcome_ok();
// A click in the middle of text cell (col, row) (1-based cells of 8 x 14 pixels).
std::string click_cell(int col, int row);
