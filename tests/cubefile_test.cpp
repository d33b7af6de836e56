// The cube file in-process: slot offsets, the settings header, and the
// slot read and write on real files in a temporary directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "menu/menu.h"
#include "platform/platform.h"
#include "platform/machine/dos_files.h"
#include "shell/torix.h"
#include "support/game_state.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

// The operation to fail and the errno to fail it with are shared by the test body, which sets them
// before each attempt, and fault_hook, which reads them during it. They take effect only while
// dos_files::fault points at the hook.
int fault_op = -1;
int fault_err = 0;
// A full disk takes half of a write before it fails.
int fault_hook(int op, const char*, uint16_t n, uint16_t* reach) {
  // Only the chosen operation fails. Returning 0 for the others lets the open and close around a
  // faulted read, seek or write go through.
  if (op != fault_op) return 0;
  // A request of 210 bytes would reach 105. For other errors the reach is left as the caller set
  // it.
  if (fault_err == ENOSPC) *reach = static_cast<uint16_t>(n / 2);
  return fault_err;
}

// Runs each test in a fresh temporary directory holding no cube file yet,
// with the game's disk-error handler registered and the globals cleared.
class CubeFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::make_unique<ScratchDir>("cubefile");
    dir_->enter();
    pf_set_disk_error_handler(HANDLER);
    dos_files::fault = nullptr;
    fault_op = -1;
    reset_game_globals();
  }
  void TearDown() override {
    // The hook pointer is global and outlives the fixture, so it is cleared here lest a later test
    // inherit the fault.
    dos_files::fault = nullptr;
    dir_.reset();
  }

  static void write(const Bytes& b) {
    std::ofstream o("torix.sav", std::ios::binary | std::ios::trunc);
    o.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  // A file that cannot be opened comes back as an empty vector, so callers check the size before
  // they index into the result.
  static Bytes read() {
    std::ifstream i("torix.sav", std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(i), {});
  }
  // A full file whose every byte is distinct from its neighbours' pattern.
  static Bytes full_file() {
    Bytes b(21008);
    // The pattern wraps at 256, so byte 256 is 3 again like byte 0, but a slot shifted by a few
    // bytes still shows up.
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i * 7 + 3);
    // The first eight bytes become a valid little-endian header: 3, 3, 3 and 50 rotations.
    b[0] = 3, b[1] = 0, b[2] = 3, b[3] = 0, b[4] = 3, b[5] = 0, b[6] = 50, b[7] = 0;
    return b;
  }
  static void dims(int16_t l, int16_t h, int16_t t) { LAENGE = l, HOEHE = h, TIEFE = t; }

  // A recognisable cube state: every field of the slot holds its own pattern.
  static void fill_state(uint8_t seed) {
    for (int i = 0; i < 150; ++i) G_CU[i] = static_cast<uint8_t>((i + seed) % 16);
    // The modulo keeps the journal count within 0..50, the range a load leaves alone. A larger
    // value would be cut to 50 on reading and the round trips would not compare equal.
    PTR_L = static_cast<uint8_t>(seed % 51);
    for (int i = 0; i < 51; ++i) LISTE[i] = static_cast<uint8_t>(i * 3 + seed);
    COUNT = static_cast<uint16_t>(0x1234 + seed);
    for (int i = 0; i < 6; ++i) MY_F[i] = static_cast<uint8_t>(seed + i);
  }

  // The slot goes where the current dimensions point, so dims() has to be called first. A failed
  // ASSERT here leaves only this helper, not the test that called it.
  void save_slot() {
    int16_t h = pf_open("torix.sav", PF_WRITE_ONLY);
    ASSERT_GE(h, 0);
    slot_write(h);
    pf_close(h);
  }
  void load_slot() {
    int16_t h = pf_open("torix.sav", PF_READ_ONLY);
    ASSERT_GE(h, 0);
    slot_read(h);
    pf_close(h);
  }

  std::unique_ptr<ScratchDir> dir_;
};

