// The file handles of platform/win32 alone, as a Windows program (run under
// Wine by tests/windows/files_unit.sh): no open creates or truncates, a
// handle that wrote and then fails leaves the file byte for byte and length
// for length as it was at the open, device errors reach the callback with
// the DOS codes of the POSIX layer, and the locks wait for each other.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/platform.h"
#include "platform/win32/win32.h"
#include "tests/win32/scratch.h"

#ifndef ERROR_DISK_QUOTA_EXCEEDED
#define ERROR_DISK_QUOTA_EXCEEDED 1295L
#endif

namespace {

namespace fs = std::filesystem;

// Each test in a fresh folder of its own, made the current one: the game
// names its files relative to it.
class Win32Files : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fresh_folder("files");
    fs::current_path(dir_);
    calls = 0;
    pf_set_disk_error_handler(on_error);
  }
  void TearDown() override {
    pf_win32_fault = nullptr;
    pf_set_disk_error_handler(nullptr);
    fs::current_path(dir_.parent_path());
    SetFileAttributesW((dir_ / "torix.sav").wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
    fs::remove_all(dir_);
  }
  static void on_error(uint16_t errval, uint16_t, uint16_t, uint16_t) {
    ++calls;
    last_code = errval;
  }
  static inline int calls = 0;
  static inline int last_code = -1;
  fs::path dir_;
};

// Fails the given operation with err from its `nth` call on (1-based).
int fault_op = -1, fault_from = 0, fault_calls = 0;
DWORD fault_err = 0;
DWORD fault(int op, const char*) {
  if (op != fault_op) return 0;
  return ++fault_calls >= fault_from ? fault_err : 0;
}

