// The PC speaker as a square wave through the page's Web Audio. Each wait
// hands the thread to the page; the screen is shown first.
#include "platform/machine/block.h"
#include "platform/platform.h"
#include "platform/web/web.h"

void pf_sound(uint16_t hz) {
  if (!machine::tone_starts(hz)) return;
  torix_web_sound(hz);
}

void pf_delay(uint16_t ms) {
  machine::before_block(false);
  torix_web_delay(ms);
}

void pf_nosound() { torix_web_nosound(); }
