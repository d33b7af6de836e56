// The script backend: what a script does to the mouse reads, the keyboard,
// the clock and the file operations, and what it writes out.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <algorithm>
#include <filesystem>
#include <png.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "menu/menu.h"
#include "mouse/mouse.h"
#include "platform/platform.h"
#include "platform/machine/dos_files.h"
#include "platform/script/script.h"
#include "shell/torix.h"
#include "support/headless.h"

// The dump of torix-headless, linked in so that its round trip through
// read_state can be checked against globals set here.
#include "headless/state_json.h"

namespace fs = std::filesystem;

namespace {

// Widened from the int16_t values of pf_mouse_read. In b the cases show left as 1, right as 2 and
// middle as 4, so both left and right give 3 and "buttons 7" is all three. The defaulted
// comparison lets whole vectors of reads be compared at once.
struct Read {
  int b, x, y;
  bool operator==(const Read&) const = default;
};

// GoogleTest finds this operator when a comparison fails and prints the reads as numbers instead
// of raw bytes.
std::ostream& operator<<(std::ostream& os, const Read& r) {
  return os << "{" << r.b << ", " << r.x << ", " << r.y << "}";
}

// Makes one mouse read, which is also what moves the script forward. The -1 start values show up
// in a comparison if the read leaves an output unwritten.
Read rd() {
  int16_t b = -1, x = -1, y = -1;
  pf_mouse_read(&b, &x, &y);
  return {b, x, y};
}

// Queues the lines without running them. They take effect during later calls of rd(), so a test
// must read at least once before it checks what a command did.
void push_all(const std::vector<std::string>& lines) {
  for (const std::string& l : lines) script_push(l.c_str());
}

// A directory of its own for files the tests write; removed afterwards.
struct TempDir : ScratchDir {
  TempDir() : ScratchDir("script") {}
};

class Script : public ::testing::Test {
 protected:
  // The script backend keeps its queue, read count and beep count outside the fixture, so each
  // test has to start from a reset. A derived fixture with its own SetUp must call this one.
  void SetUp() override { script_reset(); }
};

// ---- Reads: which state each read returns, and when commands run. -------

struct ReadCase {
  const char* name;
  std::vector<std::string> lines;
  std::vector<Read> reads;  // what the reads return, in order
};

class ReadOrder : public Script, public ::testing::WithParamInterface<ReadCase> {};

// Makes exactly as many reads as the case lists. One more would run past the last line of the
// script and end the test program with exit code 3.
TEST_P(ReadOrder, EachStateIsReturnedAtLeastOnceAndInOrder) {
  push_all(GetParam().lines);
  std::vector<Read> got;
  for (size_t i = 0; i < GetParam().reads.size(); ++i) got.push_back(rd());
  EXPECT_EQ(got, GetParam().reads);
  EXPECT_EQ(script_reads(), static_cast<long>(GetParam().reads.size()));
}

// In the case "wait", the first read returns the press, the second runs "wait 3" and is itself the
// first of the three repeats, reads three and four complete them, and the fifth takes the release.
// A wait of 0 adds no read. Before any state command the pointer stands at 320, 175, half of 640
// by 350, with no button down.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadOrder,
    ::testing::Values(
        ReadCase{"click", {"press 10 20", "release"}, {{1, 10, 20}, {0, 10, 20}}},
        ReadCase{"drag_keeps_the_button",
                 {"press 10 20 right", "move 30 40", "move 31 41", "release"},
                 {{2, 10, 20}, {2, 30, 40}, {2, 31, 41}, {0, 31, 41}}},
        ReadCase{"both_and_middle", {"both 5 6", "middle 7 8", "release"},
                 {{3, 5, 6}, {4, 7, 8}, {0, 7, 8}}},
        // Any set of buttons at once, as a recorded session writes them.
        ReadCase{"buttons",
                 {"press 1 1", "buttons 0 5 6", "buttons 5 7 8", "buttons 7 9 9"},
                 {{1, 1, 1}, {0, 5, 6}, {5, 7, 8}, {7, 9, 9}}},
        ReadCase{"explicit_left", {"press 1 2 left", "release"}, {{1, 1, 2}, {0, 1, 2}}},
        // Blank lines, comments and other commands take no read of their own.
        ReadCase{"comments_blank_and_other_commands",
                 {"# start", "", "   ", "  # indented", "key 13", "time 5", "press 3 4",
                  "key 27", "release"},
                 {{1, 3, 4}, {0, 3, 4}}},
        // wait N: the state is read N more times before the next command.
        ReadCase{"wait",
                 {"press 9 9", "wait 3", "release"},
                 {{1, 9, 9}, {1, 9, 9}, {1, 9, 9}, {1, 9, 9}, {0, 9, 9}}},
        ReadCase{"wait_zero", {"press 9 9", "wait 0", "release"}, {{1, 9, 9}, {0, 9, 9}}},
        ReadCase{"wait_first_returns_the_initial_state",
                 {"wait 2", "press 1 1"},
                 {{0, 320, 175}, {0, 320, 175}, {1, 1, 1}}},
        ReadCase{"waits_add_up_by_turn",
                 {"press 2 2", "wait 1", "wait 1", "release"},
                 {{1, 2, 2}, {1, 2, 2}, {1, 2, 2}, {0, 2, 2}}}),
    [](const auto& tp) { return std::string(tp.param.name); });

