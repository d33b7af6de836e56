// Every file operation of Load, Save and the header write at Quit, failing
// as a device would: write-protected (EROFS), not ready (ENODEV), an I/O
// error (EIO), a full disk (ENOSPC, which takes part of a write), and a real
// short write (a file-size limit set on the running program). Driven
// through torix-headless's `fail` command on real cube files. In every
// failing cell the cube file stays byte for byte and length for length as
// it was: Load never writes, a failed Save is put back, and a failed header
// write at Quit is put back and ends the program as a failed open does.
#include <gtest/gtest.h>

#include <string>

#include "support/error_box.h"
#include "support/game_script.h"
#include "support/headless.h"
#include "support/live_run.h"
#include "support/slots.h"

namespace {

const std::string SCRAMBLE = ROTATE;  // 50 rotations; the counter was 0
// Setup to 4 x 2 x 4 and 60 rotations, so that every field of the header
// that Quit writes differs from the file's 3, 3, 3, 50.
const std::string NEW_DIMENSIONS = SETUP + click_cell(30, 8) + click_cell(24, 10) +
                                   click_cell(30, 12) + click_cell(35, 16) + click_cell(33, 19);
const Bytes NEW_HEADER = {4, 0, 2, 0, 4, 0, 60, 0};

long beeps_in(const std::string& err) {
  long n = 0;
  for (size_t at = err.find("beep\n"); at != std::string::npos; at = err.find("beep\n", at + 1)) ++n;
  return n;
}

enum Command { LOAD_CMD, SAVE_CMD, QUIT_CMD };
const char* const COMMAND_NAME[3] = {"Load", "Save", "Quit"};

const char* const ERRORS[4] = {"EROFS", "ENODEV", "EIO", "ENOSPC"};
const int CODE_OF[4] = {1, 2, 3, 3};  // write-protected, not ready, any other error

struct Row {
  Command command;
  const char* op;
  const char* skip;  // why the operation cannot fail there, or null
  bool loaded;       // Load has put the slot in place before the box
};

const Row ROWS[] = {
    {LOAD_CMD, "open", nullptr, false},
    {LOAD_CMD, "seek", nullptr, false},
    {LOAD_CMD, "read", nullptr, false},
    {LOAD_CMD, "write", "Load opens the file read-only and never writes", false},
    // The slot had arrived whole; the box follows the close.
    {LOAD_CMD, "close", nullptr, true},
    {SAVE_CMD, "open", nullptr, false},
    {SAVE_CMD, "seek", nullptr, false},
    {SAVE_CMD, "read", "Save opens the file write-only and never reads", false},
    // A full disk takes part of the write before it fails; the flush comes
    // after the write and meets the same fault.
    {SAVE_CMD, "write", nullptr, false},
    // Written and flushed before the close met the error.
    {SAVE_CMD, "close", nullptr, false},
    {QUIT_CMD, "open", nullptr, false},
    {QUIT_CMD, "seek", "the header is written from the start of the file, without a seek", false},
    {QUIT_CMD, "read", "the header write never reads", false},
    {QUIT_CMD, "write", nullptr, false},
    {QUIT_CMD, "close", nullptr, false},
};

void expect_unchanged(const Bytes& got, const Bytes& before) {
  EXPECT_EQ(got.size(), before.size()) << "the cube file's length changed";
  EXPECT_TRUE(got == before) << "the cube file changed";
}

// Load or Save with the fault set just before: the box of the code, one
// beep, the screen restored, G_ERR 0 and the pointer shown afterwards, the
// game going on (Undo, then Quit), the file as the row says.
void load_or_save(const Row& row, int e) {
  PlayDir d;
  const Bytes before = full_file();
  d.write("torix.sav", before);
  const std::string command = row.command == SAVE_CMD ? SAVE : LOAD + OK;
  HeadlessRun r = run_headless(
      d, START + SCRAMBLE + state("a.json") + screen("a.bin") + "fail " + row.op + " " +
             ERRORS[e] + "\n" + command + screen("box.bin") + BOX_OK + state("b.json") +
             screen("b.bin") + UNDO + state("c.json") + BYE);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "So long...\n\r");
  State a = read_state(d.file("a.json")), b = read_state(d.file("b.json"));
  State c = read_state(d.file("c.json"));
  EXPECT_TRUE(box_is(read_screen(d.file("box.bin")), CODE_OF[e]))
      << "not the box \"" << BOX_MESSAGE[CODE_OF[e]] << "\"";
  EXPECT_EQ(one(b, "beeps") - one(a, "beeps"), 1) << "one beep for the box";
  EXPECT_EQ(one(b, "G_ERR"), 0);
  EXPECT_EQ(one(b, "pointer"), 0) << "the pointer is not shown after the box";
  if (row.loaded) {
    EXPECT_EQ(slot_image(b), stored_cube()) << "the slot that arrived whole is not in place";
    EXPECT_EQ(one(c, "COUNT"), 7) << "Undo of the loaded empty journal only beeps";
  } else {
    EXPECT_EQ(slot_image(b), slot_image(a)) << "the cube in memory changed";
    EXPECT_TRUE(read_screen(d.file("b.bin")) == read_screen(d.file("a.bin")))
        << "the screen is not restored after the box";
    EXPECT_EQ(one(c, "COUNT"), 49) << "Undo after the box";
  }
  expect_unchanged(d.read("torix.sav"), before);
}

