// The screen in a desktop window. The visible page of colour indices is
// shown through the default EGA palette at 4:3 (each pixel 1.37 times as tall
// as wide), letterboxed in a resizable window. To stay sharp at any size the
// page is first enlarged by whole factors with nearest-neighbour sampling
// into a texture at least as large as the picture on screen, and only that
// texture is scaled, smoothly, down to the window.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/platform.h"
#include "platform/posix/posix.h"
#include "platform/sdl/sdl.h"

namespace {

constexpr double PAGE_W = PF_WIDTH, PAGE_H = PF_HEIGHT;

uint8_t visible[PF_WIDTH * PF_HEIGHT];
uint8_t hidden[PF_WIDTH * PF_HIDDEN_ROWS];
uint8_t shown[PF_WIDTH * PF_HEIGHT];  // the page as the window last showed it

// The default EGA palette, as ARGB.
const Uint32 PALETTE[16] = {
    0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA,
    0xFFAA5500, 0xFFAAAAAA, 0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF,
    0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF};

SDL_Window* win = nullptr;
SDL_Renderer* ren = nullptr;
SDL_Texture* page_tex = nullptr;    // the page, one texel per pixel
SDL_Texture* scaled_tex = nullptr;  // the page enlarged by fx, fy
int scaled_fx = 0, scaled_fy = 0;
int max_tex_w = 0, max_tex_h = 0;  // the renderer's limits, 0 if none
bool stale = true;                 // the window must be drawn again
bool ever_presented = false;
Uint32 last_present = 0;  // SDL_GetTicks() at the last present
Uint32 frame_ms = 16;     // one display refresh

// Where the 4:3 picture lies in the renderer's output, in output pixels.
struct Layout {
  int out_w, out_h;
  SDL_Rect dst;
};

Layout layout() {
  Layout l{1, 1, {0, 0, 1, 1}};
  if (ren) SDL_GetRendererOutputSize(ren, &l.out_w, &l.out_h);
  l.out_w = std::max(l.out_w, 1);
  l.out_h = std::max(l.out_h, 1);
  int64_t w = l.out_w, h = (w * 3 + 2) / 4;
  if (h > l.out_h) {
    h = l.out_h;
    w = (h * 4 + 1) / 3;
  }
  l.dst.w = static_cast<int>(std::max<int64_t>(w, 1));
  l.dst.h = static_cast<int>(std::max<int64_t>(h, 1));
  l.dst.x = (l.out_w - l.dst.w) / 2;
  l.dst.y = (l.out_h - l.dst.h) / 2;
  return l;
}

// Window points per output pixel differ on high-DPI screens.
void output_per_point(double* sx, double* sy) {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(win, &ww, &wh);
  Layout l = layout();
  *sx = static_cast<double>(l.out_w) / std::max(ww, 1);
  *sy = static_cast<double>(l.out_h) / std::max(wh, 1);
}

void drop_textures() {
  if (scaled_tex) SDL_DestroyTexture(scaled_tex);
  if (page_tex) SDL_DestroyTexture(page_tex);
  scaled_tex = page_tex = nullptr;
  scaled_fx = scaled_fy = 0;
}

bool make_page_texture() {
  if (page_tex) return true;
  page_tex = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               PF_WIDTH, PF_HEIGHT);
  if (!page_tex) return false;
  SDL_SetTextureBlendMode(page_tex, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(page_tex, SDL_ScaleModeNearest);
  return true;
}

// The smallest whole factors that make the page at least as large as the
// picture on screen, within the renderer's texture limits.
void prescale_factors(const SDL_Rect& dst, int* fx, int* fy) {
  *fx = std::max(1, (dst.w + PF_WIDTH - 1) / PF_WIDTH);
  *fy = std::max(1, (dst.h + PF_HEIGHT - 1) / PF_HEIGHT);
  if (max_tex_w > 0) *fx = std::max(1, std::min(*fx, max_tex_w / PF_WIDTH));
  if (max_tex_h > 0) *fy = std::max(1, std::min(*fy, max_tex_h / PF_HEIGHT));
}

// The enlarged texture for fx, fy; nullptr where the renderer cannot draw
// into textures (the page is then scaled smoothly as it is).
SDL_Texture* scaled_texture(int fx, int fy) {
  if (scaled_tex && scaled_fx == fx && scaled_fy == fy) return scaled_tex;
  if (scaled_tex) SDL_DestroyTexture(scaled_tex);
  scaled_tex = nullptr;
  if (!SDL_RenderTargetSupported(ren)) return nullptr;
  scaled_tex = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                 PF_WIDTH * fx, PF_HEIGHT * fy);
  if (!scaled_tex) return nullptr;
  SDL_SetTextureBlendMode(scaled_tex, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(scaled_tex, SDL_ScaleModeLinear);
  scaled_fx = fx;
  scaled_fy = fy;
  return scaled_tex;
}

void read_refresh_rate() {
  SDL_DisplayMode mode;
  int hz = 60;
  if (SDL_GetWindowDisplayMode(win, &mode) == 0 && mode.refresh_rate > 0) hz = mode.refresh_rate;
  frame_ms = static_cast<Uint32>(std::max(1, 1000 / hz));
}

// The largest multiple of 640 x 480 that leaves a tenth of the desktop free
// for panels and decorations, at least 640 x 480.
int default_scale() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  int k = std::min(usable.w * 9 / 10 / 640, usable.h * 9 / 10 / 480);
  return std::max(k, 1);
}

