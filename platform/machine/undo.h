// Internal to the machine's DOS files: a handle, and what keeps a write
// handle able to put its file back as it was at the open (undo.cpp).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine/file_host.h"

namespace undo {

// The bytes a write replaced, at their offset.
struct Replaced {
  int64_t at;
  std::vector<char> bytes;
};

struct Slot {
  bool open = false;
  file_host::Handle h = -1;
  std::string name;
  bool writer = false;
  bool readable = false;  // the old bytes can be read back before a write
  file_host::FileId id;
  int64_t at = 0;  // the offset of the next read or write
  int64_t size_at_open = 0;
  std::vector<Replaced> replaced;  // by the writes since the open, oldest first
};

// Takes the lock on h, shared or exclusive, waiting while another holder
// keeps it (the window kept drawn meanwhile): 0, file_host::BUSY when the
// holder keeps it past dos_files::LOCK_WAIT_MS, or the host's error.
int wait_for_lock(file_host::Handle h, bool exclusive);

// Keeps the bytes that n bytes written at the handle's offset will replace,
// and reserves the room of a write past the end. Returns 0, or the error
// that refuses the write before any byte of it is written.
int prepare_write(Slot& s, size_t n);

// Puts back on h what the handle's writes replaced, newest first, and the
// length the file had at the open.
void put_back(file_host::Handle h, Slot& s);

// The same after the handle has gone: through a new one on the same file,
// if the name still leads to it.
void put_back_closed(Slot& s);

}  // namespace undo
