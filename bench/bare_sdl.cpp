// The peer that the desktop game is measured against (bench/bare_sdl.sh,
// bench/drag_side.sh): a plain SDL2 program that shows a drag, and nothing
// more.
//
//   bare_sdl [WxH] [renderer|surface]          (640x480, renderer)
//
// It opens a resizable W x H window and draws a picture of coloured squares
// into its own W x H pixels, 14 squares across (82 pixels at 1152 x 864), one
// column edge at the window's middle. With "renderer" (SDL's first renderer,
// no flags, as SDL_CreateRenderer gives it) the pixels are a streaming
// texture's; with "surface" they are drawn into the window's own surface.
// It then waits for SDL's events (SDL_WaitEvent). While the left button is
// held, a pointer that moves into another square turns the row of squares
// under it by one square: that row is drawn again (a W x 82 rectangle,
// about the area the game redraws when a drag turns a slice of its cube), only
// that rectangle is updated (SDL_UpdateTexture, or
// SDL_UpdateWindowSurfaceRects) and the window is presented once
// (SDL_RenderCopy and SDL_RenderPresent). Motion with no button changes
// nothing. An exposed or resized window is drawn whole again. After its first
// present it appends "NANOSECONDS present" and "NANOSECONDS driver NAME"
// (SDL's video driver) to $TORIX_TRACE; at the end it prints the number of
// turns it drew. On a Wayland session (WAYLAND_DISPLAY) it asks SDL for the
// same drivers as the game does there, Wayland first, then X11.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

const Uint32 COLOURS[6] = {0xFFFF5555, 0xFF55FF55, 0xFF5555FF, 0xFFFFFF55, 0xFFFFFFFF, 0xFFFFAA00};
SDL_Window* win = nullptr;
SDL_Renderer* ren = nullptr;  // renderer mode: the texture and its pixels
SDL_Texture* tex = nullptr;
std::vector<Uint32> pixels;
int w = 0, h = 0, side = 1;
std::vector<int> turn;  // how far each row of squares is turned

int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int column(int x) { return floor_div(x - w / 2, side); }

// Rows [y0, y0 + side) of squares into a picture of pitch pixels a row.
void draw_row(Uint32* pic, int pitch, int row) {
  int y0 = row * side, y1 = std::min(h, y0 + side);
  for (int y = y0; y < y1; ++y) {
    Uint32* line = pic + static_cast<size_t>(y) * pitch;
    for (int x = 0; x < w;) {
      int c = column(x), end = std::min(w, w / 2 + (c + 1) * side);
      Uint32 colour = y - y0 < 2 ? 0xFF000000 : COLOURS[((c + turn[row]) % 6 + 6) % 6];
      std::fill(line + x, line + std::min(end, x + 2), 0xFF000000u);  // the square's edge
      if (end > x + 2) std::fill(line + x + 2, line + end, colour);
      x = end;
    }
  }
}

// The picture's pixels and their pitch, locked for drawing.
Uint32* lock(int* pitch) {
  if (ren) {
    *pitch = w;
    return pixels.data();
  }
  SDL_Surface* s = SDL_GetWindowSurface(win);
  if (!s || SDL_LockSurface(s) != 0) return nullptr;
  *pitch = s->pitch / 4;
  return static_cast<Uint32*>(s->pixels);
}

// Rectangle r of the picture shown (all of it when r is null).
void show(const SDL_Rect* r) {
  if (ren) {
    const Uint32* from = r ? pixels.data() + static_cast<size_t>(r->y) * w : pixels.data();
    SDL_UpdateTexture(tex, r, from, w * 4);
    SDL_RenderCopy(ren, tex, nullptr, nullptr);
    SDL_RenderPresent(ren);
  } else {
    SDL_UnlockSurface(SDL_GetWindowSurface(win));
    if (r) SDL_UpdateWindowSurfaceRects(win, r, 1);
    else SDL_UpdateWindowSurface(win);
  }
}

void draw_all() {
  SDL_GetWindowSize(win, &w, &h);
  side = std::max(1, w / 14);
  turn.resize(h / side + 1, 0);
  if (ren) {
    if (tex) SDL_DestroyTexture(tex);
    tex = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    pixels.assign(static_cast<size_t>(w) * h, 0xFF000000u);
  }
  int pitch = 0;
  Uint32* pic = lock(&pitch);
  if (!pic) return;
  for (int row = 0; row * side < h; ++row) draw_row(pic, pitch, row);
  show(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  int ww = 640, wh = 480;
  if (argc > 1 && std::sscanf(argv[1], "%dx%d", &ww, &wh) != 2) return 2;
  bool surface = argc > 2 && std::strcmp(argv[2], "surface") == 0;
  SDL_SetMainReady();
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  if (wl && *wl) SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland,x11");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  win = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh,
                         SDL_WINDOW_RESIZABLE);
  if (!win) return 1;
  if (!surface && !(ren = SDL_CreateRenderer(win, -1, 0))) return 1;
  draw_all();
  if (const char* trace = std::getenv("TORIX_TRACE")) {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    if (FILE* f = std::fopen(trace, "a")) {
      long long ns = static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
      std::fprintf(f, "%lld present\n%lld driver %s\n", ns, ns, SDL_GetCurrentVideoDriver());
      std::fclose(f);
    }
  }
  long turns = 0;
  int last_col = 0, last_row = -1;
  SDL_Event ev;
  while (SDL_WaitEvent(&ev) && ev.type != SDL_QUIT) {
    if (ev.type == SDL_WINDOWEVENT && (ev.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                       ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
      draw_all();
    } else if (ev.type == SDL_MOUSEMOTION) {
      int col = column(ev.motion.x), row = ev.motion.y / side;
      bool held = (ev.motion.state & SDL_BUTTON_LMASK) != 0;
      if (held && row == last_row && col != last_col && row < static_cast<int>(turn.size())) {
        turn[row] += col > last_col ? 1 : -1;
        int pitch = 0;
        if (Uint32* pic = lock(&pitch)) {
          draw_row(pic, pitch, row);
          SDL_Rect r{0, row * side, w, std::min(side, h - row * side)};
          show(&r);
          ++turns;
        }
      }
      last_col = col;
      last_row = row;
    }
  }
  std::printf("turns %ld\n", turns);
  SDL_Quit();
  return 0;
}
