// Start-up checks, fatal stops, and the end of the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless.h"

namespace {

// One way to make start-up fail. The files in missing are deleted from a fresh PlayDir and args go
// to run_headless; message omits the line end and bell, which the test appends.
struct FatalCase {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> missing;
  std::string message;
};

TEST(Startup, EachMissingPrerequisiteStopsWithItsMessage) {
  const FatalCase cases[] = {
      {"cube file", {}, {"torix.sav"}, "Can't open file TORIX.SAV"},
      {"font", {}, {"torix.fnt"}, "Can't open file TORIX.FNT"},
      {"picture", {}, {"torix.pcy"}, "Can't open file TORIX.PCY"},
      {"display", {"--no-display"}, {}, "TORIX reqires an EGA-Colormonitor"},
      {"mouse", {"--no-mouse"}, {}, "Mouse and/or mousedriver not installed."},
      // The mouse is asked before any file is opened.
      {"mouse before files", {"--no-mouse"}, {"torix.sav", "torix.fnt", "torix.pcy"},
       "Mouse and/or mousedriver not installed."},
      // The cube file is read before the font, the font before the display.
      {"cube file before font", {}, {"torix.sav", "torix.fnt"}, "Can't open file TORIX.SAV"},
      {"font before display", {"--no-display"}, {"torix.fnt"}, "Can't open file TORIX.FNT"},
  };
  for (const FatalCase& k : cases) {
    SCOPED_TRACE(k.name);
    PlayDir dir;
    for (const std::string& f : k.missing) dir.remove(f);
    // Only cases that delete nothing take a copy of the cube file. An empty copy switches off the
    // comparison below, so the cases with missing files check only exit code and output.
    Bytes sav_before = k.missing.empty() ? dir.read("torix.sav") : Bytes{};
    HeadlessRun r = run_headless(dir, "", k.args);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, k.message + "\n\a");
    if (!sav_before.empty()) {
      EXPECT_EQ(dir.read("torix.sav"), sav_before);
    }
  }
}

TEST(Startup, AShotOfTheFirstScreenThenTheScriptEnds) {
  PlayDir dir;
  HeadlessRun r = run_headless(dir, "shot s.png\nscreen s.bin\n");
  // Exit code 3 means the script ran out while the program was still going, as opposed to 1 for a
  // fatal stop and 0 for a confirmed quit.
  EXPECT_EQ(r.exit_code, 3);
  EXPECT_NE(r.err.find("torix-headless: script ended"), std::string::npos);
  EXPECT_EQ(r.out, "");
  Bytes png = dir.read("s.png");
  ASSERT_GE(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  // The welcome box waits in the middle of the screen: yellow inside.
  Bytes screen = read_screen(dir.file("s.bin"));
  EXPECT_EQ(pixel(screen, 240, 145), 14);
}

// Builds the eight header bytes of the cube file: four 16-bit values, low byte first. 5000
// (0x1388) becomes 0x88, 0x13, and -3 becomes 0xFD, 0xFF.
Bytes header(int l, int h, int t, int nr) {
  return {static_cast<uint8_t>(l), static_cast<uint8_t>(l >> 8), static_cast<uint8_t>(h), static_cast<uint8_t>(h >> 8),
          static_cast<uint8_t>(t), static_cast<uint8_t>(t >> 8), static_cast<uint8_t>(nr),
          static_cast<uint8_t>(nr >> 8)};
}

// The loop sees the button up once more before it ends.
std::string quit_ok() { return click_cell(71, 7) + click_cell(34, 14) + "wait 1\n"; }

TEST(Quit, ConfirmedQuitWritesTheHeaderAndSaysSoLong) {
  PlayDir dir;
  Bytes file = header(4, 2, 3, 120);
  // The filler behind the header runs through all 256 byte values before repeating, so zeroed or
  // slightly shifted slot data would fail the comparison at the end.
  for (int i = 0; i < 21000; i++) file.push_back(static_cast<uint8_t>(i * 7));
  dir.write("torix.sav", file);
  HeadlessRun r = run_headless(dir, welcome_ok() + "key 65\nkey 13\n" + quit_ok());
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "So long...\n\r");
  EXPECT_EQ(dir.read("torix.sav"), file);  // same values, same length, slots untouched
}

TEST(Quit, HeaderValuesOutOfRangeAreBroughtIntoRange) {
  struct Case {
    Bytes in, out;
  };
  // The first value is held to 2..5, the next two to 1..5 and the last to 10..200. In the
  // three-byte case the lone 4 is the low byte of the second value, whose high byte stays zero, so
  // it reads as 4; the absent values are 0 and rise to 1 and 10.
  const Case cases[] = {
      {header(9, 0, -3, 5000), header(5, 1, 1, 200)},
      {header(1, 7, 6, 3), header(2, 5, 5, 10)},
      // A short header fills what it has and leaves zeros, which come into
      // range too.
      {Bytes{3, 0, 4}, header(3, 4, 1, 10)},
      {Bytes{}, header(2, 1, 1, 10)},
  };
  for (const Case& k : cases) {
    PlayDir dir;
    dir.write("torix.sav", k.in);
    HeadlessRun r = run_headless(dir, welcome_ok() + quit_ok());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    Bytes got = dir.read("torix.sav");
    // Compares the header alone; whatever follows it in the file is not examined here.
    got.resize(8);
    EXPECT_EQ(got, k.out);
  }
}

TEST(Quit, CancelGoesOn) {
  PlayDir dir;
  // Ending with 3 instead of 0 shows that the program was still taking commands after the cancel
  // click.
  HeadlessRun r = run_headless(dir, welcome_ok() + click_cell(71, 7) + click_cell(45, 14) + "shot x.png\n");
  EXPECT_EQ(r.exit_code, 3);
  EXPECT_EQ(r.out, "");
}

TEST(Quit, TheWindowsCloseRequestQuitsFromAnyWait) {
  // The close request arrives at the welcome box, in the main loop, and with the quit question
  // open. The header values are already in range, so they must come back unchanged.
  for (std::string before : {std::string(), welcome_ok(), welcome_ok() + click_cell(71, 7)}) {
    PlayDir dir;
    dir.write("torix.sav", header(5, 4, 3, 70));
    HeadlessRun r = run_headless(dir, before + "close\n");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "So long...\n\r");
    EXPECT_EQ(dir.read("torix.sav"), header(5, 4, 3, 70));
  }
}

TEST(Quit, ACubeFileThatCannotBeReopenedEndsWithItsMessage) {
  PlayDir dir;
  Bytes before = dir.read("torix.sav");
  // The failure is queued between the two clicks, so the opens at start-up succeed and the one
  // after confirming fails.
  HeadlessRun r = run_headless(dir, welcome_ok() + click_cell(71, 7) + "fail open EIO\n" + click_cell(34, 14) + "wait 1\n");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, "Can't open file TORIX.SAV\n\a");
  EXPECT_EQ(dir.read("torix.sav"), before);
}

}  // namespace
