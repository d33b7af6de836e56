// The window's settings file of platform/win32 as a Windows program (run
// under Wine by tests/windows/settings_unit.sh): which first window a file
// gives on a desktop of two monitors, that a saved file reads back, and that
// a save that fails at any step leaves the old file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/machine/dos_files.h"
#include "platform/win32/win32.h"
#include "tests/win32/scratch.h"

namespace {

namespace fs = std::filesystem;

// A folder of the test's own standing for %LOCALAPPDATA%; the settings file
// is TORIX\window in it, as the game names it.
class Win32Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fresh_folder("settings");
    file_ = dir_ / "TORIX" / "window";
  }
  void TearDown() override {
    dos_files::fault = nullptr;
    fs::remove_all(dir_);
  }
  fs::path dir_, file_;
};

// A primary monitor of 1920 x 1080 with a taskbar of 40 at its foot, and a
// second one of 1280 x 1024 to its left; a frame of 8 at the sides and the
// foot and 31 at the top.
const win32::Monitor MONITORS[] = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}},
                                   {{-1280, 0, 0, 1024}, {-1280, 0, 0, 1024}}};
const RECT FRAME = {-8, -31, 8, 8};

struct FirstCase {
  const char* what;
  const char* text;  // nullptr: no file
  int x, y, w, h;    // the outer rectangle
  bool maximised, fullscreen;
};

TEST_F(Win32Settings, FirstWindowFromTheFile) {
  const FirstCase cases[] = {
      // The primary's first window: 1248 x 936 inside, centred in its work area.
      {"no file", nullptr, 328, 32, 1264, 975, false, false},
      {"a window on the primary", "width 800\nheight 600\nfullscreen 0\nx 100\ny 50\n", 100, 50, 816, 639, false,
       false},
      {"a window on the second monitor", "width 800\nheight 600\nx -1000\ny 100\n", -1000, 100, 816, 639, false,
       false},
      {"saved by Notepad", "\xEF\xBB\xBFwidth 800\r\nheight 600\r\nx -1000\r\ny 100\r\n", -1000, 100, 816, 639,
       false, false},
      // Partly off the primary's right side and over the taskbar: moved in.
      {"partly off its monitor", "width 800\nheight 600\nx 1500\ny 500\n", 1104, 401, 816, 639, false, false},
      // Where no monitor is now: the remembered size, centred on the primary.
      {"beyond every monitor", "width 800\nheight 600\nx 3000\ny 200\n", 552, 200, 816, 639, false, false},
      {"above every monitor", "width 800\nheight 600\nx 100\ny -2000\n", 552, 200, 816, 639, false, false},
      // Larger than the monitor it is on: the largest 4:3 within its work area.
      {"too large for its monitor", "width 1600\nheight 1200\nx -1280\ny 0\n", -1280, 0, 1280, 987, false, false},
      {"no position (the Linux window's file)", "width 1024\nheight 768\nfullscreen 0\n", 440, 116, 1040, 807,
       false, false},
      {"fullscreen", "width 800\nheight 600\nfullscreen 1\nx 100\ny 50\n", 100, 50, 816, 639, false, true},
      {"maximised", "width 800\nheight 600\nmaximised 1\nx -1000\ny 100\n", -1000, 100, 816, 639, true, false},
      {"damaged", "width 800\nheight 600\nx 10", 328, 32, 1264, 975, false, false},
      {"cut short", "width 800\nhei", 328, 32, 1264, 975, false, false},
      {"someone else's", "[Window]\r\nWidth=800\r\nHeight=600\r\n", 328, 32, 1264, 975, false, false},
  };
  for (const FirstCase& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_ / "TORIX");
    if (c.text) {
      fs::create_directories(dir_ / "TORIX");
      put(file_, c.text);
    }
    machine::WindowSettings last;
    const bool known = win32::settings_load(file_.wstring(), &last);
    const win32::Placement p = win32::first_placement(known ? &last : nullptr, MONITORS, 2, FRAME);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
    EXPECT_EQ(p.w, c.w);
    EXPECT_EQ(p.h, c.h);
    EXPECT_EQ(known && last.maximised, c.maximised);
    EXPECT_EQ(known && last.fullscreen, c.fullscreen);
  }
}

TEST_F(Win32Settings, SavedFileReadsBack) {
  machine::WindowSettings s;
  s.w = 1000;
  s.h = 750;
  s.maximised = true;
  s.placed = true;
  s.x = -1200;
  s.y = 30;
  // The first save makes the folder; a second one replaces the file.
  ASSERT_TRUE(win32::settings_save(file_.wstring(), s));
  s.fullscreen = true;
  ASSERT_TRUE(win32::settings_save(file_.wstring(), s));
  EXPECT_EQ(slurp(file_), machine::window_settings_text(s));
  EXPECT_FALSE(fs::exists(file_.string() + ".new"));
  machine::WindowSettings back;
  ASSERT_TRUE(win32::settings_load(file_.wstring(), &back));
  EXPECT_EQ(back.w, 1000);
  EXPECT_EQ(back.h, 750);
  EXPECT_TRUE(back.fullscreen);
  EXPECT_TRUE(back.maximised);
  EXPECT_TRUE(back.placed);
  EXPECT_EQ(back.x, -1200);
  EXPECT_EQ(back.y, 30);
}

int disk_full(int op, const char*, uint16_t, uint16_t*) { return op == PF_OP_WRITE ? ERROR_DISK_FULL : 0; }

TEST_F(Win32Settings, FailedSaveLeavesTheOldFile) {
  const std::string old = "# the last game's\nwidth 800\nheight 600\nfullscreen 0\nx 10\ny 20\n";
  machine::WindowSettings s;
  s.w = 1280;
  s.h = 960;
  const fs::path part = file_.string() + ".new";
  enum How { DISK_FULL, PART_IS_A_FOLDER, FILE_HELD_OPEN };
  const struct {
    const char* what;
    How how;
  } cases[] = {
      {"the disk full halfway", DISK_FULL},
      {"no new file can be made", PART_IS_A_FOLDER},
      {"another program holds the file", FILE_HELD_OPEN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_ / "TORIX");
    fs::create_directories(dir_ / "TORIX");
    put(file_, old);
    HANDLE held = INVALID_HANDLE_VALUE;
    if (c.how == DISK_FULL) dos_files::fault = disk_full;
    if (c.how == PART_IS_A_FOLDER) fs::create_directories(part);
    if (c.how == FILE_HELD_OPEN)
      held = CreateFileW(file_.wstring().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_FALSE(win32::settings_save(file_.wstring(), s));
    dos_files::fault = nullptr;
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    EXPECT_EQ(slurp(file_), old);
    EXPECT_EQ(fs::exists(part), c.how == PART_IS_A_FOLDER);
    machine::WindowSettings back;
    ASSERT_TRUE(win32::settings_load(file_.wstring(), &back));
    EXPECT_EQ(back.w, 800);
  }
  // Where TORIX is a file, no folder can be made for the settings.
  fs::remove_all(dir_ / "TORIX");
  put(dir_ / "TORIX", "someone's file");
  EXPECT_FALSE(win32::settings_save(file_.wstring(), s));
  EXPECT_EQ(slurp(dir_ / "TORIX"), "someone's file");
}

}  // namespace