TEST_F(CubeFile, SlotOffsetsFollowLengthHeightDepth) {
  struct Case { int16_t l, h, t; int16_t pos; } cases[] = {
      {2, 1, 1, 8}, {2, 1, 2, 218}, {2, 2, 1, 1058}, {3, 1, 1, 5258}, {3, 3, 3, 7778},
      {5, 5, 5, 20798},
  };
  // Depth varies fastest, then height, then length: the offset is 8 + 210 * (25 * (l - 2) + 5 * (h
  // - 1) + (t - 1)). For 3x3x3 that is 8 + 210 * 37 = 7778.
  for (const Case& c : cases) {
    dims(c.l, c.h, c.t);
    EXPECT_EQ(POSITION(), c.pos) << c.l << "x" << c.h << "x" << c.t;
  }
  // Every triple has its own slot, and they tile the file without a gap.
  std::vector<int> seen;
  // Length starts at 2 while height and depth start at 1, which gives 4 * 5 * 5 = 100 slots.
  for (int16_t l = 2; l <= 5; ++l)
    for (int16_t h = 1; h <= 5; ++h)
      for (int16_t t = 1; t <= 5; ++t) {
        dims(l, h, t);
        seen.push_back(POSITION());
      }
  std::sort(seen.begin(), seen.end());
  // Once sorted, a duplicate or a gap would push some entry off its multiple of 210.
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], 8 + 210 * static_cast<int>(i));
  // The last slot starts at 8 + 210 * 99 = 20798 and ends at 21008, the size full_file() uses.
  EXPECT_EQ(seen.back() + SLOT_SIZE, 21008);
}

TEST_F(CubeFile, HeaderValuesAreBroughtIntoRange) {
  struct Case {
    Bytes file;
    int16_t l, h, t, nr;
  } cases[] = {
      {{4, 0, 3, 0, 2, 0, 150, 0}, 4, 3, 2, 150},          // in range: as stored
      {{2, 0, 1, 0, 1, 0, 10, 0}, 2, 1, 1, 10},            // the lower limits
      {{5, 0, 5, 0, 5, 0, 200, 0}, 5, 5, 5, 200},          // the upper limits
      {{1, 0, 0, 0, 0, 0, 9, 0}, 2, 1, 1, 10},             // below
      {{6, 0, 6, 0, 6, 0, 201, 0}, 5, 5, 5, 200},          // above
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 2, 1, 1, 10},  // -1 each
      {{0x00, 0x80, 0xFF, 0x7F, 0x00, 0x01, 0x00, 0x80}, 2, 5, 5, 10},  // extremes
      {{155, 0, 3, 0, 3, 0, 55, 0}, 5, 3, 3, 55},          // 55 is taken: no rounding here
      {{4, 0, 3, 0}, 4, 3, 1, 10},                         // short: zeros, then clamped
      {{5, 0, 2}, 5, 2, 1, 10},                            // a half field: high byte 0
      {{}, 2, 1, 1, 10},                                   // empty file
      {{3, 0, 3, 0, 3, 0, 50, 0, 9, 9, 9}, 3, 3, 3, 50},   // longer: bytes 8.. ignored
  };
  // Each field is a signed 16-bit little-endian value, clamped on its own. Bytes 00 80 are -32768
  // and give the lower limit, while 00 01 is 256 and gives the upper one.
  for (const Case& c : cases) {
    write(c.file);
    // Zero is outside all four ranges, so a value left over from the previous case cannot pass for
    // a result.
    LAENGE = HOEHE = TIEFE = G_NR = 0;
    ASSERT_EQ(header_read(), 1);
    EXPECT_EQ(LAENGE, c.l) << "file of " << c.file.size() << " bytes";
    EXPECT_EQ(HOEHE, c.h) << "file of " << c.file.size() << " bytes";
    EXPECT_EQ(TIEFE, c.t) << "file of " << c.file.size() << " bytes";
    EXPECT_EQ(G_NR, c.nr) << "file of " << c.file.size() << " bytes";
  }
}

TEST_F(CubeFile, HeaderOpenFailsOnMissingFileOrDirectory) {
  EXPECT_EQ(header_read(), 0);
  EXPECT_EQ(header_write(), 0);
  EXPECT_FALSE(fs::exists("torix.sav")) << "a header write must never create the file";
  // A directory of that name exists but cannot be opened as a file, and must be answered like a
  // missing one.
  fs::create_directory("torix.sav");
  EXPECT_EQ(header_read(), 0);
  EXPECT_EQ(header_write(), 0);
  EXPECT_EQ(G_ERR, 0) << "a missing file is no device error";
}

