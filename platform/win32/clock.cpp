// The clock: the local time in seconds, counted from 1970 as the POSIX
// backends count it, but on the wall clock the player sees.
#include "platform/platform.h"
#include "platform/win32/win32.h"

int32_t pf_time() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  FILETIME ft;
  if (!SystemTimeToFileTime(&now, &ft)) return 0;
  ULARGE_INTEGER t;
  t.LowPart = ft.dwLowDateTime;
  t.HighPart = ft.dwHighDateTime;
  const uint64_t FROM_1601_TO_1970 = 116444736000000000ull;  // in 100 ns
  return static_cast<int32_t>((t.QuadPart - FROM_1601_TO_1970) / 10000000ull);
}
