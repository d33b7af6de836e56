// The mouse driver's state and the queue of pointer changes, with the parts
// of the mouse interface that do not depend on the backend.
#include "platform/driver/mouse_driver.h"

#include <algorithm>

#include "platform/platform.h"

namespace {

struct Change {
  bool button;      // a button change, else a movement
  int16_t buttons;  // the buttons after a button change
  int x, y;         // page pixel, before the limits
};
enum { QUEUE = 256 };
Change queue[QUEUE];
int q_head = 0, q_len = 0;

int16_t buttons = 0;       // as the game has read them
int16_t last_buttons = 0;  // after every queued change
int pos_x = PF_WIDTH / 2, pos_y = PF_HEIGHT / 2;
int16_t min_x = 0, max_x = PF_WIDTH - 1, min_y = 0, max_y = PF_HEIGHT - 1;
int show_count = -1;  // the driver's show counter; the pointer shows at 0

Change& queued(int i) { return queue[(q_head + i) % QUEUE]; }

void enqueue(const Change& c) {
  if (!c.button && q_len > 0 && !queued(q_len - 1).button) {
    queued(q_len - 1) = c;  // a movement replaces the movement before it
    return;
  }
  if (q_len == QUEUE) return;
  queued(q_len++) = c;
}

int16_t clamp16(int v, int16_t lo, int16_t hi) {
  return static_cast<int16_t>(std::clamp(v, static_cast<int>(lo), static_cast<int>(hi)));
}

}  // namespace

namespace mouse_driver {

void queue_move(int x, int y) { enqueue(Change{false, last_buttons, x, y}); }

bool queue_buttons(int16_t now, int x, int y) {
  if (now == last_buttons) return false;
  last_buttons = now;
  enqueue(Change{true, now, x, y});
  return true;
}

int16_t queued_buttons() { return last_buttons; }

bool queue_empty() { return q_len == 0; }

void newest_position(int* x, int* y) {
  *x = q_len > 0 ? queued(q_len - 1).x : pos_x;
  *y = q_len > 0 ? queued(q_len - 1).y : pos_y;
}

void take_change() {
  if (q_len == 0) return;
  const Change& c = queue[q_head];
  pos_x = c.x;
  pos_y = c.y;
  if (c.button) buttons = c.buttons;
  q_head = (q_head + 1) % QUEUE;
  --q_len;
}

void report(int16_t* b, int16_t* x, int16_t* y) {
  *b = buttons;
  *x = clamp16(pos_x, min_x, max_x);
  *y = clamp16(pos_y, min_y, max_y);
}

void place(int16_t x, int16_t y) {
  pos_x = clamp16(x, min_x, max_x);
  pos_y = clamp16(y, min_y, max_y);
  int kept = 0;
  for (int i = 0; i < q_len; ++i) {
    Change c = queued(i);
    if (!c.button) continue;
    c.x = pos_x;
    c.y = pos_y;
    queued(kept++) = c;
  }
  q_len = kept;
}

void position(int* x, int* y) {
  *x = pos_x;
  *y = pos_y;
}

bool pointer_shown() { return show_count == 0; }

void forget_input() {
  q_len = 0;
  buttons = last_buttons = 0;
}

}  // namespace mouse_driver

// A backend with a real pointer always has the driver: reset hides the
// pointer, centres it, frees the limits and forgets what is queued; the
// buttons are left as they are.
int16_t pf_mouse_reset() {
  show_count = -1;
  min_x = 0;
  max_x = PF_WIDTH - 1;
  min_y = 0;
  max_y = PF_HEIGHT - 1;
  pos_x = PF_WIDTH / 2;
  pos_y = PF_HEIGHT / 2;
  q_len = 0;
  return 1;
}

// The counter rises towards 0, never above; the backend shows its pointer
// when the counter is at 0.
void pf_mouse_show() {
  if (show_count < 0) ++show_count;
}

void pf_mouse_hide() { --show_count; }

// As the driver does, limits given the wrong way round are swapped. The
// position is brought inside them at the next read.
void pf_mouse_x_limits(int16_t min, int16_t max) {
  min_x = std::min(min, max);
  max_x = std::max(min, max);
}

void pf_mouse_y_limits(int16_t min, int16_t max) {
  min_y = std::min(min, max);
  max_y = std::max(min, max);
}
