// The mouse driver and the keyboard buffer over the page's input events.
// The pointer is the browser's own over the canvas; its position is mapped
// by the page onto the 640 x 350 pixels and kept inside the driver's limits
// here. Reading the mouse is where the game's time passes: when nothing has
// happened since the previous read, the read shows the page and waits for
// the next event, so the game sleeps while the player does nothing.
#include <algorithm>

#include "platform/platform.h"
#include "platform/web/web.h"

namespace {

// A read with nothing to report waits this long at most for an event.
enum { IDLE_WAIT_MS = 50 };

// What the page reported and the game has not read yet, oldest first.
// Movements coalesce; each button change stays an entry of its own, so that
// two clicks between two reads still come out as two clicks.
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
int last_x = PF_WIDTH / 2, last_y = PF_HEIGHT / 2;  // after every queued change
int16_t min_x = 0, max_x = PF_WIDTH - 1, min_y = 0, max_y = PF_HEIGHT - 1;
int show_count = -1;    // the driver's show counter; the pointer shows at 0
int cursor_shown = -1;  // what the page was last told: 1, 0, or -1 not yet

// The keyboard buffer: 15 keystrokes, as in the BIOS; a full buffer drops more.
enum { KEYS = 15 };
int16_t keys[KEYS];
int k_head = 0, k_len = 0;

Change& queued(int i) { return queue[(q_head + i) % QUEUE]; }

void enqueue(const Change& c) {
  last_x = c.x;
  last_y = c.y;
  if (!c.button && q_len > 0 && !queued(q_len - 1).button) {
    queued(q_len - 1) = c;  // a movement replaces the movement before it
    return;
  }
  if (q_len == QUEUE) return;
  queued(q_len++) = c;
}

void buttons_to(int16_t now, int x, int y) {
  if (now == last_buttons) {
    enqueue(Change{false, now, x, y});
    return;
  }
  last_buttons = now;
  enqueue(Change{true, now, x, y});
}

void key_pushed(int32_t code) {
  if (k_len == KEYS) return;
  keys[(k_head + k_len++) % KEYS] = static_cast<int16_t>(code);
}

void handle(const int32_t* ev) {
  switch (ev[0]) {
    case WEB_EV_MOVE: enqueue(Change{false, last_buttons, ev[1], ev[2]}); break;
    case WEB_EV_DOWN:
      buttons_to(static_cast<int16_t>(last_buttons | (ev[1] & 7)), ev[2], ev[3]);
      break;
    case WEB_EV_UP:
      buttons_to(static_cast<int16_t>(last_buttons & ~(ev[1] & 7)), ev[2], ev[3]);
      break;
    case WEB_EV_LOST:
      // A release that happens while another window has the focus never
      // reaches the page.
      if (last_buttons != 0) buttons_to(0, last_x, last_y);
      break;
    case WEB_EV_KEY: key_pushed(ev[1]); break;
    default: break;
  }
}

// Takes every event the page has queued; true if there was any.
bool pump() {
  int32_t ev[4];
  bool any = false;
  while (torix_web_next_event(ev)) {
    handle(ev);
    any = true;
  }
  return any;
}

void take_one() {
  if (q_len == 0) return;
  const Change& c = queue[q_head];
  pos_x = c.x;
  pos_y = c.y;
  if (c.button) buttons = c.buttons;
  q_head = (q_head + 1) % QUEUE;
  --q_len;
}

int16_t clamp16(int v, int16_t lo, int16_t hi) {
  return static_cast<int16_t>(std::clamp(v, static_cast<int>(lo), static_cast<int>(hi)));
}

}  // namespace

namespace web {

void sync_cursor() {
  int want = show_count == 0 ? 1 : 0;
  if (want == cursor_shown) return;
  torix_web_cursor(want);
  cursor_shown = want;
}

}  // namespace web

// A page always has a pointer to follow, so the driver is always there:
// reset hides the pointer, centres it and frees the limits.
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

// The counter rises towards 0, never above; the page's pointer follows it
// when the page is next shown.
void pf_mouse_show() {
  if (show_count < 0) ++show_count;
}

void pf_mouse_hide() { --show_count; }

void pf_mouse_read(int16_t* b, int16_t* x, int16_t* y) {
  bool news = pump();
  if (!news && q_len == 0) {
    web::show_page();
    torix_web_wait(IDLE_WAIT_MS);
    pump();
  }
  take_one();
  *b = buttons;
  *x = clamp16(pos_x, min_x, max_x);
  *y = clamp16(pos_y, min_y, max_y);
}

// Movements still queued happened before the pointer was placed and are
// forgotten. A page cannot move the browser's pointer; the next movement
// takes the driver's position back to where the pointer really is.
void pf_mouse_set_position(int16_t x, int16_t y) {
  pos_x = last_x = clamp16(x, min_x, max_x);
  pos_y = last_y = clamp16(y, min_y, max_y);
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

// As the driver does, limits given the wrong way round are swapped.
void pf_mouse_x_limits(int16_t min, int16_t max) {
  min_x = std::min(min, max);
  max_x = std::max(min, max);
}

void pf_mouse_y_limits(int16_t min, int16_t max) {
  min_y = std::min(min, max);
  max_y = std::max(min, max);
}

// A page that is closed or reloaded gets no time to run the quit sequence
// (its file writes could not be waited for), so the handler is kept but
// never called: closing the tab ends the game as switching off the PC did.
namespace {
void (*close_fn)() = nullptr;
}
void pf_set_close_handler(void (*fn)()) { close_fn = fn; }

int16_t pf_key_waiting() { return k_len > 0 ? 1 : 0; }

int16_t pf_key_read() {
  if (k_len == 0) return 0;
  int16_t k = keys[k_head];
  k_head = (k_head + 1) % KEYS;
  --k_len;
  return k;
}
