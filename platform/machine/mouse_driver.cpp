// The mouse driver's state and the queue of pointer changes, with the parts
// of the mouse interface that do not depend on the backend.
#include "platform/machine/mouse_driver.h"

#include <algorithm>

#include "platform/platform.h"

namespace {

struct Change {
  bool button;      // a button change, else a movement
  int16_t buttons;  // the buttons after the entry
  int x, y;         // page pixel, before the limits
};
enum { QUEUE = 256 };
Change queue[QUEUE];
int q_head = 0, q_len = 0;

bool present = true;
int16_t buttons = 0;       // as the game has read them
int16_t last_buttons = 0;  // after every queued change
int16_t min_x = 0, max_x = PF_WIDTH - 1, min_y = 0, max_y = PF_HEIGHT - 1;
int pos_x = PF_WIDTH / 2, pos_y = PF_HEIGHT / 2;  // always inside the limits
int show_count = -1;  // the driver's show counter; the pointer shows at 0

Change& queued(int i) { return queue[(q_head + i) % QUEUE]; }

// The buttons before queued entry i.
int16_t buttons_before(int i) { return i == 0 ? buttons : queued(i - 1).buttons; }

void erase(int i) {
  for (int k = i; k + 1 < q_len; ++k) queued(k) = queued(k + 1);
  --q_len;
}

// Entry i and the one after it become one entry that ends where the second
// ends. When that leaves the buttons as they were before the first (a press
// and its release) it is no change any more: it goes, unless it is the
// newest entry, whose position is the pointer's.
void merge(int i) {
  const Change a = queued(i), b = queued(i + 1);
  Change m = b;
  m.button = (a.button || b.button) && b.buttons != buttons_before(i);
  erase(i + 1);
  queued(i) = m;
  if (!m.button && i + 1 < q_len) erase(i);
}

// A full queue makes room by merging its oldest entries. A release at the
// head is owed to the game, so the entries after it are merged instead.
void make_room() {
  const bool head_lets_go = queued(0).button && (buttons & ~queued(0).buttons) != 0;
  merge(head_lets_go ? 1 : 0);
}

// While the game is blocked, the entries from here on are one: -1 when not.
int blocked_from = -1;

// A movement is no reading of its own when a change follows it before the
// next read: the change replaces it, at its own position. So only the
// newest entry can be a movement. While the game is blocked the newest
// entry takes every change: it ends as the last one, and is a press or a
// release only where the buttons end otherwise than they were before it.
void enqueue(const Change& c) {
  const int last = q_len - 1;
  if (last >= 0 && (!queued(last).button || (blocked_from >= 0 && last >= blocked_from))) {
    Change m = c;
    m.button = c.buttons != buttons_before(last);
    queued(last) = m;
    return;
  }
  if (q_len == QUEUE) {
    make_room();
    blocked_from = std::min(blocked_from, q_len);
  }
  queued(q_len++) = c;
}

int clamp(int v, int16_t lo, int16_t hi) { return std::clamp(v, static_cast<int>(lo), static_cast<int>(hi)); }

void keep_inside() {
  pos_x = clamp(pos_x, min_x, max_x);
  pos_y = clamp(pos_y, min_y, max_y);
}

// What a reset gives: the pointer hidden and centred, no limits.
void reset_state() {
  show_count = -1;
  min_x = 0;
  max_x = PF_WIDTH - 1;
  min_y = 0;
  max_y = PF_HEIGHT - 1;
  pos_x = PF_WIDTH / 2;
  pos_y = PF_HEIGHT / 2;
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

void block_begins() {
  if (blocked_from >= 0) return;
  // A movement at the end is no reading of its own: it joins the block's.
  blocked_from = q_len > 0 && !queued(q_len - 1).button ? q_len - 1 : q_len;
}

void block_ends() { blocked_from = -1; }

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
  keep_inside();
  if (c.button) buttons = c.buttons;
  q_head = (q_head + 1) % QUEUE;
  --q_len;
}

void report(int16_t* b, int16_t* x, int16_t* y) {
  *b = buttons;
  *x = static_cast<int16_t>(pos_x);
  *y = static_cast<int16_t>(pos_y);
}

void place(int16_t x, int16_t y) {
  pos_x = x;
  pos_y = y;
  keep_inside();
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

int show_counter() { return show_count; }

bool pointer_shown() { return show_count == 0; }

void forget_input() {
  q_len = 0;
  blocked_from = -1;
  buttons = last_buttons = 0;
}

void set_present(bool p) { present = p; }

void clear() {
  present = true;
  q_head = q_len = 0;
  blocked_from = -1;
  buttons = last_buttons = 0;
  reset_state();
}

}  // namespace mouse_driver

// Reset hides the pointer, centres it, frees the limits and forgets what is
// queued; the buttons are the hand's, not the driver's, and stay as they
// are. The result is the driver's "installed" status, or 0 without a
// pointing device.
int16_t pf_mouse_reset() {
  if (!present) return 0;
  reset_state();
  q_len = 0;
  blocked_from = -1;
  buttons = last_buttons;
  return -1;
}

// The counter rises towards 0, never above; the backend shows its pointer
// when the counter is at 0.
void pf_mouse_show() {
  if (show_count < 0) ++show_count;
}

void pf_mouse_hide() { --show_count; }

// As the driver does, limits given the wrong way round are swapped, and the
// pointer is brought inside the new limits at once.
void pf_mouse_x_limits(int16_t min, int16_t max) {
  min_x = std::min(min, max);
  max_x = std::max(min, max);
  keep_inside();
}

void pf_mouse_y_limits(int16_t min, int16_t max) {
  min_y = std::min(min, max);
  max_y = std::max(min, max);
  keep_inside();
}
