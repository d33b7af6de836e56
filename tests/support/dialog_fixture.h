// In-process fixture for the dialogs: the real procedures on the script
// backend, with the font loaded, a page of known pixels and clicks queued
// by text cell.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ega640/ega640.h"
#include "menu/menu.h"
#include "mouse/mouse.h"
#include "platform/platform.h"
#include "platform/script/script.h"
#include "shell/torix.h"
#include "support/scratch_dir.h"
#include "support/screen_check.h"
#include "video/video.h"

namespace dlg {

namespace fs = std::filesystem;
using Page = std::vector<uint8_t>;

struct Cell {
  int col, row;
};

inline int cx(Cell c) { return 8 * (c.col - 1) + 4; }
inline int cy(Cell c) { return 14 * (c.row - 1) + 7; }
inline std::string at(Cell c) { return std::to_string(cx(c)) + " " + std::to_string(cy(c)); }

inline void push(const std::string& line) { script_push(line.c_str()); }
inline void click(Cell c) {
  push("press " + at(c));
  push("release");
}

inline Page page() { return Page(pf_page(), pf_page() + PF_WIDTH * PF_HEIGHT); }
inline uint8_t pixel(const Page& p, int x, int y) { return p.at(y * PF_WIDTH + x); }

// Neighbouring pixels differ, so a strip put back one row off shows.
inline void pattern_page() {
  for (int y = 0; y < PF_HEIGHT; ++y)
    for (int x = 0; x < PF_WIDTH; ++x)
      pf_page()[y * PF_WIDTH + x] = static_cast<uint8_t>((x * 5 + y * 3 + (x * y) % 7) % 16);
}

// Pixels of cells col1..col2 of rows row1..row2.
inline Page cells(const Page& p, int col1, int row1, int col2, int row2) {
  Page out;
  for (int y = 14 * (row1 - 1); y < 14 * row2; ++y)
    for (int x = 8 * (col1 - 1); x < 8 * col2; ++x) out.push_back(pixel(p, x, y));
  return out;
}

// How text in colour fg looks on cells filled with bg, drawn on a scratch
// page; the visible page is left as it was.
inline Page text_cells(int col, int row, const std::string& text, int fg, int bg) {
  Page keep = page();
  int last = col + static_cast<int>(text.size()) - 1;
  ASSFENSTER(static_cast<int16_t>(col), static_cast<int16_t>(row), static_cast<int16_t>(last),
             static_cast<int16_t>(row), static_cast<int16_t>(bg));
  DISPLAY(static_cast<int16_t>(col), static_cast<int16_t>(row), text.c_str(),
          static_cast<int16_t>(fg));
  Page out = cells(page(), col, row, last, row);
  std::memcpy(pf_page(), keep.data(), keep.size());
  return out;
}

inline ::testing::AssertionResult same_page(const Page& want, const Page& got) {
  return same_pixels(want, got.data());
}

class Dialog : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::make_unique<ScratchDir>("dialog");
    fs::copy_file(fs::path(TORIX_DATA_DIR) / "torix.fnt", dir_->file("torix.fnt"));
    dir_->enter();
    script_reset();
    ASSERT_EQ(CHECK_MAUS(), 1);
    if (FONT_PTR == nullptr) LOADFONT();  // kept for the whole run, as in the game
    SETVIDEO(0x10);
    MAUSON();  // the pointer as the main loop has it: visible
    ASSERT_EQ(script_pointer(), 0);
  }
  void TearDown() override { dir_.reset(); }

  // Queues a dump of the screen at the next mouse read, that is, once the
  // box waiting for it has been drawn; shot() reads it back afterwards.
  std::string dump(const std::string& name) {
    std::string path = dir_->file(name);
    push("screen " + path);
    return path;
  }
  static Page shot(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    Page p((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(p.size(), size_t{PF_WIDTH * PF_HEIGHT}) << path;
    p.resize(PF_WIDTH * PF_HEIGHT);
    return p;
  }

  std::unique_ptr<ScratchDir> dir_;
};

}  // namespace dlg
