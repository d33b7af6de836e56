// The file host over POSIX descriptors (machine/file_host.h): what the
// desktop, the headless game and the browser's files in memory share. The
// open, the lock and the close are the desktop's in file_open.cpp and the
// browser's own in web/files.cpp, over open_existing and close_fd here.
#include "platform/machine/file_host.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/platform.h"
#include "platform/posix/posix.h"

namespace posix_files {

int open_existing(const char* name, bool writer, file_host::Handle* h, bool* readable, file_host::FileId* id) {
  // O_NONBLOCK: a named pipe or a device must not hold the open up; only
  // regular files pass the test below, and they never block anyway. A file
  // for writing is opened for reading too where it is a regular file that
  // may be read, so that its old bytes can be kept.
  const int common = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  int fd = -1;
  *readable = !writer;
  struct stat st;
  if (writer && ::stat(name, &st) == 0 && S_ISREG(st.st_mode)) {
    fd = ::open(name, O_RDWR | common);
    *readable = fd >= 0;
  }
  if (fd < 0) fd = ::open(name, (writer ? O_WRONLY : O_RDONLY) | common);
  if (fd < 0) return errno;
  int err = ::fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : file_host::NOT_A_FILE;
  if (err) {
    ::close(fd);
    return err;
  }
  *h = fd;
  *id = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
  return 0;
}

int close_fd(file_host::Handle h) { return ::close(static_cast<int>(h)) == 0 ? 0 : errno; }

}  // namespace posix_files

namespace file_host {

namespace {
int fd(Handle h) { return static_cast<int>(h); }
}  // namespace

int read(Handle h, int64_t at, void* buf, size_t n, size_t* got) {
  *got = 0;
  while (*got < n) {
    ssize_t r = ::pread(fd(h), static_cast<char*>(buf) + *got, n - *got, static_cast<off_t>(at + *got));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return errno;
    if (r == 0) break;
    *got += static_cast<size_t>(r);
  }
  return 0;
}

int write_at(Handle h, int64_t at, const void* buf, size_t n, size_t* done) {
  *done = 0;
  while (*done < n) {
    ssize_t w = ::pwrite(fd(h), static_cast<const char*>(buf) + *done, n - *done, static_cast<off_t>(at + *done));
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) return errno;
    if (w == 0) break;
    *done += static_cast<size_t>(w);
  }
  return 0;
}

int size(Handle h, int64_t* n) {
  struct stat st;
  if (::fstat(fd(h), &st) != 0) return errno;
  *n = st.st_size;
  return 0;
}

// posix_fallocate makes the file as long as the room it takes. A file
// system that cannot reserve room is written without.
int reserve(Handle h, int64_t length) {
  int64_t now = 0;
  if (int err = size(h, &now)) return err;
  if (length <= now) return 0;
  int err = ::posix_fallocate(fd(h), static_cast<off_t>(now), static_cast<off_t>(length - now));
  return err == EOPNOTSUPP || err == EINVAL ? 0 : err;
}

int set_length(Handle h, int64_t length) {
  while (::ftruncate(fd(h), static_cast<off_t>(length)) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

// A file system that cannot sync (EINVAL) has nothing to sync.
int sync(Handle h) { return ::fsync(fd(h)) == 0 || errno == EINVAL ? 0 : errno; }

int disk_full() { return ENOSPC; }

int dos_code(int err) {
  switch (err) {
    case EROFS: return PF_ERR_WRITE_PROTECT;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return PF_ERR_NOT_READY;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return PF_ERR_WRITE_FAULT;
    case EIO: return PF_ERR_GENERAL;
    default: return -1;
  }
}

std::string words(int err) { return std::strerror(err); }

}  // namespace file_host
