// The window's settings file as every desktop backend reads and writes it,
// and the first window's size.
#include "platform/machine/window_settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using machine::WindowSettings;

void expect_same(const WindowSettings& got, const WindowSettings& want) {
  EXPECT_EQ(got.w, want.w);
  EXPECT_EQ(got.h, want.h);
  EXPECT_EQ(got.fullscreen, want.fullscreen);
  EXPECT_EQ(got.maximised, want.maximised);
  EXPECT_EQ(got.placed, want.placed);
  EXPECT_EQ(got.x, want.x);
  EXPECT_EQ(got.y, want.y);
  EXPECT_EQ(got.mute, want.mute);
}

struct ParseCase {
  const char* what;
  std::string text;
  bool ok;
  int w, h;
  bool fullscreen, maximised, placed;
  int x, y;
};

TEST(WindowSettings, FilesReadOrRefusedWhole) {
  const std::string long_comment = "#" + std::string(1100, '-') + "\n";
  const ParseCase cases[] = {
      {"the Linux window's file", "# TORIX's window at the end of the last game\nwidth 800\nheight 600\nfullscreen 1\n",
       true, 800, 600, true, false, false, 0, 0},
      {"the Windows window's file", "width 1024\nheight 768\nfullscreen 0\nmaximised 1\nx -1700\ny 40\n", true, 1024,
       768, false, true, true, -1700, 40},
      {"saved by a Windows editor", "\xEF\xBB\xBFwidth 800\r\nheight 600\r\nfullscreen 1\r\n", true, 800, 600, true,
       false, false, 0, 0},
      {"blanks, no last line end", "  width\t800  \n\n   # note\nheight 600", true, 800, 600, false, false, false, 0,
       0},
      {"a later build's key", "width 800\nheight 600\nzoom 3\n", true, 800, 600, false, false, false, 0, 0},
      {"smallest", "width 160\nheight 120\n", true, 160, 120, false, false, false, 0, 0},
      {"cut short", "width 800\nhei", false, 0, 0, false, false, false, 0, 0},
      {"no height", "width 800\nfullscreen 0\n", false, 0, 0, false, false, false, 0, 0},
      {"a word for a number", "width -5\nheight many\n", false, 0, 0, false, false, false, 0, 0},
      {"a number and more", "width 800x\nheight 600\n", false, 0, 0, false, false, false, 0, 0},
      {"too many digits", "width 80000000000000000000\nheight 600\n", false, 0, 0, false, false, false, 0, 0},
      {"too small", "width 100\nheight 75\n", false, 0, 0, false, false, false, 0, 0},
      {"too large", "width 20000\nheight 15000\n", false, 0, 0, false, false, false, 0, 0},
      {"fullscreen 2", "width 800\nheight 600\nfullscreen 2\n", false, 0, 0, false, false, false, 0, 0},
      {"x without y", "width 800\nheight 600\nx 10\n", false, 0, 0, false, false, false, 0, 0},
      {"far off", "width 800\nheight 600\nx 200000\ny 0\n", false, 0, 0, false, false, false, 0, 0},
      {"a key twice", "width 800\nheight 600\nwidth 640\n", false, 0, 0, false, false, false, 0, 0},
      {"an INI file", "[window]\nwidth=800\nheight=600\n", false, 0, 0, false, false, false, 0, 0},
      {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), false, 0, 0, false, false, false, 0, 0},
      {"a NUL inside", std::string("width 800\0\nheight 600\n", 22), false, 0, 0, false, false, false, 0, 0},
      {"empty", "", false, 0, 0, false, false, false, 0, 0},
      {"longer than any of ours", long_comment + "width 800\nheight 600\n", false, 0, 0, false, false, false, 0, 0},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.what);
    WindowSettings s;
    s.w = 7;  // untouched by a refused file
    bool ok = machine::parse_window_settings(c.text.data(), c.text.size(), &s);
    EXPECT_EQ(ok, c.ok);
    if (!c.ok) {
      EXPECT_EQ(s.w, 7);
    }
    if (!ok || !c.ok) continue;
    WindowSettings want;
    want.w = c.w;
    want.h = c.h;
    want.fullscreen = c.fullscreen;
    want.maximised = c.maximised;
    want.placed = c.placed;
    want.x = c.x;
    want.y = c.y;
    expect_same(s, want);
  }
}

