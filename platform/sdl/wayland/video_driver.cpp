// Which video driver SDL is to try first. On a Wayland session the game
// draws natively through Wayland when the compositor offers what SDL's
// Wayland driver needs, and goes through X11 (Xwayland) otherwise.
// SDL_VIDEODRIVER in the environment still decides.
//
// The compositor is asked first, because SDL 2.26's Wayland driver ends the
// process with a segmentation fault when the compositor has no seat (no
// input devices, as in a headless compositor) instead of failing.
#include <cstdlib>
#include <cstring>

#include "platform/sdl/sdl.h"

#ifdef TORIX_WAYLAND_PROBE
#include <wayland-client.h>

namespace {

struct Globals {
  bool compositor = false, shm = false, wm_base = false, seat = false;
};

void global(void* data, wl_registry*, uint32_t, const char* iface, uint32_t) {
  Globals* g = static_cast<Globals*>(data);
  if (std::strcmp(iface, "wl_compositor") == 0) g->compositor = true;
  if (std::strcmp(iface, "wl_shm") == 0) g->shm = true;
  if (std::strcmp(iface, "xdg_wm_base") == 0) g->wm_base = true;
  if (std::strcmp(iface, "wl_seat") == 0) g->seat = true;
}

void global_remove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener LISTENER = {global, global_remove};

// The compositor named by WAYLAND_DISPLAY answers and has a compositor, shared
// memory, the xdg shell and a seat.
bool wayland_usable() {
  wl_display* d = wl_display_connect(nullptr);
  if (!d) return false;
  Globals g;
  wl_registry* r = wl_display_get_registry(d);
  bool ok = r && wl_registry_add_listener(r, &LISTENER, &g) == 0 && wl_display_roundtrip(d) >= 0;
  if (r) wl_registry_destroy(r);
  wl_display_disconnect(d);
  return ok && g.compositor && g.shm && g.wm_base && g.seat;
}

}  // namespace
#else
namespace {
bool wayland_usable() { return false; }
}  // namespace
#endif

namespace sdl {

bool wayland_serves() { return wayland_usable(); }

bool choose_video_driver() {
  const char* forced = std::getenv("SDL_VIDEODRIVER");
  if (forced && *forced) return std::strncmp(forced, "wayland", 7) == 0;
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  if (!wl || !*wl) return false;
  bool native = wayland_usable();
  SDL_SetHint(SDL_HINT_VIDEODRIVER, native ? "wayland,x11" : "x11");
  return native;
}

}  // namespace sdl
