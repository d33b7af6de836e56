// The DOS files of the machine over each file host: the same cases run here
// natively over the POSIX host, built as files_test.exe over the Windows
// host under Wine (tests/windows/files_unit.sh), and built by em++ over the
// browser's host in Node (web.files_contract). No open creates or
// truncates; a handle that wrote and then fails in a write, its flush or
// its close leaves the file byte for byte and length for length as it was
// at the open; device errors reach the callback with their DOS codes; the
// locks wait for each other; what failed last is kept in words.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "platform/machine/block.h"
#include "platform/machine/dos_files.h"
#include "platform/machine/file_host.h"
#include "platform/platform.h"

#ifdef _WIN32
#include <windows.h>
#ifndef ERROR_DISK_QUOTA_EXCEEDED
#define ERROR_DISK_QUOTA_EXCEEDED 1295L
#endif
#else
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
const int IO_ERROR = ERROR_IO_DEVICE;
#else
const int IO_ERROR = EIO;
#endif

std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Fails the given operation with err from its `nth` call on (1-based); a
// full disk takes half of a write first.
int fault_op = -1, fault_err = 0, fault_from = 0, fault_calls = 0;
int fault(int op, const char*, uint16_t n, uint16_t* reach) {
  if (op != fault_op || ++fault_calls < fault_from) return 0;
  if (fault_err == file_host::disk_full()) *reach = static_cast<uint16_t>(n / 2);
  return fault_err;
}
void fail_from(int op, int err, int from) {
  fault_op = op;
  fault_err = err;
  fault_from = from;
  fault_calls = 0;
  dos_files::fault = fault;
}