TEST(WindowSettings, WrittenTextReadsBackTheSame) {
  WindowSettings linux_window;
  linux_window.w = 896;
  linux_window.h = 672;
  linux_window.fullscreen = true;
  WindowSettings windows_window;
  windows_window.w = 1280;
  windows_window.h = 960;
  windows_window.maximised = true;
  windows_window.placed = true;
  windows_window.x = -1920;
  windows_window.y = -8;
  WindowSettings muted = linux_window;
  muted.mute = true;
  // The Linux window's file keeps the three lines that it always had.
  EXPECT_EQ(machine::window_settings_text(linux_window),
            "# TORIX's window at the end of the last game\nwidth 896\nheight 672\nfullscreen 1\n");
  // The player's "mute 1" is written back with the window.
  EXPECT_EQ(machine::window_settings_text(muted),
            "# TORIX's window at the end of the last game\nwidth 896\nheight 672\nfullscreen 1\nmute 1\n");
  for (const WindowSettings& s : {linux_window, windows_window, muted}) {
    std::string text = machine::window_settings_text(s);
    SCOPED_TRACE(text);
    WindowSettings back;
    ASSERT_TRUE(machine::parse_window_settings(text.data(), text.size(), &back));
    expect_same(back, s);
  }
}

// The line that silences the beep: 0 or 1, once, anywhere in the file.
TEST(WindowSettings, MuteLine) {
  const struct {
    const char* text;
    bool ok, mute;
  } cases[] = {
      {"width 800\nheight 600\nmute 1\n", true, true},
      {"mute 1\r\nwidth 800\r\nheight 600\r\n", true, true},
      {"width 800\nheight 600\nmute 0\n", true, false},
      {"width 800\nheight 600\n", true, false},
      {"width 800\nheight 600\nmute 2\n", false, false},
      {"width 800\nheight 600\nmute -1\n", false, false},
      {"width 800\nheight 600\nmute 1\nmute 0\n", false, false},
      {"width 800\nheight 600\nmute yes\n", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    WindowSettings s;
    EXPECT_EQ(machine::parse_window_settings(c.text, std::strlen(c.text), &s), c.ok);
    EXPECT_EQ(s.mute, c.mute);
  }
}

struct SizeCase {
  int remembered_w, remembered_h;  // 0: nothing remembered
  int area_w, area_h, fit_w, fit_h;
  int w, h;
};

TEST(WindowSettings, FirstWindowSize) {
  const SizeCase cases[] = {
      // Nothing remembered: nine tenths of the area in steps of 32 x 24.
      {0, 0, 1280, 1024, 1280, 1024, 1152, 864},
      {0, 0, 1366, 768, 1366, 768, 896, 672},
      {0, 0, 1920, 1080, 1920, 1080, 1280, 960},
      {0, 0, 1920, 1040, 1904, 1001, 1248, 936},  // a work area above a taskbar
      {0, 0, 800, 600, 800, 600, 704, 528},
      {0, 0, 640, 480, 640, 480, 640, 480},  // never less than 640 x 480
      {0, 0, 0, 0, 0, 0, 640, 480},               // the desktop unknown
      // Remembered: kept where it fits and is 4:3.
      {800, 600, 1280, 1024, 1280, 1024, 800, 600},
      {160, 120, 1280, 1024, 1280, 1024, 160, 120},
      {1000, 750, 0, 0, 0, 0, 1000, 750},
      // Too large: the largest 4:3 within it and the area less the frame.
      {4000, 3000, 1280, 1024, 1280, 1024, 1280, 960},
      {1280, 960, 1280, 1024, 1264, 985, 1264, 948},
      {1600, 1200, 1920, 1080, 1904, 1041, 1388, 1041},
      // Not 4:3: the largest 4:3 within it.
      {1000, 700, 1280, 1024, 1280, 1024, 933, 700},
      {300, 120, 0, 0, 0, 0, 160, 120},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.remembered_w << "x" << c.remembered_h << " in " << c.area_w << "x"
                                    << c.area_h);
    WindowSettings s;
    s.w = c.remembered_w;
    s.h = c.remembered_h;
    int w = 0, h = 0;
    machine::first_window_size(c.remembered_w ? &s : nullptr, c.area_w, c.area_h, c.fit_w, c.fit_h, &w, &h);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
  }
}

}  // namespace
