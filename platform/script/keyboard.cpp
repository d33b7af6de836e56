// The BIOS keyboard buffer: room for 15 keystrokes, filled by the script.
#include "platform/script/internal.h"

namespace {
enum { SLOTS = 15 };
uint16_t keys[SLOTS];
int first = 0, used = 0;
}  // namespace

namespace scr {
void key_push(uint16_t code) {
  if (used == SLOTS) return;  // full: the keystroke is lost
  keys[(first + used) % SLOTS] = code;
  ++used;
}
void key_clear() { first = used = 0; }
}  // namespace scr

int16_t pf_key_waiting() { return used > 0 ? 1 : 0; }

// Takes the oldest keystroke; with none waiting there is nothing to wait
// for in a script, so it gives 0.
int16_t pf_key_read() {
  if (used == 0) return 0;
  uint16_t k = keys[first];
  first = (first + 1) % SLOTS;
  --used;
  return static_cast<int16_t>(k);
}
