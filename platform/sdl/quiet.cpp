// Libraries that SDL loads print to standard error on their own: the
// Wayland client library that there is no XDG_RUNTIME_DIR (each time SDL or
// the game looks for a compositor), alsa-lib every step of its search for a
// sound card that is not there. Only the game's own message and hint are
// for the player: those lines are dropped. The libraries are opened here
// as SDL opens them, by name, and stay open, so that SDL gets the same
// ones with the quiet handlers in them.
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/sdl/sdl.h"

namespace {

// Wayland's messages but the one about XDG_RUNTIME_DIR still reach
// standard error.
void wayland_message(const char* fmt, va_list args) {
  char text[512];
  std::vsnprintf(text, sizeof text, fmt, args);
  if (std::strstr(text, "XDG_RUNTIME_DIR")) return;
  std::fputs(text, stderr);
}

extern "C" void alsa_message(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

namespace sdl {

void quiet_wayland() {
  void* lib = dlopen("libwayland-client.so.0", RTLD_LAZY);
  if (!lib) return;
  using SetHandler = void (*)(void (*)(const char*, va_list));
  if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "wl_log_set_handler_client"))) set(wayland_message);
}

void quiet_alsa() {
  static bool done = false;
  if (done) return;
  done = true;
  void* lib = dlopen("libasound.so.2", RTLD_LAZY);
  if (!lib) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"))) set(alsa_message);
}

}  // namespace sdl
