// DOS-like file handles over POSIX descriptors. Opens are read-only or
// write-only, never create or truncate, and only regular files qualify.
// A device error reaches the registered disk-error callback with its DOS
// code, and the operation then returns its failure result.
//
// Two games in one folder never see each other's half-written file: every
// open takes an advisory lock (flock), shared for reading and exclusive for
// writing, held until the close.
//
// A write handle keeps what its writes replaced: when a write falls short
// or fails, or the flush or the close of the handle fails, the file is put
// back byte for byte and length for length as it was at the open (the
// bytes only where the file may be read too). A write past the end reserves
// its room first (posix_fallocate), so that a full disk refuses it before
// any byte is written.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/platform.h"
#include "platform/posix/posix.h"

int (*pf_posix_fault)(int op, const char* name, uint16_t n, uint16_t* reach) = nullptr;
void (*pf_posix_read_hook)(const char* name, const void* buf, int got, int asked) = nullptr;

namespace {

pf_disk_error_fn handler = nullptr;

// The bytes a write replaced, at their offset.
struct Replaced {
  off_t at;
  std::vector<char> bytes;
};

enum { MAX_FILES = 16, NAME_LEN = 64 };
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
Slot files[MAX_FILES];

// Another game's lock is held for one short file operation; one held for
// longer than this belongs to something else, and the open gives up.
enum { LOCK_WAIT_MS = 10000 };

Slot* slot_of(int16_t h) {
  for (Slot& s : files)
    if (s.fd >= 0 && s.fd == h) return &s;
  return nullptr;
}

// Reports err for op as the device would and gives the failure result.
int fail(int op, int err) {
  int code = pf_posix_dos_code(op, err);
  if (code >= 0 && handler) handler(static_cast<uint16_t>(code), 0, 0, 0);
  return -1;
}

int injected(int op, const char* name, uint16_t n = 0, uint16_t* reach = nullptr) {
  uint16_t none = 0;
  return pf_posix_fault ? pf_posix_fault(op, name, n, reach ? reach : &none) : 0;
}

// False when another holder keeps the lock past LOCK_WAIT_MS. A file system
// without locks is used without them.
bool lock(int fd, bool exclusive) {
  const int how = (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
  for (int waited = 0;; waited += 2) {
    if (::flock(fd, how) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return true;
    if (waited >= LOCK_WAIT_MS) return false;
    struct timespec pause = {0, 2000000};
    nanosleep(&pause, nullptr);
  }
}

bool write_all(int fd, const char* p, size_t n, off_t at) {
  while (n > 0) {
    ssize_t w = ::pwrite(fd, p, n, at);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
    at += w;
  }
  return true;
}

// Puts back on fd what the handle's writes replaced, newest first, and the
// length the file had at the open.
void put_back(int fd, Slot& s) {
  int saved = errno;
  for (size_t i = s.replaced.size(); i-- > 0;)
    write_all(fd, s.replaced[i].bytes.data(), s.replaced[i].bytes.size(), s.replaced[i].at);
  struct stat st;
  if (::fstat(fd, &st) == 0 && st.st_size > s.size_at_open) {
    while (::ftruncate(fd, s.size_at_open) != 0 && errno == EINTR) {}
  }
  ::fsync(fd);
  s.replaced.clear();
  errno = saved;
}

// The same after the descriptor has gone: through a new one on the same
// file, if the name still leads to it.
void put_back_closed(Slot& s) {
  int fd = ::open(s.name, O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return;
  struct stat st;
  if (::fstat(fd, &st) == 0 && st.st_dev == s.dev && st.st_ino == s.ino && lock(fd, true))
    put_back(fd, s);
  ::close(fd);
}

// Keeps the bytes that n bytes written at the current offset will replace,
// and reserves the room of a write past the end. Returns 0, or the errno
// that refuses the write before any byte of it is written.
int prepare_write(Slot& s, size_t n) {
  off_t at = ::lseek(s.fd, 0, SEEK_CUR);
  struct stat st;
  if (at < 0 || ::fstat(s.fd, &st) != 0) return errno;
  Replaced r{at, {}};
  if (s.readable && at < st.st_size) {
    r.bytes.resize(static_cast<size_t>(std::min<off_t>(st.st_size - at, static_cast<off_t>(n))));
    size_t got = 0;
    while (got < r.bytes.size()) {
      ssize_t k = ::pread(s.fd, r.bytes.data() + got, r.bytes.size() - got, at + static_cast<off_t>(got));
      if (k < 0 && errno == EINTR) continue;
      if (k < 0) return errno;
      if (k == 0) break;
      got += static_cast<size_t>(k);
    }
    r.bytes.resize(got);
  }
  if (at + static_cast<off_t>(n) > st.st_size) {
    int err = ::posix_fallocate(s.fd, st.st_size, at + static_cast<off_t>(n) - st.st_size);
    if (err != 0 && err != EOPNOTSUPP && err != EINVAL) {
      struct stat now;
      if (::fstat(s.fd, &now) == 0 && now.st_size > st.st_size) {
        while (::ftruncate(s.fd, st.st_size) != 0 && errno == EINTR) {}
      }
      return err;
    }
  }
  s.replaced.push_back(std::move(r));
  return 0;
}

}  // namespace

int pf_posix_dos_code(int op, int err) {
  switch (err) {
    case EROFS: return PF_ERR_WRITE_PROTECT;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return PF_ERR_NOT_READY;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return PF_ERR_WRITE_FAULT;
    case EIO: return PF_ERR_GENERAL;
    default: break;
  }
  // A file that is not there, not allowed, not a file, or held by another
  // program is no device error.
  if (op == PF_OP_OPEN) return -1;
  return PF_ERR_GENERAL;
}

void pf_set_disk_error_handler(pf_disk_error_fn fn) { handler = fn; }

int16_t pf_open(const char* name, int16_t access) {
  Slot* free_slot = nullptr;
  for (Slot& s : files)
    if (s.fd < 0) { free_slot = &s; break; }
  if (!free_slot || std::strlen(name) >= NAME_LEN) return -1;
  if (int err = injected(PF_OP_OPEN, name)) return static_cast<int16_t>(fail(PF_OP_OPEN, err));
  // O_NONBLOCK: a named pipe or a device must not hold the open up; only
  // regular files pass the test below, and they never block anyway. A file
  // for writing is opened for reading too where it is a regular file that
  // may be read, so that its old bytes can be kept.
  const bool writer = access == PF_WRITE_ONLY;
  const int common = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  int fd = -1;
  bool readable = !writer;
  struct stat st;
  if (writer && ::stat(name, &st) == 0 && S_ISREG(st.st_mode)) {
    fd = ::open(name, O_RDWR | common);
    readable = fd >= 0;
  }
  if (fd < 0) fd = ::open(name, (writer ? O_WRONLY : O_RDONLY) | common);
  if (fd < 0) return static_cast<int16_t>(fail(PF_OP_OPEN, errno));
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fd > INT16_MAX || !lock(fd, writer)) {
    ::close(fd);
    return -1;
  }
  Slot& s = *free_slot;
  s.fd = fd;
  std::strcpy(s.name, name);
  s.writer = writer;
  s.readable = readable;
  s.dev = st.st_dev;
  s.ino = st.st_ino;
  s.size_at_open = st.st_size;
  s.replaced.clear();
  return static_cast<int16_t>(fd);
}

int16_t pf_read(int16_t h, void* buf, uint16_t n) {
  Slot* s = slot_of(h);
  if (!s) return -1;
  if (int err = injected(PF_OP_READ, s->name)) return static_cast<int16_t>(fail(PF_OP_READ, err));
  size_t got = 0;
  while (got < n) {
    ssize_t r = ::read(s->fd, static_cast<char*>(buf) + got, n - got);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return static_cast<int16_t>(fail(PF_OP_READ, errno));
    if (r == 0) break;  // end of the file: fewer bytes, no error
    got += static_cast<size_t>(r);
  }
  if (pf_posix_read_hook) pf_posix_read_hook(s->name, buf, static_cast<int>(got), n);
  return static_cast<int16_t>(got);
}

// All or nothing: a write that cannot take every byte leaves the file as
// it was at the open and fails.
int16_t pf_write(int16_t h, const void* buf, uint16_t n) {
  Slot* s = slot_of(h);
  if (!s) return -1;
  uint16_t reach = 0;
  int err = injected(PF_OP_WRITE, s->name, n, &reach);
  size_t limit = err ? std::min(reach, n) : n;
  if (err && limit == 0) return static_cast<int16_t>(fail(PF_OP_WRITE, err));
  if (s->writer) {
    if (int refused = prepare_write(*s, n)) return static_cast<int16_t>(fail(PF_OP_WRITE, refused));
  }
  size_t done = 0;
  int write_err = 0;
  while (done < limit) {
    ssize_t w = ::write(s->fd, static_cast<const char*>(buf) + done, limit - done);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) {
      write_err = errno;
      break;
    }
    if (w == 0) break;
    done += static_cast<size_t>(w);
  }
  if (done < n || err) {
    if (!write_err) write_err = err ? err : ENOSPC;
    put_back(s->fd, *s);
    return static_cast<int16_t>(fail(PF_OP_WRITE, write_err));
  }
  return static_cast<int16_t>(done);
}

int32_t pf_seek(int16_t h, int32_t offset) {
  Slot* s = slot_of(h);
  if (!s) return -1;
  if (int err = injected(PF_OP_SEEK, s->name)) return fail(PF_OP_SEEK, err);
  off_t r = ::lseek(s->fd, offset, SEEK_SET);
  if (r < 0) return fail(PF_OP_SEEK, errno);
  return static_cast<int32_t>(r);
}

int16_t pf_flush(int16_t h) {
  Slot* s = slot_of(h);
  if (!s) return -1;
  int err = injected(PF_OP_WRITE, s->name);
  if (!err && ::fsync(s->fd) != 0 && errno != EINVAL) err = errno;
  if (err) {
    put_back(s->fd, *s);
    return static_cast<int16_t>(fail(PF_OP_WRITE, err));
  }
  return 0;
}

int16_t pf_close(int16_t h) {
  Slot* s = slot_of(h);
  if (!s) return -1;
  int err = injected(PF_OP_CLOSE, s->name);
  int r = ::close(s->fd);
  if (r != 0 && !err) err = errno;
  s->fd = -1;
  if (err && !s->replaced.empty()) put_back_closed(*s);
  s->name[0] = 0;
  s->replaced.clear();
  if (err) return static_cast<int16_t>(fail(PF_OP_CLOSE, err));
  return 0;
}
