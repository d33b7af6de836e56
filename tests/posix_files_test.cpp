// The file handles of platform/posix alone: a handle that wrote and then
// fails in its write, its flush or its close leaves the file byte for byte
// and length for length as it was at the open.
#include <gtest/gtest.h>

#include <cerrno>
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
  } cases[] = {
      {"full disk takes half the write, inside", PF_OP_WRITE, ENOSPC, 1, 50},
      {"full disk takes half the write, across the end", PF_OP_WRITE, ENOSPC, 1, 200},
      {"full disk takes half the write, past the end", PF_OP_WRITE, ENOSPC, 1, 1000},
      {"flush fails", PF_OP_WRITE, EIO, 2, 50},
      {"flush fails past the end", PF_OP_WRITE, EIO, 2, 1000},
      {"close fails", PF_OP_CLOSE, EIO, 1, 50},
      {"close fails past the end", PF_OP_CLOSE, EIO, 1, 1000},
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
              pf_flush(h) == 0;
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

}  // namespace
