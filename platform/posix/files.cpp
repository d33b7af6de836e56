// DOS-like file handles over POSIX descriptors. Opens are read-only or
// write-only, never create or truncate, and only regular files qualify.
// A device error reaches the registered disk-error callback with its DOS
// code, and the operation then returns its failure result.
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/platform.h"
#include "platform/posix/posix.h"

int (*pf_posix_fault)(int op, const char* name) = nullptr;
void (*pf_posix_read_hook)(const char* name, const void* buf, int got, int asked) = nullptr;

namespace {

pf_disk_error_fn handler = nullptr;

enum { MAX_FILES = 16, NAME_LEN = 64 };
struct Slot {
  int fd = -1;
  char name[NAME_LEN] = {};
};
Slot files[MAX_FILES];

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

int injected(int op, const char* name) {
  return pf_posix_fault ? pf_posix_fault(op, name) : 0;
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
  // A file that is not there, not allowed, or not a file is no device error.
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
  // regular files pass the test below, and they never block anyway.
  int flags = (access == PF_WRITE_ONLY ? O_WRONLY : O_RDONLY) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  int fd = ::open(name, flags);
  if (fd < 0) return static_cast<int16_t>(fail(PF_OP_OPEN, errno));
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fd > INT16_MAX) {
    ::close(fd);
    return -1;
  }
  free_slot->fd = fd;
  std::strcpy(free_slot->name, name);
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

int16_t pf_write(int16_t h, const void* buf, uint16_t n) {
  Slot* s = slot_of(h);
  if (!s) return -1;
  size_t limit = n;
  int err = injected(PF_OP_WRITE, s->name);
  if (err == ENOSPC) limit = n / 2;  // a full disk takes part of the write
  else if (err) return static_cast<int16_t>(fail(PF_OP_WRITE, err));
  size_t done = 0;
  while (done < limit) {
    ssize_t w = ::write(s->fd, static_cast<const char*>(buf) + done, limit - done);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) return static_cast<int16_t>(fail(PF_OP_WRITE, errno));
    if (w == 0) break;
    done += static_cast<size_t>(w);
  }
  // Fewer bytes than asked is a failed write, never a silent success.
  if (done < n) return static_cast<int16_t>(fail(PF_OP_WRITE, err ? err : ENOSPC));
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
  if (int err = injected(PF_OP_WRITE, s->name)) return static_cast<int16_t>(fail(PF_OP_WRITE, err));
  if (::fsync(s->fd) != 0 && errno != EINVAL) return static_cast<int16_t>(fail(PF_OP_WRITE, errno));
  return 0;
}

int16_t pf_close(int16_t h) {
  Slot* s = slot_of(h);
  if (!s) return -1;
  int err = injected(PF_OP_CLOSE, s->name);
  int r = ::close(s->fd);
  if (r != 0 && !err) err = errno;
  s->fd = -1;
  s->name[0] = 0;
  if (err) return static_cast<int16_t>(fail(PF_OP_CLOSE, err));
  return 0;
}
