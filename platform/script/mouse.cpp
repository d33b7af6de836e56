// The mouse driver over the scripted pointer. Reads return the state the
// script has reached; show and hide keep the driver's counter.
#include "platform/script/internal.h"

namespace scr {

Mouse mouse;
void (*close_handler)() = nullptr;

namespace {
int16_t clamp(long v, int16_t lo, int16_t hi) {
  return static_cast<int16_t>(v < lo ? lo : v > hi ? hi : v);
}
}  // namespace

void mouse_place(long x, long y) {
  mouse.x = clamp(x, mouse.min_x, mouse.max_x);
  mouse.y = clamp(y, mouse.min_y, mouse.max_y);
}

}  // namespace scr

using scr::mouse;

// Reset: pointer hidden in the middle of the screen, limits the whole screen.
// The buttons are the hand's, not the driver's, and stay as they are.
int16_t pf_mouse_reset() {
  if (!mouse.present) return 0;
  mouse.show = -1;
  mouse.min_x = 0;
  mouse.max_x = PF_WIDTH - 1;
  mouse.min_y = 0;
  mouse.max_y = PF_HEIGHT - 1;
  scr::mouse_place(PF_WIDTH / 2, PF_HEIGHT / 2);
  return -1;  // the driver's "installed" status
}

void pf_mouse_show() {
  if (mouse.show < 0) ++mouse.show;
}

void pf_mouse_hide() { --mouse.show; }

void pf_mouse_read(int16_t* buttons, int16_t* x, int16_t* y) {
  ++mouse.reads;
  scr::check_page_reports();
  scr::script_advance();
  *buttons = mouse.buttons;
  *x = mouse.x;
  *y = mouse.y;
}

void pf_mouse_set_position(int16_t x, int16_t y) { scr::mouse_place(x, y); }

// As the driver does, limits given the wrong way round are swapped, and the
// pointer is brought inside the new limits at once.
void pf_mouse_x_limits(int16_t min, int16_t max) {
  mouse.min_x = min < max ? min : max;
  mouse.max_x = min < max ? max : min;
  scr::mouse_place(mouse.x, mouse.y);
}

void pf_mouse_y_limits(int16_t min, int16_t max) {
  mouse.min_y = min < max ? min : max;
  mouse.max_y = min < max ? max : min;
  scr::mouse_place(mouse.x, mouse.y);
}

void pf_set_close_handler(void (*fn)()) { scr::close_handler = fn; }

int script_pointer() { return mouse.show; }
long script_reads() { return mouse.reads; }
