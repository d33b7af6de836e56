// DOS-like file handles over POSIX descriptors. Opens are read-only or
// write-only, never create or truncate, and only regular files qualify.
// A device error reaches the registered disk-error callback with its DOS
// code, and the operation then returns its failure result.
//
// Two games in one folder never see each other's half-written file: every
// open takes an advisory lock (flock), shared for reading and exclusive for
// writing, held until the close.
//
// A write handle keeps what its writes replaced (put_back.cpp): when a
// write falls short or fails, or the flush or the close of the handle
// fails, the file is put back byte for byte and length for length as it
// was at the open (the bytes only where the file may be read too).
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/platform.h"
#include "platform/posix/handles.h"
#include "platform/posix/posix.h"

int (*pf_posix_fault)(int op, const char* name, uint16_t n, uint16_t* reach) = nullptr;
void (*pf_posix_read_hook)(const char* name, const void* buf, int got, int asked) = nullptr;
void (*pf_posix_block_hook)(bool waiting) = nullptr;

namespace {

using namespace posix_files;

pf_disk_error_fn handler = nullptr;

enum { MAX_FILES = 16 };
Slot files[MAX_FILES];

Slot* slot_of(int16_t h) {
  for (Slot& s : files)
    if (s.fd >= 0 && s.fd == h) return &s;
  return nullptr;
}

PosixFailure failure;

// Keeps why an operation on the file name failed, reports err for op as the
// device would and gives the failure result. why: words for a reason that
// errno does not name well.
int fail(int op, int err, const char* name, bool writing, const std::string& why = "") {
  failure = {name, writing, err, why.empty() ? std::strerror(err) : why};
  int code = err ? pf_posix_dos_code(op, err) : -1;
  if (code >= 0 && handler) handler(static_cast<uint16_t>(code), 0, 0, 0);
  return -1;
}
int fail(int op, int err, const Slot& s) { return fail(op, err, s.name, s.writer); }

int injected(int op, const char* name, uint16_t n = 0, uint16_t* reach = nullptr) {
  if (pf_posix_block_hook) pf_posix_block_hook(false);
  uint16_t none = 0;
  return pf_posix_fault ? pf_posix_fault(op, name, n, reach ? reach : &none) : 0;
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

const PosixFailure& pf_posix_last_failure() { return failure; }
void pf_posix_forget_failure() { failure = {}; }

int16_t pf_open(const char* name, int16_t access) {
  Slot* free_slot = nullptr;
  for (Slot& s : files)
    if (s.fd < 0) { free_slot = &s; break; }
  const bool writer = access == PF_WRITE_ONLY;
  if (!free_slot) return static_cast<int16_t>(fail(PF_OP_OPEN, EMFILE, name, writer));
  if (std::strlen(name) >= NAME_LEN) return static_cast<int16_t>(fail(PF_OP_OPEN, ENAMETOOLONG, name, writer));
  if (int err = injected(PF_OP_OPEN, name)) return static_cast<int16_t>(fail(PF_OP_OPEN, err, name, writer));
  // O_NONBLOCK: a named pipe or a device must not hold the open up; only
  // regular files pass the test below, and they never block anyway. A file
  // for writing is opened for reading too where it is a regular file that
  // may be read, so that its old bytes can be kept.
  const int common = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  int fd = -1;
  bool readable = !writer;
  struct stat st;
  if (writer && ::stat(name, &st) == 0 && S_ISREG(st.st_mode)) {
    fd = ::open(name, O_RDWR | common);
    readable = fd >= 0;
  }
  if (fd < 0) fd = ::open(name, (writer ? O_WRONLY : O_RDONLY) | common);
  if (fd < 0) return static_cast<int16_t>(fail(PF_OP_OPEN, errno, name, writer));
  int refused = 0;
  std::string why;
  if (::fstat(fd, &st) != 0) {
    refused = errno;
  } else if (!S_ISREG(st.st_mode)) {
    why = "it is not a regular file";
  } else if (fd > INT16_MAX) {
    refused = EMFILE;
  } else if (!lock(fd, writer)) {
    refused = EWOULDBLOCK;
    why = "another program has kept it locked for " + std::to_string(LOCK_WAIT_MS / 1000) + " s";
  }
  if (refused || !why.empty()) {
    ::close(fd);
    return static_cast<int16_t>(fail(PF_OP_OPEN, refused, name, writer, why));
  }
  failure = {};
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
  if (int err = injected(PF_OP_READ, s->name)) return static_cast<int16_t>(fail(PF_OP_READ, err, *s));
  size_t got = 0;
  while (got < n) {
    ssize_t r = ::read(s->fd, static_cast<char*>(buf) + got, n - got);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return static_cast<int16_t>(fail(PF_OP_READ, errno, *s));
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
  // A write refused before any byte moves still undoes the handle's earlier
  // writes: the file is as it was at the open, whichever write failed.
  if (s->writer && (!err || limit > 0)) {
    if (int refused = prepare_write(*s, n)) err = refused, limit = 0;
  }
  if (err && limit == 0) {
    if (s->writer) put_back(s->fd, *s);
    return static_cast<int16_t>(fail(PF_OP_WRITE, err, *s));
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
    return static_cast<int16_t>(fail(PF_OP_WRITE, write_err, *s));
  }
  return static_cast<int16_t>(done);
}

int32_t pf_seek(int16_t h, int32_t offset) {
  Slot* s = slot_of(h);
  if (!s) return -1;
  if (int err = injected(PF_OP_SEEK, s->name)) return fail(PF_OP_SEEK, err, *s);
  off_t r = ::lseek(s->fd, offset, SEEK_SET);
  if (r < 0) return fail(PF_OP_SEEK, errno, *s);
  return static_cast<int32_t>(r);
}

int16_t pf_flush(int16_t h) {
  Slot* s = slot_of(h);
  if (!s) return -1;
  int err = injected(PF_OP_WRITE, s->name);
  if (!err && ::fsync(s->fd) != 0 && errno != EINVAL) err = errno;
  if (err) {
    put_back(s->fd, *s);
    return static_cast<int16_t>(fail(PF_OP_WRITE, err, *s));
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
  if (err) fail(PF_OP_CLOSE, err, *s);
  s->name[0] = 0;
  s->replaced.clear();
  return err ? -1 : 0;
}