// A read runs the queued commands up to the next mouse state and returns that state. The key and
// time lines therefore stay queued after the first read, and the second read carries them out on
// its way to the release.
TEST_F(Script, OtherCommandsRunAtTheNextReadBeforeItReturns) {
  push_all({"press 1 1", "key 65", "time 1234", "release"});
  rd();
  // The press has been returned; what follows it waits for the next read.
  EXPECT_EQ(pf_key_waiting(), 0);
  // The real clock counts seconds since 1970 and is far beyond 1234, so equality here would mean
  // that the time command had run too early.
  EXPECT_NE(pf_time(), 1234);
  EXPECT_EQ(rd(), (Read{0, 1, 1}));
  EXPECT_EQ(pf_key_waiting(), 1);
  EXPECT_EQ(pf_key_read(), 65);
  EXPECT_EQ(pf_time(), 1234);
}

TEST_F(Script, OutputCommandsSeeWhatTheProgramDrewAfterThePreviousRead) {
  TempDir t;
  std::string f = t.file("s.bin");
  push_all({"press 1 1", "screen " + f, "release"});
  rd();
  // The write falls between two reads. The screen command runs at the start of the second one, so
  // the file must hold the 9 and not the page as it was when the press was returned.
  pf_page()[7] = 9;  // drawn by the program after the press was read
  rd();
  EXPECT_EQ(read_screen(f)[7], 9);
}

// ---- The script's pointer: the driver itself is mouse_driver_test's. -------

TEST_F(Script, PositionsOffThePageComeInsideIt) {
  // Each coordinate is clamped on its own, x to 0..639 and y to 0..349: -5 becomes 0, 400 becomes
  // 349, 700 becomes 639 and -1 becomes 0. The command is still accepted.
  push_all({"press -5 400", "move 700 -1"});
  EXPECT_EQ(rd(), (Read{1, 0, 349}));
  EXPECT_EQ(rd(), (Read{1, 639, 0}));
}

// After a reset both devices are present. A mouse reset answers 0 when there is no mouse, and so
// does the display check when there is no display.
TEST_F(Script, NoMouseNoDisplay) {
  EXPECT_NE(pf_mouse_reset(), 0);
  EXPECT_EQ(pf_display_check(), 1);
  script_set_mouse(false);
  script_set_display(false);
  EXPECT_EQ(pf_mouse_reset(), 0);
  EXPECT_EQ(pf_display_check(), 0);
}

TEST_F(Script, CloseCallsTheHandlerFromTheRead) {
  static int calls;
  // The counter is static so that the handler's lambda can use it without a capture. It outlives
  // the test body, so it is set back here in case the test is repeated in one process.
  calls = 0;
  push_all({"close", "press 1 1"});
  rd();  // no handler yet: nothing happens
  pf_set_close_handler([] { ++calls; });
  // Lines may be added after earlier ones have been used up; the next read goes on with them. The
  // button is still down from the first part, and the release keeps the position 1, 1.
  push_all({"close", "release"});
  EXPECT_EQ(rd(), (Read{0, 1, 1}));
  EXPECT_EQ(calls, 1);
}

// EXPECT_EXIT runs the read in a child process, so pf_exit ends the child and the test program
// goes on. The handler is set beforehand and is in place in the child too.
TEST_F(Script, CloseHandlerThatEndsTheProgram) {
  pf_set_close_handler([] { pf_exit(0); });
  push_all({"close"});
  EXPECT_EXIT(rd(), ::testing::ExitedWithCode(0), "");
}

// ---- Keyboard, speaker, clock. ---------------------------------------------

