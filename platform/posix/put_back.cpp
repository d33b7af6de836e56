// What lets a write handle leave its file as it was at the open: the bytes
// each write replaces, kept before it is made, and the room of a write past
// the end reserved first (posix_fallocate), so that a full disk refuses it
// before any byte is written. And the lock every open takes.
#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/handles.h"
#include "platform/posix/posix.h"

namespace posix_files {

bool lock(int fd, bool exclusive) {
  const int how = (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
  for (int waited = 0;; waited += 2) {
    if (::flock(fd, how) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return true;
    if (waited >= LOCK_WAIT_MS) return false;
    if (pf_posix_block_hook) pf_posix_block_hook(true);
    struct timespec pause = {0, 2000000};
    nanosleep(&pause, nullptr);
  }
}

namespace {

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

}  // namespace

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

void put_back_closed(Slot& s) {
  int fd = ::open(s.name, O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return;
  struct stat st;
  if (::fstat(fd, &st) == 0 && st.st_dev == s.dev && st.st_ino == s.ino && lock(fd, true))
    put_back(fd, s);
  ::close(fd);
}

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

}  // namespace posix_files
