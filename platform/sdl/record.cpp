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

void record_read_begins() { record::read_begins(); }

void record_read(int16_t b, int16_t x, int16_t y) { record::read(b, x, y); }

void record_placed() { record::placed(); }

void record_time(int32_t t) { record::clock(t); }

void record_close() { record::close_request(); }

void record_end() { record::end(); }

}  // namespace sdl