TEST_F(CubeFile, HeaderWriteRewritesBytesZeroToSevenOnly) {
  Bytes before = full_file();
  write(before);
  dims(4, 3, 2);
  G_NR = 150;
  ASSERT_EQ(header_write(), 1);
  Bytes after = read();
  ASSERT_EQ(after.size(), 21008u);
  EXPECT_EQ(Bytes(after.begin(), after.begin() + 8), (Bytes{4, 0, 3, 0, 2, 0, 150, 0}));
  EXPECT_TRUE(std::equal(after.begin() + 8, after.end(), before.begin() + 8));

  // Read back by the next start.
  LAENGE = HOEHE = TIEFE = G_NR = 0;
  ASSERT_EQ(header_read(), 1);
  EXPECT_EQ(LAENGE, 4);
  EXPECT_EQ(HOEHE, 3);
  EXPECT_EQ(TIEFE, 2);
  EXPECT_EQ(G_NR, 150);

  // A file shorter than the header grows to exactly 8 bytes.
  write({1, 2, 3});
  // The globals still hold the 4, 3, 2 and 150 just read back, so these are the values expected in
  // the file.
  ASSERT_EQ(header_write(), 1);
  EXPECT_EQ(read(), (Bytes{4, 0, 3, 0, 2, 0, 150, 0}));
}

TEST_F(CubeFile, SlotWriteIsTheFieldImageAtItsOffsetAndNothingElse) {
  Bytes before = full_file();
  write(before);
  dims(3, 3, 3);
  fill_state(5);
  // Two different bytes make the order visible: EF must come first, at slot offset 202, after 150
  // bytes of G_CU, one of PTR_L and 51 of LISTE.
  COUNT = 0xBEEF;  // little-endian in the file
  save_slot();
  EXPECT_EQ(G_ERR, 0);
  Bytes after = read();
  ASSERT_EQ(after.size(), 21008u);
  Bytes img = slot_of_globals();
  EXPECT_EQ(img[202], 0xEF);
  EXPECT_EQ(img[203], 0xBE);
  for (size_t i = 0; i < after.size(); ++i) {
    uint8_t want = (i >= 7778 && i < 7778 + 210) ? img[i - 7778] : before[i];
    ASSERT_EQ(after[i], want) << "byte " << i;
  }
}

TEST_F(CubeFile, TwoSlotsAreKeptApart) {
  write(full_file());
  dims(3, 3, 3);
  fill_state(1);
  Bytes first = slot_of_globals();
  save_slot();
  dims(4, 2, 2);
  fill_state(9);
  Bytes second = slot_of_globals();
  save_slot();

  // A third pattern overwrites the globals, so the comparisons below can only succeed if the loads
  // really bring the slots back.
  fill_state(30);
  dims(3, 3, 3);
  load_slot();
  EXPECT_EQ(slot_of_globals(), first);
  dims(4, 2, 2);
  load_slot();
  EXPECT_EQ(slot_of_globals(), second);
  EXPECT_EQ(G_ERR, 0);
}

TEST_F(CubeFile, EightByteFileReadsNothingAndGrowsOnSave) {
  write({3, 0, 3, 0, 3, 0, 50, 0});
  dims(3, 3, 3);
  fill_state(7);
  Bytes mine = slot_of_globals();
  load_slot();
  EXPECT_EQ(slot_of_globals(), mine) << "a slot beyond the end leaves the cube as it was";
  EXPECT_EQ(G_ERR, 0);
  save_slot();
  Bytes after = read();
  // The slot starts at 7778, so the file grows to 7778 + 210 = 7988 bytes. The content of the gap
  // between header and slot is not checked.
  ASSERT_EQ(after.size(), 7988u);
  EXPECT_EQ(Bytes(after.begin(), after.begin() + 8), (Bytes{3, 0, 3, 0, 3, 0, 50, 0}));
  EXPECT_EQ(Bytes(after.begin() + 7778, after.end()), mine);
}

