// In-process costs of what the player waits for: one crossing, the whole
// cube, a scramble, the largest strip copy.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "bench/crossing.h"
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
// picking, the frames, the move with its redraw, the counter and journal,
// the solved test.
void BM_Crossing5x5x5(benchmark::State& state) {
  setup(5, 5, 5);
  Crossing c;
  c.start();
  for (auto _ : state) c.step();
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
