// The floor for the desktop game's start-up: a bare SDL2 program that opens
// a 640 x 480 window with SDL's first renderer (no flags), clears it, shows
// it, appends "NANOSECONDS present" and "NANOSECONDS driver NAME" (SDL's
// video driver) to $TORIX_TRACE, and then waits for events until it is
// closed. On a Wayland session (WAYLAND_DISPLAY) it asks SDL for the same
// drivers as the game does there, Wayland first, then X11.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

int main() {
  SDL_SetMainReady();
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  if (wl && *wl) SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland,x11");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* win = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640,
                                     480, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* ren = win ? SDL_CreateRenderer(win, -1, 0) : nullptr;
  if (!ren) return 1;
  SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
  SDL_RenderClear(ren);
  SDL_RenderPresent(ren);
  if (const char* trace = std::getenv("TORIX_TRACE")) {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    if (FILE* f = std::fopen(trace, "a")) {
      long long ns = static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
      std::fprintf(f, "%lld present\n%lld driver %s\n", ns, ns, SDL_GetCurrentVideoDriver());
      std::fclose(f);
    }
  }
  SDL_Event ev;
  while (SDL_WaitEvent(&ev) && ev.type != SDL_QUIT) {
    if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_EXPOSED) {
      SDL_RenderClear(ren);
      SDL_RenderPresent(ren);
    }
  }
  SDL_Quit();
  return 0;
}
