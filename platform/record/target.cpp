#include "platform/record/target.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* kind_of(mode_t m) {
  if (S_ISDIR(m)) return "a folder";
  if (S_ISFIFO(m)) return "a named pipe";
  if (S_ISCHR(m) || S_ISBLK(m)) return "a device";
  if (S_ISSOCK(m)) return "a socket";
  return "no regular file";
}

bool not_regular(const struct stat& st, std::string& why) {
  if (S_ISREG(st.st_mode)) return false;
  why = std::string("it is ") + kind_of(st.st_mode) + ", not a regular file";
  return true;
}

// The file in keep that st is, or nullptr.
const std::string* same_as(const struct stat& st, const std::vector<std::string>& keep) {
  for (const std::string& k : keep) {
    struct stat ks;
    if (::stat(k.c_str(), &ks) == 0 && ks.st_dev == st.st_dev && ks.st_ino == st.st_ino) return &k;
  }
  return nullptr;
}

}  // namespace

namespace record {

bool open_target(Target& t, const std::vector<std::string>& keep, std::string& why) {
  t.fd = -1;
  t.made = false;
  struct stat st;
  if (::stat(t.path.c_str(), &st) == 0 && not_regular(st, why)) return false;
  t.fd = ::open(t.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
  if (t.fd >= 0) {
    t.made = true;
  } else if (errno == EEXIST) {
    // O_NONBLOCK: should a pipe have taken the regular file's place since,
    // the open does not wait for a reader.
    t.fd = ::open(t.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  }
  if (t.fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  if (::fstat(t.fd, &st) != 0) {
    why = std::strerror(errno);
  } else if (!not_regular(st, why)) {
    const std::string* k = same_as(st, keep);
    if (!k) {
      ::fcntl(t.fd, F_SETFL, ::fcntl(t.fd, F_GETFL) & ~O_NONBLOCK);
      return true;
    }
    why = "it is the game's own " + *k;
  }
  drop_target(t);
  return false;
}

void drop_target(Target& t) {
  if (t.fd >= 0) ::close(t.fd);
  if (t.made) ::unlink(t.path.c_str());
  t.fd = -1;
  t.made = false;
}

}  // namespace record
