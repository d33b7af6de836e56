// The desktop's and the headless game's opens, locks and closes of the
// POSIX file host: flock, shared to read and exclusive to write.
#include <cerrno>
#include <sys/file.h>

#include "platform/machine/file_host.h"
#include "platform/posix/posix.h"

namespace file_host {

int open(const char* name, bool writer, Handle* h, bool* readable, FileId* id) {
  return posix_files::open_existing(name, writer, h, readable, id);
}

int lock(Handle h, bool exclusive) {
  for (;;) {
    if (::flock(static_cast<int>(h), (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) return 0;
    if (errno == EWOULDBLOCK) return BUSY;
    if (errno != EINTR) return 0;  // a file system without locks is used without
  }
}

int close(Handle h, bool) { return posix_files::close_fd(h); }

}  // namespace file_host
