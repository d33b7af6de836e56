// In-process costs of showing the page in the desktop window, without a
// display: the page scaled into 32-bit pixels as the window's framebuffer
// takes them, whole or only what a crossing changed (the window's own path
// from the screen primitives' reports to the drawn parts), and for comparison the
// same picture through SDL's software renderer (palette conversion into a
// streaming texture, upload, the sharp enlargement into a target texture,
// the smooth scaling to the window) drawing into a surface.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/crossing.h"
#include "mouse/mouse.h"
#include "platform/machine/layout.h"
#include "platform/machine/palette.h"
#include "platform/machine/scaler.h"
#include "platform/machine/screen.h"
#include "platform/platform.h"
#include "platform/script/script.h"
#include "shell/torix.h"
#include "video/video.h"

namespace {

const uint32_t* const PALETTE = PF_EGA_ARGB.data();

// The 3 x 3 x 3 cube drawn on the page, as the game shows it after start.
void draw_cube() {
  script_reset();
  LAENGE = HOEHE = TIEFE = 3;
  CALC();
}

// Window sizes: the default window on a small screen, fullscreen at
// 1920 x 1080 (a 1440 x 1080 picture) and at 3840 x 2160.
void sizes(benchmark::internal::Benchmark* b) {
  b->Args({640, 480})->Args({1920, 1080})->Args({3840, 2160});
}

void BM_PresentWholePage(benchmark::State& state) {
  draw_cube();
  machine::Rect pic =
      view::fit_4_3(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  view::Scaler s;
  view::scaler_setup(s, pic.w, pic.h);
  std::vector<uint32_t> out(static_cast<size_t>(pic.w) * pic.h);
  for (auto _ : state) {
    view::scaler_draw(s, pf_page(), PALETTE, 0, pic.w, 0, pic.h,
                     reinterpret_cast<uint8_t*>(out.data()), pic.w * 4);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * pic.w * pic.h);
}
BENCHMARK(BM_PresentWholePage)->Apply(sizes)->Unit(benchmark::kMicrosecond);

// One crossing on the front face of 3 x 3 x 3, back and forth, presented as
// the window presents it: the parts the screen primitives reported, less
// the tiles drawn over with the same pixels (the machine's screen), scaled
// and drawn (what the window then sends to the display is these rectangles).
void BM_PresentCrossing(benchmark::State& state) {
  draw_cube();
  machine::Rect pic =
      view::fit_4_3(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  view::Scaler s;
  view::scaler_setup(s, pic.w, pic.h);
  std::vector<uint32_t> out(static_cast<size_t>(pic.w) * pic.h);
  Crossing c;
  c.start();
  machine::Rect rects[screen::MAX_RECTS];
  screen::take_changes(rects);
  int64_t pixels = 0, parts = 0;
  for (auto _ : state) {
    c.step();
    if (!screen::changed()) continue;
    int n = screen::take_changes(rects);
    if (n < 0) {
      n = 1;
      rects[0] = machine::Rect{0, 0, PF_WIDTH, PF_HEIGHT};
    }
    for (int k = 0; k < n; ++k) {
      machine::Rect o = view::scaler_cover(s, rects[k].x, rects[k].x + rects[k].w, rects[k].y,
                                        rects[k].y + rects[k].h);
      view::scaler_draw(s, pf_page(), PALETTE, o.x, o.x + o.w, o.y, o.y + o.h,
                        reinterpret_cast<uint8_t*>(out.data()), pic.w * 4);
      pixels += static_cast<int64_t>(o.w) * o.h;
    }
    parts += n;
    benchmark::ClobberMemory();
  }
  state.counters["px"] = benchmark::Counter(static_cast<double>(pixels),
                                            benchmark::Counter::kAvgIterations);
  state.counters["parts"] = benchmark::Counter(static_cast<double>(parts),
                                               benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PresentCrossing)->Apply(sizes)->Unit(benchmark::kMicrosecond);

// The renderer way, with SDL's software renderer on a surface of the
// window's size.
void BM_PresentSoftwareRenderer(benchmark::State& state) {
  draw_cube();
  int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* ren = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  if (!ren) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_Texture* page = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STREAMING, PF_WIDTH, PF_HEIGHT);
  machine::Rect r = view::fit_4_3(w, h);
  int fx = view::prescale_factor(r.w, PF_WIDTH, 0), fy = view::prescale_factor(r.h, PF_HEIGHT, 0);
  SDL_Texture* big = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       PF_WIDTH * fx, PF_HEIGHT * fy);
  SDL_SetTextureScaleMode(page, SDL_ScaleModeNearest);
  SDL_SetTextureScaleMode(big, SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(page, SDL_BLENDMODE_NONE);
  SDL_SetTextureBlendMode(big, SDL_BLENDMODE_NONE);
  SDL_Rect dst{r.x, r.y, r.w, r.h};
  for (auto _ : state) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(page, nullptr, &pixels, &pitch) == 0) {
      for (int y = 0; y < PF_HEIGHT; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
        const uint8_t* src = pf_page() + y * PF_WIDTH;
        for (int x = 0; x < PF_WIDTH; ++x) row[x] = PALETTE[src[x] & 15];
      }
      SDL_UnlockTexture(page);
    }
    SDL_SetRenderTarget(ren, big);
    SDL_RenderCopy(ren, page, nullptr, nullptr);
    SDL_SetRenderTarget(ren, nullptr);
    SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
    SDL_RenderClear(ren);
    SDL_RenderCopy(ren, big, nullptr, &dst);
    SDL_RenderPresent(ren);
    benchmark::ClobberMemory();
  }
  SDL_DestroyTexture(big);
  SDL_DestroyTexture(page);
  SDL_DestroyRenderer(ren);
  SDL_FreeSurface(target);
}
BENCHMARK(BM_PresentSoftwareRenderer)->Apply(sizes)->Unit(benchmark::kMicrosecond);

}  // namespace
