// What lets a write handle leave its file as it was at the open: the bytes
// each write replaces, kept before it is made, and the room of a write past
// the end reserved first, so that a full disk refuses it before any byte is
// written. And the wait for another holder's lock.
#include "platform/machine/undo.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/machine/block.h"
#include "platform/machine/dos_files.h"

namespace undo {

int wait_for_lock(file_host::Handle h, bool exclusive) {
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    const int r = file_host::lock(h, exclusive);
    if (r != file_host::BUSY) return r;
    if (std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(dos_files::LOCK_WAIT_MS)) return r;
    machine::before_block(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void put_back(file_host::Handle h, Slot& s) {
  for (size_t i = s.replaced.size(); i-- > 0;) {
    size_t done = 0;
    file_host::write_at(h, s.replaced[i].at, s.replaced[i].bytes.data(), s.replaced[i].bytes.size(), &done);
  }
  int64_t size = 0;
  if (file_host::size(h, &size) == 0 && size > s.size_at_open) file_host::set_length(h, s.size_at_open);
  file_host::sync(h);
  s.replaced.clear();
}

void put_back_closed(Slot& s) {
  file_host::Handle h;
  bool readable = false;
  file_host::FileId id;
  if (file_host::open(s.name.c_str(), true, &h, &readable, &id) != 0) return;
  if (id == s.id && wait_for_lock(h, true) == 0) put_back(h, s);
  file_host::close(h, false);
}

int prepare_write(Slot& s, size_t n) {
  int64_t size = 0;
  if (int err = file_host::size(s.h, &size)) return err;
  Replaced r{s.at, {}};
  if (s.readable && s.at < size) {
    r.bytes.resize(static_cast<size_t>(std::min<int64_t>(size - s.at, static_cast<int64_t>(n))));
    size_t got = 0;
    if (int err = file_host::read(s.h, s.at, r.bytes.data(), r.bytes.size(), &got)) return err;
    r.bytes.resize(got);
  }
  const int64_t end = s.at + static_cast<int64_t>(n);
  if (end > size) {
    if (int err = file_host::reserve(s.h, end)) {
      int64_t now = 0;
      if (file_host::size(s.h, &now) == 0 && now > size) file_host::set_length(s.h, size);
      return err;
    }
  }
  s.replaced.push_back(std::move(r));
  return 0;
}

}  // namespace undo