// Each test in a fresh folder of its own, made the current one: the game
// names its files relative to it.
class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("torix-files-" + std::to_string(std::random_device{}()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
    calls = 0;
    pf_set_disk_error_handler(on_error);
    dos_files::forget_failure();
  }
  void TearDown() override {
    dos_files::fault = nullptr;
    pf_set_disk_error_handler(nullptr);
    machine::set_block_hook(nullptr);
    fs::current_path(dir_.parent_path());
#ifdef _WIN32
    SetFileAttributesW((dir_ / "torix.sav").wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
#endif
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

TEST_F(Files, FailedWriteFlushOrCloseLeavesTheFileAsAtTheOpen) {
  const std::string old = "HEADER01" + std::string(300, 'o');
  const int full = file_host::disk_full();
  const struct {
    const char* name;
    int op, err, from;    // the failing operation (a flush counts as a write)
    long at;              // where the 210 bytes go: inside, across or past the end
    bool second = false;  // a second write of 10 bytes follows the first
  } cases[] = {
      {"full disk takes half the write, inside", PF_OP_WRITE, full, 1, 50},
      {"full disk takes half the write, across the end", PF_OP_WRITE, full, 1, 200},
      {"full disk takes half the write, past the end", PF_OP_WRITE, full, 1, 1000},
      {"full disk takes half the second write", PF_OP_WRITE, full, 2, 50, true},
      {"flush fails", PF_OP_WRITE, IO_ERROR, 2, 50},
      {"flush fails past the end", PF_OP_WRITE, IO_ERROR, 2, 1000},
      {"flush after two writes fails past the end", PF_OP_WRITE, IO_ERROR, 3, 1000, true},
      {"close fails", PF_OP_CLOSE, IO_ERROR, 1, 50},
      {"close fails past the end", PF_OP_CLOSE, IO_ERROR, 1, 1000},
      {"a second write fails and takes nothing", PF_OP_WRITE, IO_ERROR, 2, 50, true},
      {"a second write past the end fails and takes nothing", PF_OP_WRITE, IO_ERROR, 2, 1000, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    put("torix.sav", old);
    fail_from(c.op, c.err, c.from);
    int16_t h = pf_open("torix.sav", PF_WRITE_ONLY);
    ASSERT_GE(h, 0);
    const std::string slot(210, 'N');
    bool ok = pf_seek(h, static_cast<int32_t>(c.at)) == c.at &&
              pf_write(h, slot.data(), static_cast<uint16_t>(slot.size())) == 210 &&
              (!c.second || pf_write(h, "0123456789", 10) == 10) && pf_flush(h) == 0;
    ok = pf_close(h) == 0 && ok;
    dos_files::fault = nullptr;
    EXPECT_FALSE(ok) << "the fault did not happen";
    std::string now = slurp("torix.sav");
    EXPECT_EQ(now.size(), old.size());
    EXPECT_TRUE(now == old) << "the file is not as it was";
  }
}

// The file-size limit: set here on POSIX, and by files_unit.sh (ulimit -f
// 64, Wine's server included) for the Windows program.
struct FileSizeLimit {
#ifdef _WIN32
  FileSizeLimit() {}
#else
  FileSizeLimit() {
    getrlimit(RLIMIT_FSIZE, &was);
    struct rlimit small = {64 * 1024, was.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
    signal_was = std::signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, signal_was);
  }
  struct rlimit was;
  void (*signal_was)(int);
#endif
};

// A second write that the file-size limit refuses before any byte of it
// moves still puts back the first: the file is as it was at the open.
TEST_F(Files, ARefusedSecondWritePutsBackTheFirst) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the browser's folder in memory has no size limit; its storage refuses at the "
                  "close (storage.test.mjs)";
#endif
  const std::string old = "HEADER01" + std::string(300, 'o');
  put("torix.sav", old);
  FileSizeLimit limit;
  int16_t h = pf_open("torix.sav", PF_WRITE_ONLY);
  ASSERT_GE(h, 0);
  ASSERT_EQ(pf_write(h, "NEW", 3), 3);
  ASSERT_EQ(pf_seek(h, 200000), 200000);
  const std::string past(100, 'F');
  EXPECT_EQ(pf_write(h, past.data(), 100), -1) << "the write past the file-size limit was taken";
  pf_close(h);
  const std::string now = slurp("torix.sav");
  EXPECT_EQ(now.size(), old.size());
  EXPECT_TRUE(now == old) << "the file is not as it was";
  EXPECT_GE(calls, 1) << "the refused write reported no device error";
}

// Without a fault the bytes arrive, and no open creates or truncates.
TEST_F(Files, WritesArriveAndNoOpenCreatesOrTruncates) {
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
  ASSERT_EQ(pf_seek(h, 100), 100);
  EXPECT_EQ(pf_read(h, buf, 200), 53);
  ASSERT_EQ(pf_close(h), 0);

  for (int16_t access : {PF_READ_ONLY, PF_WRITE_ONLY}) {
    EXPECT_EQ(pf_open("torix.fnt", access), -1);
    EXPECT_FALSE(fs::exists("torix.fnt")) << "an open created the file";
  }
  // No folder or device passes for a file.
  fs::create_directory("torix.pcy");
#ifdef _WIN32
  const char* const others[] = {"torix.pcy", "NUL", "CON"};
#else
  const char* const others[] = {"torix.pcy", "/dev/null"};
#endif
  for (const char* name : others)
    for (int16_t access : {PF_READ_ONLY, PF_WRITE_ONLY}) {
      int16_t d = pf_open(name, access);
      EXPECT_EQ(d, -1) << name;
      if (d >= 0) pf_close(d);
    }
  EXPECT_EQ(calls, 0) << "a missing file or a folder reported a device error";
}

// What was drawn is shown before each file operation, and the window kept
// drawn while an open waits for another holder's lock.
int quick_calls = 0, waiting_calls = 0;
void count_block(bool waiting) { ++(waiting ? waiting_calls : quick_calls); }

// Readers share the file; a writer waits until the last reader has closed,
// and a reader until the writer has.
TEST_F(Files, WriterWaitsForReadersAndReaderForWriter) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the browser's locks are the page's, across its tabs (storage.test.mjs)";
#endif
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
    quick_calls = waiting_calls = 0;
    machine::set_block_hook(count_block);
    std::atomic<int> got{-2};
    std::atomic<bool> released_before{false};
    std::thread second([&] {
      int16_t h = pf_open("torix.sav", writer_first ? PF_READ_ONLY : PF_WRITE_ONLY);
      released_before = released.load();
      got = h;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    machine::set_block_hook(nullptr);
    EXPECT_EQ(quick_calls, 1) << "the open did not show the page before it blocked";
    EXPECT_GE(waiting_calls, 20) << "the window was not kept drawn while the open waited";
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

// The host's errors of a device, mapped to the DOS codes; a missing,
// forbidden or locked file at the open is none.
TEST_F(Files, DeviceErrorsMapToTheDosCodes) {
  const struct {
    int err;
    int open, write;  // the code at the open and at a write
  } cases[] = {
#ifdef _WIN32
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
#else
      {EROFS, PF_ERR_WRITE_PROTECT, PF_ERR_WRITE_PROTECT},
      {ENXIO, PF_ERR_NOT_READY, PF_ERR_NOT_READY},
      {ENODEV, PF_ERR_NOT_READY, PF_ERR_NOT_READY},
      {ENOMEDIUM, PF_ERR_NOT_READY, PF_ERR_NOT_READY},
      {ENOSPC, PF_ERR_WRITE_FAULT, PF_ERR_WRITE_FAULT},
      {EDQUOT, PF_ERR_WRITE_FAULT, PF_ERR_WRITE_FAULT},
      {EFBIG, PF_ERR_WRITE_FAULT, PF_ERR_WRITE_FAULT},
      {EIO, PF_ERR_GENERAL, PF_ERR_GENERAL},
      {ENOENT, -1, PF_ERR_GENERAL},
      {EACCES, -1, PF_ERR_GENERAL},
      {EWOULDBLOCK, -1, PF_ERR_GENERAL},
#endif
  };
  put("torix.sav", std::string(50, 'o'));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    // The callback hears the code, the operation fails.
    for (int op : {PF_OP_OPEN, PF_OP_WRITE}) {
      calls = 0;
      fail_from(op, c.err, 1);
      int16_t h = pf_open("torix.sav", op == PF_OP_OPEN ? PF_READ_ONLY : PF_WRITE_ONLY);
      if (op == PF_OP_OPEN) {
        EXPECT_EQ(h, -1);
      } else {
        ASSERT_GE(h, 0);
        EXPECT_EQ(pf_write(h, "NEW", 3), -1);
        dos_files::fault = nullptr;
        pf_close(h);
      }
      dos_files::fault = nullptr;
      const int code = op == PF_OP_OPEN ? c.open : c.write;
      EXPECT_EQ(calls, code >= 0 ? 1 : 0);
      if (code >= 0) {
        EXPECT_EQ(last_code, code);
      }
    }
  }
  EXPECT_EQ(slurp("torix.sav"), std::string(50, 'o'));
}

// What failed is kept in words for the hint after a fatal stop: the name
// the game gave, whether for writing, the host's code and why; a
// successful open forgets it. (Another program's lock, which takes 10 s to
// give up on, is tested through the game: tests/window/stderr_hints.sh.)
TEST_F(Files, TheLastFailureIsKeptInWords) {
  put("torix.sav", std::string(100, 'o'));
  fs::create_directory("torix.fnt");
  EXPECT_EQ(dos_files::failure_text(), "");

  const struct {
    const char* name;
    int16_t access;
    int err;          // the host's code kept
    const char* why;  // the words kept; nullptr: the system's own
  } cases[] = {
#ifdef _WIN32
      {"torix.pcy", PF_READ_ONLY, ERROR_FILE_NOT_FOUND, nullptr},
      {"torix.pcy", PF_WRITE_ONLY, ERROR_FILE_NOT_FOUND, nullptr},
      {"torix.fnt", PF_READ_ONLY, ERROR_ACCESS_DENIED, nullptr},
      {"torix.fnt", PF_WRITE_ONLY, ERROR_ACCESS_DENIED, nullptr},
#else
      {"torix.pcy", PF_READ_ONLY, ENOENT, "No such file or directory"},
      {"torix.pcy", PF_WRITE_ONLY, ENOENT, "No such file or directory"},
      {"torix.fnt", PF_READ_ONLY, 0, "it is not a regular file"},
      {"torix.fnt", PF_WRITE_ONLY, EISDIR, "Is a directory"},
#endif
  };
  const std::string here = fs::current_path().string();
  for (const auto& c : cases) {
    const bool writing = c.access == PF_WRITE_ONLY;
    SCOPED_TRACE(std::string(c.name) + (writing ? " for writing" : " for reading"));
    ASSERT_EQ(pf_open(c.name, c.access), -1);
    const dos_files::Failure& f = dos_files::last_failure();
    EXPECT_EQ(f.name, c.name);
    EXPECT_EQ(f.writing, writing);
    EXPECT_FALSE(f.locked);
    EXPECT_EQ(f.err, c.err);
    const std::string why = c.why ? c.why : file_host::words(c.err);
    EXPECT_EQ(f.why, why);
    EXPECT_FALSE(why.empty() || why.find('\n') != std::string::npos) << why;
    EXPECT_EQ(dos_files::failure_text(),
              std::string(writing ? "cannot write " : "cannot read ") + c.name + " in " + here + ": " + why);
    int16_t h = pf_open("torix.sav", PF_READ_ONLY);
    ASSERT_GE(h, 0);
    EXPECT_EQ(dos_files::failure_text(), "") << "a successful open keeps the old failure";
    pf_close(h);
  }

  // A write that a full disk refuses, after a successful open.
  fail_from(PF_OP_WRITE, file_host::disk_full(), 1);
  int16_t h = pf_open("torix.sav", PF_WRITE_ONLY);
  ASSERT_GE(h, 0);
  EXPECT_EQ(pf_write(h, "HEADER01", 8), -1);
  dos_files::fault = nullptr;
  EXPECT_EQ(pf_close(h), 0);
  EXPECT_EQ(dos_files::last_failure().err, file_host::disk_full());
#ifndef _WIN32
  EXPECT_EQ(dos_files::failure_text(), "cannot write torix.sav in " + here + ": No space left on device");
#endif
  EXPECT_EQ(dos_files::failure_text(),
            "cannot write torix.sav in " + here + ": " + file_host::words(file_host::disk_full()));
  dos_files::forget_failure();
  EXPECT_EQ(dos_files::failure_text(), "");
}

#ifdef _WIN32
// A read-only cube file cannot be opened for writing: no device error, and
// the file keeps every byte. (As root on Linux, the system lets the writer
// through.)
TEST_F(Files, ReadOnlyFileRefusesTheWriterQuietly) {
  put("torix.sav", "HEADER01 and the slots");
  ASSERT_TRUE(SetFileAttributesW(L"torix.sav", FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(pf_open("torix.sav", PF_WRITE_ONLY), -1);
  EXPECT_EQ(calls, 0);
  int16_t h = pf_open("torix.sav", PF_READ_ONLY);
  EXPECT_GE(h, 0) << "a read-only file can still be read";
  pf_close(h);
  EXPECT_EQ(slurp("torix.sav"), "HEADER01 and the slots");
}
#endif

}  // namespace
