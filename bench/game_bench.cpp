// In-process costs of what the player waits for: one crossing, the whole
// cube, a scramble, the largest strip copy.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "ega640/ega640.h"
#include "menu/menu.h"
#include "mouse/mouse.h"
#include "platform/script/script.h"
#include "shell/torix.h"
#include "video/video.h"

namespace {

void setup(int l, int h, int t) {
  static uint8_t* font = nullptr;
  if (!font) {
    font = static_cast<uint8_t*>(std::calloc(FONT_SIZE + 1, 1));
    if (std::FILE* f = std::fopen(TORIX_DATA_DIR "/torix.fnt", "rb")) {
      if (std::fread(font, 1, FONT_SIZE, f) != FONT_SIZE) std::fprintf(stderr, "short font\n");
      std::fclose(f);
    }
  }
  script_reset();
  FONT_PTR = font;
  LAENGE = static_cast<int16_t>(l);
  HOEHE = static_cast<int16_t>(h);
  TIEFE = static_cast<int16_t>(t);
  G_NR = 200;
  CALC();
}

// The pointer crosses from face 0 (1, 2) into (2, 2) and back on 5 x 5 x 5:
// picking, the frames, the move with its redraw, the counter and journal.
void BM_Crossing5x5x5(benchmark::State& state) {
  setup(5, 5, 5);
  const int16_t y = static_cast<int16_t>((KO[8] + KO[9]) / 2);
  const int16_t xs[2] = {static_cast<int16_t>((KO[1] + KO[2]) / 2), static_cast<int16_t>((KO[2] + KO[3]) / 2)};
  RW2.f = -1;
  G_MX = xs[0];
  G_MY = y;
  WHERE_IS();
  RW1 = RW2;
  int i = 1;
  for (auto _ : state) {
    G_MX = xs[i];
    G_MY = y;
    i ^= 1;
    if (WHERE_IS() == 2) {
      ENLIGHT(RW1.f, RW1.x, RW1.y, 0);
      ENLIGHT(RW2.f, RW2.x, RW2.y, 15);
      SCHIEBE();
      benchmark::DoNotOptimize(CONGR());
      RW1 = RW2;
    }
  }
}
BENCHMARK(BM_Crossing5x5x5);

void BM_Drawcube5x5x5(benchmark::State& state) {
  setup(5, 5, 5);
  for (auto _ : state) {
    DRAWCUBE();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Drawcube5x5x5);

void BM_Scramble200(benchmark::State& state) {
  setup(5, 5, 5);
  for (auto _ : state) {
    COUNT = 0;
    MROTATE();
  }
}
BENCHMARK(BM_Scramble200)->Unit(benchmark::kMicrosecond);

// The help window's strip, text rows 3..23: saved and restored.
void BM_LargestPcopy(benchmark::State& state) {
  setup(3, 3, 3);
  for (auto _ : state) {
    PCOPY(3, 23, 1);
    PCOPY(3, 23, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_LargestPcopy);

}  // namespace