TEST_F(Script, KeyboardBufferHoldsFifteenInOrder) {
  // Pushes 17 keystrokes, two more than fit. The codes run from 257 to 4369 with both bytes
  // non-zero, so a lost byte would show. The first 15 must survive, up to 3855, and the last two
  // are dropped.
  for (int k = 1; k <= 17; ++k) script_push(("key " + std::to_string(k * 256 + k)).c_str());
  // The key lines need a state after them: without one the read would reach the end of the script
  // and exit.
  script_push("press 0 0");
  rd();
  std::vector<int> got;
  while (pf_key_waiting()) got.push_back(pf_key_read());
  std::vector<int> want;
  for (int k = 1; k <= 15; ++k) want.push_back(k * 256 + k);
  EXPECT_EQ(got, want);
  // Reading the empty buffer returns 0 at once instead of waiting for a key.
  EXPECT_EQ(pf_key_read(), 0);
  // Emptied, it takes keystrokes again, and wraps around its ring.
  push_all({"key 65535", "key 7", "release"});
  rd();
  EXPECT_EQ(pf_key_read(), -1);  // 65535 as the signed 16-bit code
  EXPECT_EQ(pf_key_read(), 7);
  EXPECT_EQ(pf_key_waiting(), 0);
}

TEST_F(Script, ToneIsCountedAndReportedAndTakesNoTime) {
  ::testing::internal::CaptureStderr();
  // The limit below is one second and not zero because time() counts whole seconds, and even an
  // instant run can cross from one to the next. Delays that really waited would go past it.
  std::time_t before = std::time(nullptr);
  pf_sound(300);
  pf_delay(25);
  pf_nosound();
  pf_sound(300);
  pf_delay(60000);
  pf_nosound();
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_LE(std::time(nullptr) - before, 1);
  // Each pf_sound call counts as one beep; the length of the delay and the pf_nosound after it add
  // nothing.
  EXPECT_EQ(script_beeps(), 2);
  EXPECT_EQ(err, "beep\nbeep\n");
  script_reset();
  EXPECT_EQ(script_beeps(), 0);
}

TEST_F(Script, ClockIsRealUntilFixed) {
  // The real clock may tick between the two calls, hence the tolerance of 2. Once a time is fixed
  // the comparisons are exact, and a time command replaces the value set by script_set_time.
  // Negative times are accepted.
  long now = static_cast<long>(std::time(nullptr));
  EXPECT_NEAR(pf_time(), now, 2);
  script_set_time(77);
  EXPECT_EQ(pf_time(), 77);
  push_all({"time -3", "press 0 0"});
  rd();
  EXPECT_EQ(pf_time(), -3);
}

// ---- File faults: they reach the disk-error callback as a device's would. -

std::vector<int> dos_codes;
// A plain function passed as the disk-error callback, which is why the codes go into a variable at
// namespace scope. Tests clear dos_codes before they install it, since the list carries over from
// one test to the next.
void record(uint16_t errval, uint16_t, uint16_t, uint16_t) { dos_codes.push_back(errval); }

struct FaultCase {
  const char* line;
  int op;
  int dos_code;  // what the callback is given; -1: not called
};

// Sets up two files so that a fault can be shown to hit one and spare the other. The script's fail
// lines name no file; the backend picks out the one called torix.sav.
class Faults : public Script, public ::testing::WithParamInterface<FaultCase> {
 protected:
  TempDir dir;
  // Both paths are built from dir, so dir must stay declared before them: members are initialised
  // in the order of their declaration.
  std::string cube = dir.file("torix.sav");
  std::string other = dir.file("torix.fnt");
  void SetUp() override {
    Script::SetUp();
    dos_codes.clear();
    pf_set_disk_error_handler(record);
    for (const std::string& f : {cube, other}) {
      std::FILE* fp = std::fopen(f.c_str(), "wb");
      // Ten bytes are enough for the four-byte read and the seek to offset 2 to succeed when no
      // fault is pending.
      std::fputs("0123456789", fp);
      std::fclose(fp);
    }
  }
  // Takes the callback out again, so that disk errors in later tests do not end up in dos_codes.
  void TearDown() override { pf_set_disk_error_handler(nullptr); }

