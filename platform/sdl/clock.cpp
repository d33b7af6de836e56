// The clock: the system's, in seconds, as the recording takes it down.
#include <ctime>

#include "platform/platform.h"
#include "platform/record/recorder.h"
#include "platform/sdl/sdl.h"

int32_t pf_time() {
  int32_t t = static_cast<int32_t>(std::time(nullptr));
  record::clock(t);
  return t;
}
