// Preloaded into the game by tests/window/fatal_box.sh: appends the text of
// every message box the game shows to the file TORIX_BOX_TEXT names (one
// box a record, ended by a line "--"), then shows the box as SDL would.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

extern "C" int SDL_ShowSimpleMessageBox(Uint32 flags, const char* title, const char* message,
                                        SDL_Window* window) {
  if (const char* file = std::getenv("TORIX_BOX_TEXT")) {
    if (std::FILE* f = std::fopen(file, "a")) {
      std::fprintf(f, "%s\n--\n", message);
      std::fclose(f);
    }
  }
  using Show = int (*)(Uint32, const char*, const char*, SDL_Window*);
  auto real = reinterpret_cast<Show>(dlsym(RTLD_NEXT, "SDL_ShowSimpleMessageBox"));
  return real ? real(flags, title, message, window) : -1;
}
