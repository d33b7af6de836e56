// The file handles of platform/posix alone: a handle that wrote and then
// fails in its write, its flush or its close leaves the file byte for byte
// and length for length as it was at the open.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/platform.h"
#include "platform/posix/posix.h"
#include "support/scratch_dir.h"

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Fails the given operation with err from its `nth` call on (1-based); a
// full disk takes half of a write first.
int fault_op = -1, fault_err = 0, fault_from = 0, fault_calls = 0;
int fault(int op, const char*, uint16_t n, uint16_t* reach) {
  if (op != fault_op || ++fault_calls < fault_from) return 0;
  if (fault_err == ENOSPC) *reach = static_cast<uint16_t>(n / 2);
  return fault_err;
}

TEST(PosixFiles, FailedWriteFlushOrCloseLeavesTheFileAsAtTheOpen) {
  const std::string old = "HEADER01" + std::string(300, 'o');
  const struct {
    const char* name;
    int op, err, from;  // the failing operation (a flush counts as a write)
    long at;            // where the 210 bytes go: inside, across or past the end
    bool second = false;  // a second write of 10 bytes follows the first
  } cases[] = {
      {"full disk takes half the write, inside", PF_OP_WRITE, ENOSPC, 1, 50},
      {"full disk takes half the write, across the end", PF_OP_WRITE, ENOSPC, 1, 200},
      {"full disk takes half the write, past the end", PF_OP_WRITE, ENOSPC, 1, 1000},
      {"flush fails", PF_OP_WRITE, EIO, 2, 50},
      {"flush fails past the end", PF_OP_WRITE, EIO, 2, 1000},
      {"close fails", PF_OP_CLOSE, EIO, 1, 50},
      {"close fails past the end", PF_OP_CLOSE, EIO, 1, 1000},
      {"a second write fails and takes nothing", PF_OP_WRITE, EIO, 2, 50, true},
      {"a second write past the end fails and takes nothing", PF_OP_WRITE, EIO, 2, 1000, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir("files");
    const std::string path = dir.file("torix.sav");
    std::ofstream(path, std::ios::binary) << old;
    fault_op = c.op;
    fault_err = c.err;
    fault_from = c.from;
    fault_calls = 0;
    pf_posix_fault = fault;
    int16_t h = pf_open(path.c_str(), PF_WRITE_ONLY);
    ASSERT_GE(h, 0);
    const std::string slot(210, 'N');
    bool ok = pf_seek(h, static_cast<int32_t>(c.at)) == c.at &&
              pf_write(h, slot.data(), static_cast<uint16_t>(slot.size())) == 210 &&
              (!c.second || pf_write(h, "0123456789", 10) == 10) && pf_flush(h) == 0;
    ok = pf_close(h) == 0 && ok;
    pf_posix_fault = nullptr;
    EXPECT_FALSE(ok) << "the fault did not happen";
    std::string now = slurp(path);
    EXPECT_EQ(now.size(), old.size());
    EXPECT_TRUE(now == old) << "the file is not as it was";
  }
}

// The same operations without a fault do write: the checks above are not
// met by a handle that never wrote.
TEST(PosixFiles, WithoutAFaultTheBytesArrive) {
  ScratchDir dir("files");
  const std::string path = dir.file("torix.sav");
  std::ofstream(path, std::ios::binary) << std::string(100, 'o');
  int16_t h = pf_open(path.c_str(), PF_WRITE_ONLY);
  ASSERT_GE(h, 0);
  ASSERT_EQ(pf_seek(h, 150), 150);
  ASSERT_EQ(pf_write(h, "NEW", 3), 3);
  ASSERT_EQ(pf_flush(h), 0);
  ASSERT_EQ(pf_close(h), 0);
  std::string now = slurp(path);
  ASSERT_EQ(now.size(), 153u);
  EXPECT_EQ(now.substr(0, 100), std::string(100, 'o'));
  EXPECT_EQ(now.substr(150), "NEW");
}

// What failed is kept in words for the hint after a fatal stop: the name
// the game gave, whether for writing, the errno and why; a successful open
// forgets it. (Another program's lock, which takes 10 s to give up on, is
// tested through the game: tests/window/stderr_hints.sh.)
TEST(PosixFiles, TheLastFailureIsKeptInWords) {
  ScratchDir dir("files");
  dir.enter();
  std::ofstream("torix.sav", std::ios::binary) << std::string(100, 'o');
  std::filesystem::create_directory("torix.fnt");
  pf_posix_forget_failure();
  EXPECT_EQ(pf_posix_failure_text(), "");

  const struct {
    const char* name;
    int16_t access;
    int err;           // the errno kept
    const char* why;   // the words kept
    bool writing;
  } cases[] = {
      {"torix.pcy", PF_READ_ONLY, ENOENT, "No such file or directory", false},
      {"torix.pcy", PF_WRITE_ONLY, ENOENT, "No such file or directory", true},
      {"torix.fnt", PF_READ_ONLY, 0, "it is not a regular file", false},
      {"torix.fnt", PF_WRITE_ONLY, EISDIR, "Is a directory", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.writing ? " for writing" : " for reading"));
    ASSERT_EQ(pf_open(c.name, c.access), -1);
    const PosixFailure& f = pf_posix_last_failure();
    EXPECT_EQ(f.name, c.name);
    EXPECT_EQ(f.writing, c.writing);
    EXPECT_EQ(f.err, c.err);
    EXPECT_EQ(f.why, c.why);
    EXPECT_EQ(pf_posix_failure_text(), std::string(c.writing ? "cannot write " : "cannot read ") + c.name +
                                           " in " + std::filesystem::current_path().string() + ": " + c.why);
    int16_t h = pf_open("torix.sav", PF_READ_ONLY);
    ASSERT_GE(h, 0);
    EXPECT_EQ(pf_posix_failure_text(), "") << "a successful open keeps the old failure";
    pf_close(h);
  }

  // A write that a full disk refuses, after a successful open.
  fault_op = PF_OP_WRITE;
  fault_err = ENOSPC;
  fault_from = 1;
  fault_calls = 0;
  pf_posix_fault = fault;
  int16_t h = pf_open("torix.sav", PF_WRITE_ONLY);
  ASSERT_GE(h, 0);
  EXPECT_EQ(pf_write(h, "HEADER01", 8), -1);
  pf_posix_fault = nullptr;
  EXPECT_EQ(pf_close(h), 0);
  EXPECT_EQ(pf_posix_last_failure().err, ENOSPC);
  EXPECT_EQ(pf_posix_failure_text(),
            "cannot write torix.sav in " + std::filesystem::current_path().string() + ": No space left on device");
  pf_posix_forget_failure();
  EXPECT_EQ(pf_posix_failure_text(), "");
}

}  // namespace
