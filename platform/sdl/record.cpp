// TORIX_RECORD=FILE: the session written to FILE as a torix-headless script
// by the backends' shared recorder (platform/record), with torix.sav as it
// was at the start in FILE.sav.
#include <cstdlib>

#include "platform/record/recorder.h"
#include "platform/sdl/sdl.h"

namespace sdl {

void record_start() {
  const char* file = std::getenv("TORIX_RECORD");
  if (!file || !*file) return;
  record::start(file, "# A TORIX session, recorded with TORIX_RECORD.");
}

}  // namespace sdl
