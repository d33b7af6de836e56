// The mouse driver over the scripted pointer: the shared driver of
// platform/machine, fed by the script's state commands. Each read runs the
// script up to the next state and takes the change that state queued.
#include "platform/machine/mouse_driver.h"
#include "platform/script/internal.h"
#include "platform/script/script.h"

namespace scr {

void (*close_handler)() = nullptr;

namespace {
long reads = 0;

int16_t clamp16(long v) { return static_cast<int16_t>(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }
}  // namespace

void mouse_state(int16_t buttons, bool at, long x, long y) {
  int px = 0, py = 0;
  mouse_driver::newest_position(&px, &py);
  if (at) {
    px = clamp16(x);
    py = clamp16(y);
  }
  // Buttons that are already so still move the pointer.
  if (!mouse_driver::queue_buttons(buttons, px, py) && at) mouse_driver::queue_move(px, py);
}

int16_t mouse_buttons() { return mouse_driver::queued_buttons(); }

void mouse_reset() {
  mouse_driver::clear();
  reads = 0;
  close_handler = nullptr;
}

}  // namespace scr

void pf_mouse_read(int16_t* buttons, int16_t* x, int16_t* y) {
  ++scr::reads;
  scr::check_page_reports();
  scr::script_advance();
  mouse_driver::take_change();
  mouse_driver::report(buttons, x, y);
}

void pf_mouse_set_position(int16_t x, int16_t y) { mouse_driver::place(x, y); }

void pf_set_close_handler(void (*fn)()) { scr::close_handler = fn; }

int script_pointer() { return mouse_driver::show_counter(); }
long script_reads() { return scr::reads; }
void script_set_mouse(bool present) { mouse_driver::set_present(present); }