// A display someone can look at. Without one SDL falls back on its
// offscreen driver, which shows nothing to anybody; that counts as none,
// unless it was asked for by name (SDL_VIDEODRIVER).
bool real_display() {
  if (SDL_GetNumVideoDisplays() < 1) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (!driver) return false;
  if (asked && *asked) return true;
  return SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0;
}

// SDL's software renderer, drawing into the X server's shared-memory image of
// the window: measured under a virtual X server against the OpenGL renderer
// (Mesa's llvmpipe there), it is up in 35-45 ms instead of 120-180 ms, peaks
// at 14 MB resident instead of 100 MB (no GL driver and its 30 threads), and
// costs 0.4 ms of CPU per redraw of a 640 x 480 window (OpenGL 1.8 ms),
// 3.6 ms at 3840 x 2160 (OpenGL 23 ms). Both sleep alike when idle (0 %).
// The page changes only on input, so the GPU has nothing to win here, and
// the game then also runs where no GL driver works (remote X, bare VMs).
// SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION in the environment
// still choose otherwise; where the software path cannot open (a video
// driver without window framebuffers), any renderer SDL offers will do.
SDL_Renderer* make_renderer() {
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  if (SDL_Renderer* r = SDL_CreateRenderer(win, -1, 0)) return r;
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "", SDL_HINT_OVERRIDE);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1", SDL_HINT_OVERRIDE);
  return SDL_CreateRenderer(win, -1, 0);
}

}  // namespace

