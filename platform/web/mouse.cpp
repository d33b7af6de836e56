// The page's input events into the mouse driver and the keyboard buffer.
// The pointer is the browser's own over the canvas; its position is mapped
// by the page onto the 640 x 350 pixels and kept inside the driver's limits
// there. Reading the mouse is where the game's time passes: when nothing has
// happened since the previous read, the read shows the page and waits for
// the next event with no timeout, so the game sleeps while the player does
// nothing.
#include <emscripten/emscripten.h>

#include "platform/machine/key_buffer.h"
#include "platform/machine/mouse_driver.h"
#include "platform/platform.h"
#include "platform/record/recorder.h"
#include "platform/web/web.h"

namespace {

// The page pixel of the newest change the page reported, for a release
// that comes with none of its own.
int last_x = PF_WIDTH / 2, last_y = PF_HEIGHT / 2;
int cursor_shown = -1;  // what the page was last told: 1, 0, or -1 not yet
bool quiet = false;     // the previous read found nothing new

void moved_to(int x, int y) {
  last_x = x;
  last_y = y;
  mouse_driver::queue_move(x, y);
}

// A report of buttons that are already so still moves the pointer.
void buttons_to(int16_t now, int x, int y) {
  last_x = x;
  last_y = y;
  if (!mouse_driver::queue_buttons(now, x, y)) mouse_driver::queue_move(x, y);
}

void handle(const int32_t* ev) {
  switch (ev[0]) {
    case WEB_EV_MOVE: moved_to(ev[1], ev[2]); break;
    case WEB_EV_DOWN:
      buttons_to(static_cast<int16_t>(mouse_driver::queued_buttons() | (ev[1] & 7)),
                 ev[2], ev[3]);
      break;
    case WEB_EV_UP:
      buttons_to(static_cast<int16_t>(mouse_driver::queued_buttons() & ~(ev[1] & 7)),
                 ev[2], ev[3]);
      break;
    case WEB_EV_LOST:
      // A release that happens while another window has the focus never
      // reaches the page.
      if (mouse_driver::queued_buttons() != 0) buttons_to(0, last_x, last_y);
      break;
    case WEB_EV_KEY: key_buffer::push(static_cast<uint16_t>(ev[1])); break;
    default: break;
  }
}

bool fed = false;  // the page gave an event since the previous read

// True if the page gave an event since the previous call.
bool news_taken() {
  bool any = fed;
  fed = false;
  return any;
}

}  // namespace

// The page's events go straight into the driver's queue and the keyboard
// buffer, so a burst between two reads is merged by the driver's rules
// only: the last state always arrives.
extern "C" EMSCRIPTEN_KEEPALIVE void torix_web_input(int kind, int a, int b, int c) {
  const int32_t ev[4] = {kind, a, b, c};
  handle(ev);
  fed = true;
}

namespace web {

void sync_cursor() {
  int want = mouse_driver::pointer_shown() ? 1 : 0;
  if (want == cursor_shown) return;
  torix_web_cursor(want);
  cursor_shown = want;
}

}  // namespace web

// A page always has a pointer to follow, so the driver is always there
// (mouse_driver.cpp); the page's pointer follows its show counter when the
// page is next shown.
//
// The first read that finds nothing new returns at once, and only the next
// one waits: a loop that ends when the button is up must see that before
// the game sleeps (after the OK of Quit, the game ends at that read).
void pf_mouse_read(int16_t* b, int16_t* x, int16_t* y) {
  record::read_begins();
  bool news = news_taken();
  if (!news && mouse_driver::queue_empty() && quiet) {
    web::show_page();
    web::record_hold();
    torix_web_wait_input();
    news = news_taken();
  }
  quiet = !news && mouse_driver::queue_empty();
  mouse_driver::take_change();
  mouse_driver::report(b, x, y);
  record::read(*b, *x, *y);
}

// Movements still queued happened before the pointer was placed and are
// forgotten. A page cannot move the browser's pointer; the next movement
// takes the driver's position back to where the pointer really is.
void pf_mouse_set_position(int16_t x, int16_t y) {
  mouse_driver::place(x, y);
  record::placed();
  mouse_driver::position(&last_x, &last_y);
}

// A page that is closed or reloaded gets no time to run the quit sequence
// (its file writes could not be waited for), so the handler is kept but
// never called: closing the tab ends the game as switching off the PC did.
namespace {
void (*close_fn)() = nullptr;
}
void pf_set_close_handler(void (*fn)()) { close_fn = fn; }

