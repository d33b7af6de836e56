// The BIOS keyboard buffer: 15 keystrokes, oldest first.
#include "platform/machine/key_buffer.h"

#include "platform/platform.h"

namespace {
enum { SLOTS = 15 };
uint16_t keys[SLOTS];
int first = 0, used = 0;
}  // namespace

namespace key_buffer {

void push(uint16_t code) {
  if (used == SLOTS) return;  // full: the keystroke is lost
  keys[(first + used) % SLOTS] = code;
  ++used;
}

void clear() { first = used = 0; }

}  // namespace key_buffer

int16_t pf_key_waiting() { return used > 0 ? 1 : 0; }

// Takes the oldest keystroke; with none waiting it gives 0 at once.
int16_t pf_key_read() {
  if (used == 0) return 0;
  uint16_t k = keys[first];
  first = (first + 1) % SLOTS;
  --used;
  return static_cast<int16_t>(k);
}