TEST_F(Win32Files, FailedWriteFlushOrCloseLeavesTheFileAsAtTheOpen) {
  const std::string old = "HEADER01" + std::string(300, 'o');
  const struct {
    const char* name;
    int op;
    DWORD err;
    int from;  // the failing operation (a flush counts as a write)
    long at;   // where the 210 bytes go: inside, across or past the end
  } cases[] = {
      {"full disk takes half the write, inside", PF_OP_WRITE, ERROR_DISK_FULL, 1, 50},
      {"full disk takes half the write, across the end", PF_OP_WRITE, ERROR_DISK_FULL, 1, 200},
      {"full disk takes half the write, past the end", PF_OP_WRITE, ERROR_DISK_FULL, 1, 1000},
      {"second write fails", PF_OP_WRITE, ERROR_WRITE_FAULT, 2, 50},
      {"flush fails past the end", PF_OP_WRITE, ERROR_IO_DEVICE, 3, 1000},
      {"close fails", PF_OP_CLOSE, ERROR_GEN_FAILURE, 1, 50},
      {"close fails past the end", PF_OP_CLOSE, ERROR_GEN_FAILURE, 1, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    put("torix.sav", old);
    fault_op = c.op;
    fault_err = c.err;
    fault_from = c.from;
    fault_calls = 0;
    pf_win32_fault = fault;
    int16_t h = pf_open("torix.sav", PF_WRITE_ONLY);
    ASSERT_GE(h, 0);
    const std::string slot(210, 'N');
    bool ok = pf_seek(h, static_cast<int32_t>(c.at)) == c.at &&
              pf_write(h, slot.data(), 105) == 105 &&
              pf_write(h, slot.data() + 105, 105) == 105 && pf_flush(h) == 0;
    ok = pf_close(h) == 0 && ok;
    pf_win32_fault = nullptr;
    EXPECT_FALSE(ok) << "the fault did not happen";
    std::string now = slurp("torix.sav");
    EXPECT_EQ(now.size(), old.size());
    EXPECT_TRUE(now == old) << "the file is not as it was";
  }
}

// Without a fault the bytes arrive, and no open creates or truncates.
TEST_F(Win32Files, WritesArriveAndNoOpenCreatesOrTruncates) {
  put("torix.sav", std::string(100, 'o'));
  int16_t h = pf_open("torix.sav", PF_WRITE_ONLY);
  ASSERT_GE(h, 0);
  ASSERT_EQ(pf_seek(h, 150), 150);
  ASSERT_EQ(pf_write(h, "NEW", 3), 3);
  ASSERT_EQ(pf_flush(h), 0);
  ASSERT_EQ(pf_close(h), 0);
  EXPECT_EQ(slurp("torix.sav"), std::string(100, 'o') + std::string(50, '\0') + "NEW");

  h = pf_open("torix.sav", PF_WRITE_ONLY);
  ASSERT_GE(h, 0);
  ASSERT_EQ(pf_close(h), 0);
  EXPECT_EQ(fs::file_size("torix.sav"), 153u) << "an open for writing truncated";

  char buf[200];
  h = pf_open("torix.sav", PF_READ_ONLY);
  ASSERT_GE(h, 0);
  EXPECT_EQ(pf_read(h, buf, 200), 153);
  EXPECT_EQ(pf_read(h, buf, 200), 0);
  ASSERT_EQ(pf_close(h), 0);

  for (int16_t access : {PF_READ_ONLY, PF_WRITE_ONLY}) {
    EXPECT_EQ(pf_open("torix.fnt", access), -1);
    EXPECT_FALSE(fs::exists("torix.fnt")) << "an open created the file";
  }
  // No folder, console or device passes for a file.
  fs::create_directory("torix.pcy");
  for (const char* name : {"torix.pcy", "NUL", "CON"})
    for (int16_t access : {PF_READ_ONLY, PF_WRITE_ONLY}) {
      int16_t d = pf_open(name, access);
      EXPECT_EQ(d, -1) << name;
      if (d >= 0) pf_close(d);
    }
  EXPECT_EQ(calls, 0) << "a missing file or a folder reported a device error";
}

// A read-only cube file cannot be opened for writing: no device error, and
// the file keeps every byte.
TEST_F(Win32Files, ReadOnlyFileRefusesTheWriterQuietly) {
  put("torix.sav", "HEADER01 and the slots");
  ASSERT_TRUE(SetFileAttributesW(L"torix.sav", FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(pf_open("torix.sav", PF_WRITE_ONLY), -1);
  EXPECT_EQ(calls, 0);
  int16_t h = pf_open("torix.sav", PF_READ_ONLY);
  EXPECT_GE(h, 0) << "a read-only file can still be read";
  pf_close(h);
  EXPECT_EQ(slurp("torix.sav"), "HEADER01 and the slots");
}

// The Windows errors of a device, mapped to the DOS codes of the POSIX
// layer; a missing, forbidden or locked file at the open is none.
TEST_F(Win32Files, DeviceErrorsMapToTheDosCodes) {
  const struct {
    DWORD err;
    int open, write;  // the code at the open and at a write
  } cases[] = {
      {ERROR_WRITE_PROTECT, PF_ERR_WRITE_PROTECT, PF_ERR_WRITE_PROTECT},
      {ERROR_NOT_READY, PF_ERR_NOT_READY, PF_ERR_NOT_READY},
      {ERROR_NO_MEDIA_IN_DRIVE, PF_ERR_NOT_READY, PF_ERR_NOT_READY},
      {ERROR_DEVICE_NOT_CONNECTED, PF_ERR_NOT_READY, PF_ERR_NOT_READY},
      {ERROR_DISK_FULL, PF_ERR_WRITE_FAULT, PF_ERR_WRITE_FAULT},
      {ERROR_HANDLE_DISK_FULL, PF_ERR_WRITE_FAULT, PF_ERR_WRITE_FAULT},
      {ERROR_DISK_QUOTA_EXCEEDED, PF_ERR_WRITE_FAULT, PF_ERR_WRITE_FAULT},
      {ERROR_WRITE_FAULT, PF_ERR_WRITE_FAULT, PF_ERR_WRITE_FAULT},
      {ERROR_CRC, PF_ERR_GENERAL, PF_ERR_GENERAL},
      {ERROR_IO_DEVICE, PF_ERR_GENERAL, PF_ERR_GENERAL},
      {ERROR_FILE_NOT_FOUND, -1, PF_ERR_GENERAL},
      {ERROR_PATH_NOT_FOUND, -1, PF_ERR_GENERAL},
      {ERROR_ACCESS_DENIED, -1, PF_ERR_GENERAL},
      {ERROR_SHARING_VIOLATION, -1, PF_ERR_GENERAL},
      {ERROR_LOCK_VIOLATION, -1, PF_ERR_GENERAL},
  };
  put("torix.sav", std::string(50, 'o'));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    EXPECT_EQ(pf_win32_dos_code(PF_OP_OPEN, c.err), c.open);
    EXPECT_EQ(pf_win32_dos_code(PF_OP_WRITE, c.err), c.write);
    // Met for real: the callback hears the code, the operation fails.
    calls = 0;
    fault_op = PF_OP_OPEN;
    fault_err = c.err;
    fault_from = 1;
    fault_calls = 0;
    pf_win32_fault = fault;
    EXPECT_EQ(pf_open("torix.sav", PF_READ_ONLY), -1);
    pf_win32_fault = nullptr;
    EXPECT_EQ(calls, c.open >= 0 ? 1 : 0);
    if (c.open >= 0) {
      EXPECT_EQ(last_code, c.open);
    }
  }
}

// Readers share the file; a writer waits until the last reader has closed,
// and a reader until the writer has.
TEST_F(Win32Files, WriterWaitsForReadersAndReaderForWriter) {
  put("torix.sav", std::string(50, 'o'));
  int16_t r1 = pf_open("torix.sav", PF_READ_ONLY);
  int16_t r2 = pf_open("torix.sav", PF_READ_ONLY);
  ASSERT_GE(r1, 0);
  ASSERT_GE(r2, 0) << "two readers do not share the file";
  for (bool writer_first : {false, true}) {
    SCOPED_TRACE(writer_first ? "reader waits for the writer" : "writer waits for the readers");
    std::atomic<bool> released{false};
    int16_t first = -1;
    if (writer_first) {
      first = pf_open("torix.sav", PF_WRITE_ONLY);
      ASSERT_GE(first, 0);
    }
    std::atomic<int> got{-2};
    std::atomic<bool> released_before{false};
    std::thread second([&] {
      int16_t h = pf_open("torix.sav", writer_first ? PF_READ_ONLY : PF_WRITE_ONLY);
      released_before = released.load();
      got = h;
    });
    Sleep(300);
    released = true;
    if (writer_first) {
      pf_close(first);
    } else {
      pf_close(r1);
      pf_close(r2);
    }
    second.join();
    ASSERT_GE(got.load(), 0) << "the second open gave up";
    EXPECT_TRUE(released_before.load()) << "the second open did not wait for the lock";
    pf_close(static_cast<int16_t>(got.load()));
  }
}

}  // namespace
