// A replay's output file, written whole into a fresh file and renamed over
// its name: whatever the name is by then is replaced, never written through,
// and a failed write leaves it as it was.
#include <cerrno>
#include <cstdio>
#include <stdlib.h>
#include <string>
#include <unistd.h>

#include "platform/script/internal.h"

bool scr::write_fresh(const char* name, bool (*write)(const char*)) {
  // The fresh file lives in a folder of our own (mode 0700) until the
  // rename, so nobody else can put a link in its place meanwhile.
  char dir[] = ".torix-replay-XXXXXX";
  if (!mkdtemp(dir)) return false;
  const std::string fresh = std::string(dir) + "/" + name;
  bool ok = write(fresh.c_str()) && std::rename(fresh.c_str(), name) == 0;
  int err = errno;
  if (!ok) unlink(fresh.c_str());
  rmdir(dir);
  errno = err;
  return ok;
}
