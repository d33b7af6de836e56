// In-process costs of what the player waits for: one crossing and the whole
// cube at three sizes, a scramble, the largest strip copy.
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

// Cuboids from the smallest to the largest: 2 x 1 x 1, 3 x 3 x 3, 5 x 5 x 5.
void cuboids(benchmark::internal::Benchmark* b) {
  b->ArgNames({"l", "h", "t"})->Args({2, 1, 1})->Args({3, 3, 3})->Args({5, 5, 5});
}

void setup(const benchmark::State& state) {
  setup(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
        static_cast<int>(state.range(2)));
}

// The pointer crosses from face 0 (1, 2) into (2, 2) and back (the only
// row, 0, of 2 x 1 x 1): picking, the frames, the move with its redraw, the
// counter and journal, the solved test.
void BM_Crossing(benchmark::State& state) {
  setup(state);
  Crossing c;
  if (HOEHE < 3) c.row = 0;
  c.start();
  long turned = 0;
  for (auto _ : state) turned += c.step();
  if (turned != static_cast<long>(state.iterations())) state.SkipWithError("a crossing turned nothing");
}
BENCHMARK(BM_Crossing)->Apply(cuboids);

void BM_Drawcube(benchmark::State& state) {
  setup(state);
  for (auto _ : state) {
    DRAWCUBE();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Drawcube)->Apply(cuboids);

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