namespace sdl {

SDL_Window* window() { return win; }

bool open_window() {
  if (win) return true;
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  if (!real_display()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  int k = default_scale();
  win = SDL_CreateWindow("TORIX", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * k,
                         480 * k, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!win) return false;
  ren = make_renderer();
  SDL_RendererInfo info;
  if (ren && SDL_GetRendererInfo(ren, &info) == 0) {
    max_tex_w = info.max_texture_width;
    max_tex_h = info.max_texture_height;
  }
  if (!ren || !make_page_texture()) {
    close_window();
    return false;
  }
  SDL_SetWindowMinimumSize(win, 160, 120);
  read_refresh_rate();
  return true;
}

void show_window() {
  if (!win) return;
  SDL_ShowWindow(win);
  SDL_RaiseWindow(win);
  SDL_StopTextInput();  // keystrokes only, no input method
  stale = true;
}

void close_window() {
  drop_textures();
  if (ren) SDL_DestroyRenderer(ren);
  if (win) SDL_DestroyWindow(win);
  ren = nullptr;
  win = nullptr;
  ever_presented = false;
  forget_input();
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

bool page_dirty() {
  return win && (stale || std::memcmp(visible, shown, sizeof visible) != 0);
}

uint32_t present_due_in() {
  if (!ever_presented) return 0;
  Uint32 since = SDL_GetTicks() - last_present;
  return since >= frame_ms ? 0 : frame_ms - since;
}

void present() {
  if (!ren || !make_page_texture()) return;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(page_tex, nullptr, &pixels, &pitch) == 0) {
    for (int y = 0; y < PF_HEIGHT; ++y) {
      Uint32* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(pixels) + y * pitch);
      const uint8_t* src = visible + y * PF_WIDTH;
      for (int x = 0; x < PF_WIDTH; ++x) row[x] = PALETTE[src[x] & 15];
    }
    SDL_UnlockTexture(page_tex);
  }
  std::memcpy(shown, visible, sizeof visible);

  Layout l = layout();
  int fx = 1, fy = 1;
  prescale_factors(l.dst, &fx, &fy);
  SDL_Texture* big = scaled_texture(fx, fy);
  if (big && SDL_SetRenderTarget(ren, big) == 0) {
    SDL_RenderCopy(ren, page_tex, nullptr, nullptr);
    SDL_SetRenderTarget(ren, nullptr);
  } else {
    big = nullptr;
    SDL_SetTextureScaleMode(page_tex, SDL_ScaleModeLinear);
  }
  SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
  SDL_RenderClear(ren);
  SDL_RenderCopy(ren, big ? big : page_tex, nullptr, &l.dst);
  SDL_RenderPresent(ren);
  if (!big) SDL_SetTextureScaleMode(page_tex, SDL_ScaleModeNearest);

  stale = false;
  ever_presented = true;
  last_present = SDL_GetTicks();
}

void invalidate(bool textures_lost) {
  stale = true;
  if (textures_lost) drop_textures();
  if (win) read_refresh_rate();
}

void toggle_fullscreen() {
  if (!win) return;
  bool full = (SDL_GetWindowFlags(win) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(win, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  stale = true;
}

void window_to_page(int wx, int wy, int* px, int* py) {
  double sx = 1, sy = 1;
  output_per_point(&sx, &sy);
  Layout l = layout();
  double ox = (wx + 0.5) * sx - l.dst.x, oy = (wy + 0.5) * sy - l.dst.y;
  double fx = ox * PAGE_W / l.dst.w, fy = oy * PAGE_H / l.dst.h;
  // Far outside the window (a held button drags on beyond it) stays in range.
  fx = std::clamp(fx, -1.0e4, 1.0e4);
  fy = std::clamp(fy, -1.0e4, 1.0e4);
  *px = static_cast<int>(std::floor(fx));
  *py = static_cast<int>(std::floor(fy));
}

void page_to_window(int px, int py, int* wx, int* wy) {
  double sx = 1, sy = 1;
  output_per_point(&sx, &sy);
  Layout l = layout();
  double ox = l.dst.x + (px + 0.5) * l.dst.w / PAGE_W;
  double oy = l.dst.y + (py + 0.5) * l.dst.h / PAGE_H;
  *wx = static_cast<int>(ox / sx);
  *wy = static_cast<int>(oy / sy);
}

}  // namespace sdl

// A 640 x 350, 16-colour screen is there when a window can be opened. The
// window is made here, still hidden, and shown by the graphics mode.
int16_t pf_display_check() { return sdl::open_window() ? 1 : 0; }

// 10h shows the window with every pixel colour 0; 3, the text mode, closes it
// and clears the terminal that the text screen stands for.
void pf_set_mode(uint8_t mode) {
  std::memset(visible, 0, sizeof visible);
  std::memset(hidden, 0, sizeof hidden);
  if (mode == 0x10) {
    if (sdl::open_window()) sdl::show_window();
  } else {
    sdl::close_window();
    pf_posix_clear_terminal();
  }
}

void pf_clear_text() { pf_posix_clear_terminal(); }

uint8_t* pf_page() { return visible; }
uint8_t* pf_hidden() { return hidden; }
