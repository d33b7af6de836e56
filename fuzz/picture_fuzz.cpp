// The picture file as SHOWPCY reads it: the input is the whole file. The
// screen it leaves must be what the run records of the file's first 10,088
// bytes paint, decoded here one pixel at a time: no pixel past the screen's
// last, nothing read past the bytes the file holds, black where no run came.
#include <cstring>

#include "ega640/ega640.h"
#include "fuzz/harness.h"
#include "platform/platform.h"
#include "video/video.h"

namespace {

Bytes paint(const uint8_t* data, size_t size) {
  Bytes screen(PF_WIDTH * PF_HEIGHT, 0);
  const size_t n = size < PCY_SIZE ? size : PCY_SIZE;
  size_t pos = 0;
  for (size_t i = 0; i < n && pos < screen.size();) {
    const uint8_t b = data[i];
    size_t len = (b & 7u) + 1;
    if (b & 0x80) {
      if (i + 1 >= n) break;  // a two-byte record cannot start on the last byte
      len = (b & 7u) * 256u + data[i + 1] + 1;
      i += 2;
    } else {
      i += 1;
    }
    for (size_t k = 0; k < len && pos < screen.size(); ++k) screen[pos++] = (b >> 3) & 0x0F;
  }
  return screen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_enter_workdir();
  fuzz_fresh_game();
  fuzz_write_file("torix.pcy", data, size);
  SHOWPCY();
  const Bytes want = paint(data, size);
  FUZZ_CHECK(std::memcmp(pf_page(), want.data(), want.size()) == 0);
  return 0;
}
