// The mouse read of a backend whose session may be recorded: the machine's
// read step, with what it returned written down.
#include "platform/machine/mouse_driver.h"
#include "platform/machine/window_host.h"
#include "platform/record/recorder.h"

namespace record {

void mouse_read(int16_t* b, int16_t* x, int16_t* y) {
  read_begins();
  machine::read_step();
  mouse_driver::report(b, x, y);
  read(*b, *x, *y);
}

void place(int16_t x, int16_t y) {
  mouse_driver::place(x, y);
  placed();
}

}  // namespace record
