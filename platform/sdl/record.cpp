// TORIX_RECORD=FILE: the session written to FILE as a torix-headless script
// by the backends' shared recorder (platform/record), with torix.sav as it
// was at the start in FILE.sav.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/record/recorder.h"
#include "platform/sdl/sdl.h"

namespace {

// file as a path from the root: a relative one is in the working directory.
std::string absolute(const char* file) {
  if (file[0] == '/') return file;
  char* here = getcwd(nullptr, 0);
  std::string path = here ? std::string(here) + "/" + file : file;
  std::free(here);
  return path;
}

}  // namespace

namespace sdl {

void record_start() {
  const char* file = std::getenv("TORIX_RECORD");
  if (!file || !*file) return;
  if (!record::start(file, "# A TORIX session, recorded with TORIX_RECORD.")) return;
  const std::string path = absolute(file);
  std::fprintf(stderr, "torix: recording this session to %s (and its cube file to %s.sav)\n",
               path.c_str(), path.c_str());
}

}  // namespace sdl
