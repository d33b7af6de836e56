// The settings header as MAIN reads it at start: the input is the whole cube
// file. The header read, then the layout and the first drawing of the cube
// for the dimensions it gave, a ring of each axis turned and taken back, a
// pick in each view and the counter shown.
#include <cstring>

#include "fuzz/harness.h"
#include "menu/menu.h"
#include "mouse/mouse.h"
#include "shell/torix.h"
#include "video/video.h"

namespace {

int16_t field(const uint8_t* data, size_t at) {
  return static_cast<int16_t>(data[at] | (data[at + 1] << 8));
}

// A field the file holds whole and within its range is taken as it is; any
// other value is brought into range.
void check_field(const uint8_t* data, size_t size, size_t at, int16_t got, int16_t lo,
                 int16_t hi) {
  FUZZ_CHECK(got >= lo && got <= hi);
  if (size >= at + 2) {
    int16_t v = field(data, at);
    if (v >= lo && v <= hi) FUZZ_CHECK(got == v);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_enter_workdir();
  fuzz_fresh_game();
  fuzz_any_font();
  fuzz_write_file("torix.sav", data, size);

  FUZZ_CHECK(header_read() == 1);
  check_field(data, size, 0, LAENGE, 2, 5);
  check_field(data, size, 2, HOEHE, 1, 5);
  check_field(data, size, 4, TIEFE, 1, 5);
  check_field(data, size, 6, G_NR, 10, 200);
  int index = (LAENGE - 2) * 25 + (HOEHE - 1) * 5 + (TIEFE - 1);
  FUZZ_CHECK(POSITION() == 8 + 210 * index);

  CALC();
  for (int i = 0; i < 10; i += 2) FUZZ_CHECK(KS[i] >= 0 && KS[i] < 640);
  for (int i = 1; i < 8; i += 2) FUZZ_CHECK(KS[i] >= 0 && KS[i] < 350);
  FUZZ_CHECK(KS[9] >= 0 && KS[9] < 350);

  // The outermost slice of each axis, both ways, and back again.
  uint8_t before[150];
  std::memcpy(before, G_CU, sizeof before);
  const int16_t last[3] = {static_cast<int16_t>(TIEFE - 1), static_cast<int16_t>(LAENGE - 1),
                           static_cast<int16_t>(HOEHE - 1)};
  MAUSOFF();
  for (int16_t achse = 0; achse < 3; ++achse)
    for (int16_t wie = 0; wie < 2; ++wie) DIR_FORW(achse, wie, last[achse]);
  MAUSON();
  for (int i = 0; i < 6; ++i) DIR_BACK();
  FUZZ_CHECK(std::memcmp(before, G_CU, sizeof before) == 0);
  FUZZ_CHECK(PTR_L == 0 && COUNT == 0);

  // A press in the middle of each view finds a square of that view.
  for (int view = 0; view < 2; ++view) {
    G_MX = static_cast<int16_t>((KS[4 * view] + KS[4 * view + 2]) / 2);
    G_MY = static_cast<int16_t>((KS[4 * view + 1] + KS[4 * view + 3]) / 2);
    RW2.f = -1;
    if (WHERE_IS() == 2) {
      FUZZ_CHECK(fuzz_on_cuboid(RW2.f, RW2.x, RW2.y));
      FUZZ_CHECK((RW2.f >= 3) == (view == 1));
      ENLIGHT(RW2.f, RW2.x, RW2.y, 15);
      ENLIGHT(RW2.f, RW2.x, RW2.y, 0);
    }
  }
  MAUSOFF();
  DRAWCUBE();
  MAUSON();
  DIS_COUNT();
  return 0;
}
