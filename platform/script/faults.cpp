// The faults of the cube file that a script asks for (fail OP ERR [N]), met
// through the DOS files' fault hook as a device would give them.
#include <cerrno>
#include <cstring>
#include <string>
#include <strings.h>

#include "platform/machine/dos_files.h"
#include "platform/platform.h"
#include "platform/script/internal.h"

namespace {

// By operation: the errno and how many calls are left.
struct Fault {
  int err = 0;
  long left = 0;
};
Fault faults[PF_OP_COUNT];

bool is_cube_file(const char* name) {
  const char* base = std::strrchr(name, '/');
  return strcasecmp(base ? base + 1 : name, pf_data_file(PF_CUBE_FILE)) == 0;
}

// A full disk takes the first half of a write before it fails, so that the
// platform has bytes of it to take back.
int fault_hook(int op, const char* name, uint16_t n, uint16_t* reach) {
  if (op < 0 || op >= PF_OP_COUNT || !is_cube_file(name)) return 0;
  Fault& f = faults[op];
  if (f.left <= 0) return 0;
  --f.left;
  if (f.err == ENOSPC) *reach = static_cast<uint16_t>(n / 2);
  return f.err;
}

}  // namespace

namespace scr {

int file_op(const std::string& word) {
  static const char* const names[PF_OP_COUNT] = {"open", "read", "write", "seek", "close"};
  for (int op = 0; op < PF_OP_COUNT; ++op)
    if (word == names[op]) return op;
  return -1;
}

int errno_named(const std::string& word, std::string* known) {
  static const struct {
    const char* name;
    int value;
  } names[] = {{"EROFS", EROFS},   {"ENODEV", ENODEV}, {"EIO", EIO},       {"ENOSPC", ENOSPC},
               {"ENXIO", ENXIO},   {"ENOMEDIUM", ENOMEDIUM},
               {"ENOENT", ENOENT}, {"EACCES", EACCES}};
  known->clear();
  for (const auto& n : names) {
    if (word == n.name) return n.value;
    *known += known->empty() ? n.name : std::string(", ") + n.name;
  }
  return 0;
}

void fail_cube_file(int op, int err, long count) {
  faults[op] = Fault{err, count};
  dos_files::fault = fault_hook;
}

void forget_faults() {
  for (Fault& f : faults) f = Fault{};
  dos_files::fault = nullptr;
}

}  // namespace scr
