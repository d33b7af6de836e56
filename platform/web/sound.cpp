// The PC speaker as a square wave through the page's Web Audio. Each wait
// hands the thread to the page, which shows the screen first.
#include <emscripten.h>

#include "platform/platform.h"
#include "platform/web/web.h"

void pf_sound(uint16_t hz) {
  if (view::muted()) hz = 0;
  if (hz == 0) {
    pf_nosound();
    return;
  }
  web::show_page();
  web::record_hold();
  torix_web_sound(hz);
}

void pf_delay(uint16_t ms) {
  web::show_page();
  web::record_hold();
  emscripten_sleep(ms);
}

void pf_nosound() { torix_web_nosound(); }
