// Break keys, standard output and the end of the program in a page.
#include <emscripten.h>

#include "platform/platform.h"
#include "platform/web/web.h"

// A page has no Ctrl-Break, Ctrl-C or Print-Screen that could break off the
// game or print its screen: silencing them has nothing to do.
void pf_break_silence() {}
void pf_break_restore() {}

// Standard output is the text screen that the page shows in place of the
// canvas in text mode.
void pf_print(const char* s) { torix_web_print(s); }

// The page keeps the exit code and shows the text screen (and downloads a
// recording); the runtime then stops, and no more of the game runs on any
// event.
[[noreturn]] void pf_exit(int16_t code) {
  web::record_end();
  torix_web_exit(code);
  emscripten_force_exit(code);
}