  // Carries out op on file; true when it succeeded.
  static bool attempt(int op, const std::string& file) {
    int16_t h = pf_open(file.c_str(), op == PF_OP_READ ? PF_READ_ONLY : PF_WRITE_ONLY);
    if (h < 0) {
      // An open that fails is the expected outcome only when the open itself is under test. For
      // the other operations it would look like the wanted failure, so it is reported as an error
      // of its own.
      if (op != PF_OP_OPEN) ADD_FAILURE() << "open of " << file << " failed";
      return false;
    }
    char buf[4] = {'a', 'b', 'c', 'd'};
    bool ok = true;
    if (op == PF_OP_READ) ok = pf_read(h, buf, 4) == 4;
    if (op == PF_OP_WRITE) ok = pf_write(h, buf, 4) == 4;
    if (op == PF_OP_SEEK) ok = pf_seek(h, 2) == 2;
    // The file is closed even when the operation failed, so that no handle stays open. The result
    // of the close counts only when the close is what is being tested.
    bool closed = pf_close(h) == 0;
    return op == PF_OP_CLOSE ? closed : ok;
  }
};

// The order of the attempts matters. The other file goes first, while both failures are still
// pending; then torix.sav fails twice, and its third attempt succeeds because the count is used
// up.
TEST_P(Faults, NextCallsFailWithTheDeviceErrorThenWorkAgain) {
  const FaultCase& c = GetParam();
  push_all({c.line, "press 0 0"});
  rd();
  // Another file is not touched by the fault, nor does it use it up.
  EXPECT_TRUE(attempt(c.op, other));
  EXPECT_TRUE(dos_codes.empty());
  EXPECT_FALSE(attempt(c.op, cube));
  EXPECT_FALSE(attempt(c.op, cube));  // every line asks for two failures
  EXPECT_TRUE(attempt(c.op, cube));
  std::vector<int> want;
  // One code for each of the two failures. ENOENT has -1 in the table: the open still fails, but a
  // missing file is no device error, so the callback stays silent.
  if (c.dos_code >= 0) want = {c.dos_code, c.dos_code};
  EXPECT_EQ(dos_codes, want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Faults,
    ::testing::Values(FaultCase{"fail open ENODEV 2", PF_OP_OPEN, PF_ERR_NOT_READY},
                      FaultCase{"fail open ENOMEDIUM 2", PF_OP_OPEN, PF_ERR_NOT_READY},
                      FaultCase{"fail open ENOENT 2", PF_OP_OPEN, -1},
                      FaultCase{"fail read EIO 2", PF_OP_READ, PF_ERR_GENERAL},
                      FaultCase{"fail read ENXIO 2", PF_OP_READ, PF_ERR_NOT_READY},
                      FaultCase{"fail write EROFS 2", PF_OP_WRITE, PF_ERR_WRITE_PROTECT},
                      FaultCase{"fail write ENOSPC 2", PF_OP_WRITE, PF_ERR_WRITE_FAULT},
                      FaultCase{"fail seek EIO 2", PF_OP_SEEK, PF_ERR_GENERAL},
                      FaultCase{"fail close EIO 2", PF_OP_CLOSE, PF_ERR_GENERAL}),
    [](const auto& tp) {
      // GoogleTest allows only letters, digits and underscores in these names, so "fail read EIO
      // 2" becomes fail_read_EIO_2.
      std::string n = tp.param.line;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

// The file name is in capitals here and in small letters in the fixture above, and the fault must
// find both. With no count on the line the first open fails and the second succeeds, leaving a
// single code in the list.
TEST_F(Script, FaultDefaultsToOneCallAndMatchesTheCubeFileByName) {
  TempDir dir;
  std::string cube = dir.file("TORIX.SAV");
  std::FILE* fp = std::fopen(cube.c_str(), "wb");
  std::fclose(fp);
  dos_codes.clear();
  pf_set_disk_error_handler(record);
  push_all({"fail open EROFS", "press 0 0"});
  rd();
  EXPECT_EQ(pf_open(cube.c_str(), PF_WRITE_ONLY), -1);
  int16_t h = pf_open(cube.c_str(), PF_WRITE_ONLY);
  EXPECT_GE(h, 0);
  pf_close(h);
  EXPECT_EQ(dos_codes, std::vector<int>{PF_ERR_WRITE_PROTECT});
  pf_set_disk_error_handler(nullptr);
}

// ---- The end of a script and commands it cannot take. ----------------------

TEST_F(Script, ScriptEndExitsWithThree) {
  // The second read finds just a comment and so has no state to return. That is the end of the
  // script, exit code 3.
  push_all({"press 1 1", "# nothing after this"});
  rd();
  EXPECT_EXIT(rd(), ::testing::ExitedWithCode(3), "torix-headless: script ended\n");
}

TEST_F(Script, EmptyScriptEndsAtTheFirstRead) {
  EXPECT_EXIT(rd(), ::testing::ExitedWithCode(3), "script ended");
}

class Malformed : public Script, public ::testing::WithParamInterface<const char*> {};

// Comments and blank lines count, which makes the bad line number 4. The first read has to
// succeed, as a line is not examined until a read reaches it.
TEST_P(Malformed, ExitsWithTwoNamingTheLine) {
  push_all({"# a comment", "", "press 1 1", GetParam(), "release"});
  rd();
  EXPECT_EXIT(rd(), ::testing::ExitedWithCode(2), "torix-headless: line 4 ");
}

// Several cases sit just past a limit: buttons goes up to 7, and key up to 65535, which the
// keyboard test accepts. Others have a missing or surplus argument, trailing characters after a
// number, capitals in the command, or an error name that is not in the accepted list.
INSTANTIATE_TEST_SUITE_P(Cases, Malformed,
                         ::testing::Values("jump 1 2", "PRESS 1 2", "press 1", "press 1 2 3",
                                           "press 1 2 middle", "press a 2", "press 1 2x",
                                           "move 1", "release now", "both 1", "middle 1 2 3",
                                           "buttons 1 2", "buttons 8 1 2", "buttons -1 1 2",
                                           "wait", "wait -1", "wait many", "key", "key 65536",
                                           "key -1", "time", "time 99999999999", "fail",
                                           "fail write", "fail write EPERM", "fail fly EIO",
                                           "fail write EIO -2", "fail write EIO 1 2", "close x",
                                           "shot", "screen a b", "state"));

TEST_F(Script, UnwritableOutputExitsWithTwo) {
  push_all({"screen /nonexistent-dir/s.bin"});
  EXPECT_EXIT(rd(), ::testing::ExitedWithCode(2), "line 1 .*nonexistent-dir");
}

// No state writer is installed in this test. StateDumpReadsBackAsWritten sets one with
// script_set_state_writer before it uses the same command.
TEST_F(Script, StateNeedsTheDumpOfTorixHeadless) {
  push_all({"state x.json"});
  EXPECT_EXIT(rd(), ::testing::ExitedWithCode(2), "line 1 ");
}

// ---- Screen, PNG and state dumps. ------------------------------------------

void fill_pattern() {
  // Gives runs of three equal pixels and moves the pattern on by 7 from row to row, so that row 0
  // starts with 0 and row 1 with 7. A shifted, swapped or repeated row then shows in a comparison.
  uint8_t* p = pf_page();
  for (int y = 0; y < PF_HEIGHT; ++y)
    for (int x = 0; x < PF_WIDTH; ++x) p[y * PF_WIDTH + x] = static_cast<uint8_t>((x / 3 + y * 7) % 16);
}

TEST_F(Script, ScreenIsThePageRowByRow) {
  TempDir t;
  fill_pattern();
  // Marks the hidden page where the pattern has 0 on the visible one, so a dump of the wrong page
  // would differ in its first byte.
  pf_hidden()[0] = 5;
  push_all({"screen " + t.file("s.bin"), "press 0 0"});
  rd();
  Bytes s = read_screen(t.file("s.bin"));
  // 640 times 350 pixels at one byte each, with no header. The pixel at x 5, y 1 is checked by
  // hand as well: 5 / 3 is 1, plus 7 gives 8.
  ASSERT_EQ(s.size(), 224000u);
  EXPECT_TRUE(std::equal(s.begin(), s.end(), pf_page()));
  EXPECT_EQ(pixel(s, 5, 1), (5 / 3 + 7) % 16);
}

// Palette and indices stay empty when the image is not a palette image, so the tests check their
// sizes before they look inside.
struct Png {
  unsigned width = 0, height = 0;
  std::vector<png_color> palette;
  Bytes indices;  // one byte per pixel
};

// libpng reports errors by a long jump; out is left partly filled then.
bool decode_png(std::FILE* f, Png& out) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, f);
  png_read_info(png, info);
  out.width = png_get_image_width(png, info);
  out.height = png_get_image_height(png, info);
  if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE) {
    png_colorp pal = nullptr;
    int n = 0;
    png_get_PLTE(png, info, &pal, &n);
    // The palette belongs to libpng and goes away with the info structure, so the entries are
    // copied out.
    out.palette.assign(pal, pal + n);
    png_set_packing(png);  // one index per byte
    // Makes libpng apply the packing set just above; without this call before the rows are read,
    // the row layout would not be the one byte per pixel that indices is sized for.
    png_read_update_info(png, info);
    out.indices.resize(static_cast<size_t>(out.width) * out.height);
    // The row pointers lead straight into indices, so libpng fills one continuous block. They must
    // be taken after the resize, which may move the data.
    std::vector<png_bytep> rows(out.height);
    for (unsigned y = 0; y < out.height; ++y) rows[y] = out.indices.data() + y * out.width;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

// A file that cannot be opened gives an empty Png with width 0, left for the caller's size checks
// to catch. A file that opens but does not decode is reported here.
Png read_png(const std::string& path) {
  Png out;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return out;
  bool ok = decode_png(f, out);
  std::fclose(f);
  if (!ok) ADD_FAILURE() << path << " is no readable PNG";
  return out;
}

TEST_F(Script, ShotIsThePageThroughTheEgaPalette) {
  TempDir t;
  fill_pattern();
  push_all({"shot " + t.file("s.png"), "press 0 0"});
  rd();
  Png p = read_png(t.file("s.png"));
  EXPECT_EQ(p.width, 640u);
  EXPECT_EQ(p.height, 350u);
  // The 16 colours as 0xRRGGBB. Number 6 breaks the regular scheme: it is the brown AA5500 and not
  // AAAA00.
  const unsigned ega[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                            0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                            0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  ASSERT_EQ(p.palette.size(), 16u);
  for (int i = 0; i < 16; ++i) {
    unsigned rgb = (p.palette[i].red << 16) | (p.palette[i].green << 8) | p.palette[i].blue;
    EXPECT_EQ(rgb, ega[i]) << "colour " << i;
  }
  ASSERT_EQ(p.indices.size(), 224000u);
  EXPECT_TRUE(std::equal(p.indices.begin(), p.indices.end(), pf_page()));
}

TEST_F(Script, ModeSetClearsBothPages) {
  fill_pattern();
  // Marks the very last byte of the hidden page, so that a clear which stops short is noticed.
  pf_hidden()[PF_WIDTH * PF_HIDDEN_ROWS - 1] = 3;
  pf_set_mode(0x10);
  // ASSERT stops at the first wrong pixel; EXPECT could report up to 224,000 of them.
  for (int i = 0; i < PF_WIDTH * PF_HEIGHT; ++i) ASSERT_EQ(pf_page()[i], 0) << i;
  EXPECT_EQ(pf_hidden()[PF_WIDTH * PF_HIDDEN_ROWS - 1], 0);
}

TEST_F(Script, StateDumpReadsBackAsWritten) {
  TempDir t;
  LAENGE = 5, HOEHE = 1, TIEFE = 4, G_NR = 333;
  for (int i = 0; i < 150; ++i) G_CU[i] = static_cast<uint8_t>(i % 16);
  for (int i = 0; i < 6; ++i) MY_F[i] = static_cast<uint8_t>(15 - i);
  G_A = 11, G_B = -12, G_C = 13;
  // Runs from -300 to 339, so both signs and values beyond one byte have to survive the dump.
  for (int i = 0; i < 72; ++i) KO[i] = static_cast<int16_t>(i * 9 - 300);
  for (int i = 0; i < 10; ++i) KS[i] = static_cast<int16_t>(-i);
  RW1 = {-1, 4, 3};
  RW2 = {5, 0, 2};
  G_MX = 639, G_MY = -1;
  // The largest unsigned 16-bit value; written out as a signed number it would come back as -1.
  COUNT = 65535;
  PTR_L = 50;
  for (int i = 0; i < 51; ++i) LISTE[i] = static_cast<uint8_t>(255 - i);
  // 0xE1 does not fit a signed char, hence the cast. The dump must still give it as 225, and it
  // must keep the closing 0 as a sixth element.
  const char zahl[6] = {' ', ' ', '1', '2', static_cast<char>(0xE1), 0};
  std::copy(zahl, zahl + 6, ZAHL);
  G_ERR = 3;
  // The pointer counter starts at -1 after a reset and each hide takes one off, so two hides give
  // the -3 expected below.
  pf_mouse_hide();
  pf_mouse_hide();
  ::testing::internal::CaptureStderr();
  pf_sound(300);
  script_set_state_writer(script_write_state);
  // The state command runs at the start of the second read, which is already counted by then: the
  // dump says 2 reads.
  push_all({"press 0 0", "state " + t.file("s.json"), "release"});
  rd();
  rd();
  ::testing::internal::GetCapturedStderr();

  State s = read_state(t.file("s.json"));
  // The size has to be checked before the lookups below, because s[...] inserts an empty entry for
  // a key that is missing. Such an entry then fails its own comparison.
  EXPECT_EQ(s.size(), 28u);  // nothing else in the dump
  // Widens an array of whatever element type to long, the type that read_state delivers, so that
  // bytes and signed words can be compared alike.
  auto list = [](auto* a, int n) { return std::vector<long>(a, a + n); };
  EXPECT_EQ(s["LAENGE"], std::vector<long>{5});
  EXPECT_EQ(s["HOEHE"], std::vector<long>{1});
  EXPECT_EQ(s["TIEFE"], std::vector<long>{4});
  EXPECT_EQ(s["G_NR"], std::vector<long>{333});
  EXPECT_EQ(s["G_CU"], list(G_CU, 150));
  EXPECT_EQ(s["MY_F"], list(MY_F, 6));
  EXPECT_EQ(s["ST_F"], list(ST_F, 6));
  EXPECT_EQ(s["G_A"], std::vector<long>{11});
  EXPECT_EQ(s["G_B"], std::vector<long>{-12});
  EXPECT_EQ(s["G_C"], std::vector<long>{13});
  EXPECT_EQ(s["KO"], list(KO, 72));
  EXPECT_EQ(s["KS"], list(KS, 10));
  EXPECT_EQ(s["RW1.f"], std::vector<long>{-1});
  EXPECT_EQ(s["RW1.x"], std::vector<long>{4});
  EXPECT_EQ(s["RW1.y"], std::vector<long>{3});
  EXPECT_EQ(s["RW2.f"], std::vector<long>{5});
  EXPECT_EQ(s["RW2.x"], std::vector<long>{0});
  EXPECT_EQ(s["RW2.y"], std::vector<long>{2});
  EXPECT_EQ(s["G_MX"], std::vector<long>{639});
  EXPECT_EQ(s["G_MY"], std::vector<long>{-1});
  EXPECT_EQ(s["COUNT"], std::vector<long>{65535});
  EXPECT_EQ(s["PTR_L"], std::vector<long>{50});
  EXPECT_EQ(s["LISTE"], list(LISTE, 51));
  EXPECT_EQ(s["ZAHL"], (std::vector<long>{32, 32, 49, 50, 0xE1, 0}));
  EXPECT_EQ(s["G_ERR"], std::vector<long>{3});
  EXPECT_EQ(s["pointer"], std::vector<long>{-3});
  EXPECT_EQ(s["beeps"], std::vector<long>{1});
  EXPECT_EQ(s["reads"], std::vector<long>{2});
}

}  // namespace

// ---- The same through torix-headless and the real game. --------------------

namespace {

// Fetches a key that must hold exactly one number. A missing key or a list is recorded as a
// failure, and the odd return value lets the test carry on to its other checks.
long one(const State& s, const std::string& key) {
  auto it = s.find(key);
  if (it == s.end() || it->second.size() != 1) {
    ADD_FAILURE() << "no single value for " << key;
    return -99999;
  }
  return it->second[0];
}

TEST(Headless, StandardInputScriptWithCommentsBlankLinesAndLineEnds) {
  PlayDir d;
  // The welcome box polls the mouse once per read: waits count exactly.
  HeadlessRun r = run_headless(d, "# start\n\nstate a.json\r\n  wait 5 \nstate b.json\nwait 0\n"
                                  "state c.json\nscreen s.bin\nshot s.png");
  EXPECT_EQ(r.exit_code, 3) << r.err;
  EXPECT_EQ(r.err, "torix-headless: script ended\n");
  EXPECT_EQ(r.out, "");
  State a = read_state(d.file("a.json")), b = read_state(d.file("b.json"));
  State c = read_state(d.file("c.json"));
  // The first read runs the dump and the wait and returns; four more reads
  // return the same state, and the sixth takes the rest of the script.
  EXPECT_EQ(one(a, "reads"), 1);
  EXPECT_EQ(one(b, "reads"), 6);
  // "wait 0" takes no read, so the dumps on either side of it both fall into the sixth.
  EXPECT_EQ(one(c, "reads"), 6);
  EXPECT_EQ(one(a, "pointer"), 0);  // the welcome box shows it
  EXPECT_EQ(one(a, "LAENGE"), 3);
  EXPECT_EQ(a["G_CU"].size(), 150u);
  // Both pictures are of the same moment and not blank.
  Bytes s = read_screen(d.file("s.bin"));
  Png p = read_png(d.file("s.png"));
  ASSERT_EQ(p.indices.size(), s.size());
  EXPECT_TRUE(std::equal(s.begin(), s.end(), p.indices.begin()));
  EXPECT_NE(std::count(s.begin(), s.end(), 0), static_cast<long>(s.size()));
}

TEST(Headless, AStateIsSeenBeforeTheNextCommand) {
  PlayDir d;
  // No waits: press, move and release each reach the game, so the drag
  // from one square of the front face to the next turns one slice.
  HeadlessRun r = run_headless(d, welcome_ok() + "press 90 150\nmove 135 150\nrelease\nstate a.json\n");
  EXPECT_EQ(r.exit_code, 3) << r.err;
  State a = read_state(d.file("a.json"));
  // One drag counts as one turn. The release has no position of its own, so the game's mouse
  // position stays where the move left it, at 135, 150.
  EXPECT_EQ(one(a, "COUNT"), 1);
  EXPECT_EQ(one(a, "G_MX"), 135);
  EXPECT_EQ(one(a, "G_MY"), 150);
}

TEST(Headless, TheFixedClockMakesTheScrambleRepeatable) {
  const std::string rotate = welcome_ok() + click_cell(49, 7) + "state a.json\n";
  // Plays one scramble in a fresh directory and returns the cube's colours. The text in before
  // goes ahead of the welcome box, so a time command there takes effect well before the click that
  // starts the scramble.
  auto scramble = [&](const std::vector<std::string>& args, const std::string& before) {
    PlayDir d;
    HeadlessRun r = run_headless(d, before + rotate, args);
    EXPECT_EQ(r.exit_code, 3) << r.err;
    State a = read_state(d.file("a.json"));
    EXPECT_EQ(one(a, "COUNT"), 50);
    return a["G_CU"];
  };
  std::vector<long> first = scramble({"--time", "1000"}, "");
  EXPECT_EQ(scramble({"--time", "1000"}, ""), first);
  EXPECT_EQ(scramble({}, "time 1000\n"), first);
  EXPECT_EQ(scramble({"--time", "5000"}, "time 1000\n"), first);  // the command wins
  // A clock just one second later must give another cube; otherwise the equalities above would
  // also hold for a scramble that ignores the clock.
  EXPECT_NE(scramble({"--time", "1001"}, ""), first);
}

TEST(Headless, ScriptAndOptionErrorsExitWithTwo) {
  PlayDir d;
  HeadlessRun r = run_headless(d, welcome_ok() + "prss 1 2\n" + welcome_ok());
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find("line 3 \"prss 1 2\": unknown command 'prss'"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
  r = run_headless(d, "fail open ENOFILE\n");
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find("unknown error 'ENOFILE' (EROFS, ENODEV, EIO, ENOSPC, ENXIO, ENOMEDIUM, "
                       "ENOENT, EACCES)"),
            std::string::npos)
      << r.err;

  // An unknown option, a missing value, two values that are no whole number and a stray file name.
  // The script is empty, so exit code 2 instead of 3 shows that the options are rejected before
  // play begins.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"}, {"--time"}, {"--time", "soon"}, {"--time", "1x"}, {"game.sav"}};
  for (const auto& args : bad) {
    SCOPED_TRACE(args[0]);
    HeadlessRun o = run_headless(d, "", args);
    EXPECT_EQ(o.exit_code, 2);
    EXPECT_NE(o.err.find("usage: torix-headless"), std::string::npos) << o.err;
    EXPECT_EQ(o.out, "");
  }
}

TEST(Headless, HelpPrintsUsageAndExitsZero) {
  PlayDir d;
  for (const char* flag : {"--help", "-h"}) {
    SCOPED_TRACE(flag);
    // No game runs: an empty script would otherwise end it with exit 3.
    HeadlessRun o = run_headless(d, "", {"--no-mouse", flag});
    EXPECT_EQ(o.exit_code, 0);
    // rfind with position 0 can match only at the very start, so this checks that the output
    // begins with the usage line. Asked-for help goes to standard output, whereas the usage text
    // after a bad option goes to standard error.
    EXPECT_EQ(o.out.rfind("usage: torix-headless", 0), 0u) << o.out;
    EXPECT_NE(o.out.find("--time T"), std::string::npos) << o.out;
    EXPECT_EQ(o.err, "");
  }
}

}  // namespace