// Quit with the fault set after the dimensions and the rotation count were
// changed: a failed open, write or close ends with the message and exit
// code 1, the header as it was; no beep.
void quit(const Row& row, int e) {
  PlayDir d;
  const Bytes before = full_file();
  d.write("torix.sav", before);
  HeadlessRun r = run_headless(d, START + NEW_DIMENSIONS + state("a.json") + "fail " + row.op +
                                      " " + ERRORS[e] + "\n" + BYE);
  State a = read_state(d.file("a.json"));
  ASSERT_EQ(one(a, "LAENGE") * 1000 + one(a, "HOEHE") * 100 + one(a, "TIEFE") * 10, 4240);
  ASSERT_EQ(one(a, "G_NR"), 60);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, "Can't open file TORIX.SAV\n\a");
  EXPECT_EQ(beeps_in(r.err), one(a, "beeps")) << "Quit beeped";
  expect_unchanged(d.read("torix.sav"), before);
}

// Without a fault the same runs change the file, so that "unchanged" above
// means the failure was put back.
TEST(FaultMatrix, WithoutAFaultSaveAndQuitWriteTheFile) {
  PlayDir d;
  Bytes before = full_file();
  d.write("torix.sav", before);
  HeadlessRun r =
      run_headless(d, START + SCRAMBLE + state("a.json") + SAVE + NEW_DIMENSIONS + BYE);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  Bytes want = before;
  Bytes slot = slot_image(read_state(d.file("a.json")));
  std::copy(slot.begin(), slot.end(), want.begin() + SLOT_333);
  std::copy(NEW_HEADER.begin(), NEW_HEADER.end(), want.begin());
  EXPECT_TRUE(d.read("torix.sav") == want) << "not the new slot and the new header";
}

TEST(FaultMatrix, EveryOperationWithEveryDeviceError) {
  for (const Row& row : ROWS) {
    for (int e = 0; e < 4; ++e) {
      SCOPED_TRACE(std::string(COMMAND_NAME[row.command]) + ", fail " + row.op + " " + ERRORS[e]);
      if (row.skip) {
        continue;  // the operation does not happen there: see the row
      }
      if (row.command == QUIT_CMD) {
        quit(row, e);
      } else {
        load_or_save(row, e);
      }
    }
  }
}

// A real short write: the program may write no byte past an offset, so the
// kernel takes the first bytes of the write and refuses the rest (EFBIG, an
// error other than write-protected or not ready). Load never writes.
TEST(FaultMatrix, ShortWriteOfSaveShowsTheBoxAndPutsTheSlotBack) {
  PlayDir d;
  const Bytes before = full_file();
  d.write("torix.sav", before);
  LiveRun run(d);
  run.send(START + SCRAMBLE + screen("a.bin"));
  ASSERT_TRUE(run.mark("a.json"));
  ASSERT_TRUE(run.limit_file_size(SLOT_333 + 100));
  run.send(SAVE);
  ASSERT_TRUE(run.mark("box.json"));  // the box waits for its OK
  ASSERT_TRUE(run.limit_file_size(-1));
  HeadlessRun r = run.finish(screen("box.bin") + BOX_OK + state("b.json") + screen("b.bin") +
                             UNDO + state("c.json") + BYE);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "So long...\n\r");
  State a = read_state(d.file("a.json")), b = read_state(d.file("b.json"));
  State c = read_state(d.file("c.json"));
  EXPECT_TRUE(box_is(read_screen(d.file("box.bin")), 3)) << "not \"" << BOX_MESSAGE[3] << "\"";
  EXPECT_EQ(one(b, "beeps") - one(a, "beeps"), 1);
  EXPECT_EQ(one(b, "G_ERR"), 0);
  EXPECT_EQ(one(b, "pointer"), 0);
  EXPECT_EQ(slot_image(b), slot_image(a));
  EXPECT_TRUE(read_screen(d.file("b.bin")) == read_screen(d.file("a.bin")));
  EXPECT_EQ(one(c, "COUNT"), 49);
  expect_unchanged(d.read("torix.sav"), before);
}

// A Save into a slot beyond the end of the file that cannot be finished
// leaves the file as long as it was: a file-size limit below the slot's end
// refuses the room reserved for it before any byte is written, and a full
// disk that takes part of the write has the file cut back to its length.
TEST(FaultMatrix, FailedSaveBeyondTheEndKeepsTheLength) {
  for (bool size_limit : {true, false}) {
    SCOPED_TRACE(size_limit ? "file-size limit" : "fail write ENOSPC");
    PlayDir d;
    d.write("torix.sav", HEADER_333);
    LiveRun run(d);
    run.send(START + SCRAMBLE);
    ASSERT_TRUE(run.mark("a.json"));
    if (size_limit) {
      ASSERT_TRUE(run.limit_file_size(SLOT_333 + 100));
    } else {
      run.send("fail write ENOSPC\n");
    }
    run.send(SAVE);
    ASSERT_TRUE(run.mark("box.json"));  // the box waits for its OK
    ASSERT_TRUE(run.limit_file_size(-1));
    HeadlessRun r = run.finish(screen("box.bin") + BOX_OK + BYE);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(box_is(read_screen(d.file("box.bin")), 3)) << "not \"" << BOX_MESSAGE[3] << "\"";
    expect_unchanged(d.read("torix.sav"), HEADER_333);
  }
}

TEST(FaultMatrix, ShortWriteOfTheHeaderAtQuitEndsAsAFailedOpen) {
  PlayDir d;
  const Bytes before = full_file();
  d.write("torix.sav", before);
  LiveRun run(d);
  run.send(START + NEW_DIMENSIONS);
  ASSERT_TRUE(run.mark("a.json"));
  ASSERT_TRUE(run.limit_file_size(4));
  HeadlessRun r = run.finish(BYE);
  EXPECT_EQ(r.exit_code, 1) << r.err;
  EXPECT_EQ(r.out, "Can't open file TORIX.SAV\n\a");
  expect_unchanged(d.read("torix.sav"), before);
}

}  // namespace