TEST_F(CubeFile, ReadThatMeetsTheEndAppliesWhatItGot) {
  dims(2, 1, 1);  // slot at 8
  fill_state(2);
  Bytes slot = slot_of_globals();
  Bytes file = {2, 0, 1, 0, 1, 0, 50, 0};
  // The 160 bytes are 150 + 1 + 9, so the file ends in the middle of LISTE.
  file.insert(file.end(), slot.begin(), slot.begin() + 160);  // G_CU, PTR_L, 9 of LISTE
  write(file);
  // The new seed differs from the stored one, which shows byte by byte where the loaded part stops
  // and the old state remains.
  fill_state(40);
  Bytes old = slot_of_globals();
  load_slot();
  Bytes got = slot_of_globals();
  EXPECT_EQ(Bytes(got.begin(), got.begin() + 160), Bytes(slot.begin(), slot.begin() + 160));
  EXPECT_EQ(Bytes(got.begin() + 160, got.end()), Bytes(old.begin() + 160, old.end()));
  EXPECT_EQ(G_ERR, 0);
}

TEST_F(CubeFile, JournalCountAboveFiftyBecomesFiftyAndAllElseIsKept) {
  dims(2, 1, 1);
  Bytes file(8 + 210);
  // The values run from 0xF0 to 0xFC, far above the 16 colours, to show that a load corrects
  // nothing but PTR_L.
  for (size_t i = 8; i < file.size(); ++i) file[i] = static_cast<uint8_t>(0xF0 + i % 13);
  file[8 + 150] = 200;  // PTR_L
  write(file);
  load_slot();
  EXPECT_EQ(PTR_L, 50);
  Bytes got = slot_of_globals();
  for (int i = 0; i < 210; ++i)
    if (i != 150) {
      EXPECT_EQ(got[i], file[8 + i]) << "slot byte " << i;  // colours above 15 too
    }
}

TEST_F(CubeFile, DeviceErrorDuringReadLeavesTheCube) {
  write(full_file());
  dims(3, 3, 3);
  fill_state(3);
  Bytes old = slot_of_globals();
  struct Case { int op, err; int16_t code; } cases[] = {
      {PF_OP_READ, EIO, 3}, {PF_OP_READ, ENODEV, 2}, {PF_OP_SEEK, EIO, 3},
  };
  // The hook is installed only after the file has been prepared and the expected image taken.
  dos_files::fault = fault_hook;
  for (const Case& c : cases) {
    fault_op = c.op;
    fault_err = c.err;
    // Clearing the code makes each case prove its own error instead of passing on the one before.
    G_ERR = 0;
    load_slot();
    EXPECT_EQ(G_ERR, c.code) << "op " << c.op;
    EXPECT_EQ(slot_of_globals(), old) << "op " << c.op;
  }
}

TEST_F(CubeFile, FailedWritesAreReported) {
  struct Case { int op, err; int16_t code; } cases[] = {
      {PF_OP_WRITE, EROFS, 1}, {PF_OP_WRITE, ENODEV, 2}, {PF_OP_WRITE, EIO, 3},
      {PF_OP_WRITE, ENOSPC, 3},  // a short write: part of the slot, and an error
      {PF_OP_SEEK, EIO, 3},
  };
  dims(3, 3, 3);
  fill_state(4);
  dos_files::fault = fault_hook;
  for (const Case& c : cases) {
    // The file is rebuilt for each case because the half write of the full-disk case may leave
    // part of a slot behind.
    Bytes before = full_file();
    write(before);
    fault_op = c.op;
    fault_err = c.err;
    G_ERR = 0;
    save_slot();
    EXPECT_EQ(G_ERR, c.code) << "op " << c.op << " errno " << c.err;
    Bytes after = read();
    ASSERT_EQ(after.size(), before.size());
    // Whatever reached the file lies inside the slot.
    for (size_t i = 0; i < after.size(); ++i)
      if (i < 7778 || i >= 7778 + 210) {
        // Bytes 7778..7987 are left out, since a failed write may have changed some of them.
        ASSERT_EQ(after[i], before[i]) << "byte " << i;
      }
  }
}

}  // namespace
