// Internal to platform/posix: a DOS-like handle over a POSIX descriptor,
// and what keeps a write handle able to put its file back (put_back.cpp).
#pragma once
#include <sys/types.h>

#include <cstddef>
#include <vector>

namespace posix_files {

// The bytes a write replaced, at their offset.
struct Replaced {
  off_t at;
  std::vector<char> bytes;
};

enum { NAME_LEN = 64 };
struct Slot {
  int fd = -1;
  char name[NAME_LEN] = {};
  bool writer = false;
  bool readable = false;  // the old bytes can be read back before a write
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size_at_open = 0;
  std::vector<Replaced> replaced;  // by the writes since the open, oldest first
};

// Another game's lock is held for one short file operation; one held for
// longer than this belongs to something else, and the open gives up.
enum { LOCK_WAIT_MS = 10000 };

// Takes the lock on fd, shared or exclusive; false when another holder
// keeps it past LOCK_WAIT_MS. A file system without locks is used without.
bool lock(int fd, bool exclusive);

// Keeps the bytes that n bytes written at the current offset will replace,
// and reserves the room of a write past the end. Returns 0, or the errno
// that refuses the write before any byte of it is written.
int prepare_write(Slot& s, size_t n);

// Puts back on fd what the handle's writes replaced, newest first, and the
// length the file had at the open.
void put_back(int fd, Slot& s);

// The same after the descriptor has gone: through a new one on the same
// file, if the name still leads to it.
void put_back_closed(Slot& s);

}  // namespace posix_files
