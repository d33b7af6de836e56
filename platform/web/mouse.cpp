// The page's input events into the mouse driver and the keyboard buffer:
// the page's host for the machine's read step (platform/machine/
// window_host.h). The pointer is the browser's own over the canvas; its
// position is mapped by the page onto the 640 x 350 pixels and kept inside
// the driver's limits there. The page gives its events only while the game
// waits, and the wait has no timeout, so the game sleeps while the player
// does nothing.
#include <emscripten/emscripten.h>

#include "platform/machine/key_buffer.h"
#include "platform/machine/mouse_driver.h"
#include "platform/machine/window_host.h"
#include "platform/platform.h"
#include "platform/record/recorder.h"
#include "platform/web/web.h"

namespace {

// The page pixel of the newest change the page reported, for a release
// that comes with none of its own.
int last_x = PF_WIDTH / 2, last_y = PF_HEIGHT / 2;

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

bool fed = false;  // the page gave an event since the previous call of take

bool take() {
  bool any = fed;
  fed = false;
  return any;
}

// The page gives its events only while the game waits.
void pump() {}

// The browser shows nothing while the game holds the thread: the page is
// shown before every wait, whatever the pacing.
void wait(int) {
  web::show_page();
  web::record_hold();
  torix_web_wait_input();
}

void show_pointer(bool shown) { torix_web_cursor(shown ? 1 : 0); }

const machine::WindowHost host = {take, pump, wait, web::page_dirty, web::present,
                                  show_pointer, nullptr, nullptr, nullptr, web::record_hold};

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

void host_page() { machine::set_window_host(&host); }

}  // namespace web

// A page always has a pointer to follow, so the driver is always there
// (mouse_driver.cpp); the page's pointer follows its show counter when the
// page is next shown.
void pf_mouse_read(int16_t* b, int16_t* x, int16_t* y) { record::mouse_read(b, x, y); }

// Movements still queued happened before the pointer was placed and are
// forgotten. A page cannot move the browser's pointer; the next movement
// takes the driver's position back to where the pointer really is.
void pf_mouse_set_position(int16_t x, int16_t y) {
  record::place(x, y);
  mouse_driver::position(&last_x, &last_y);
}

// A page that is closed or reloaded gets no time to run the quit sequence
// (its file writes could not be waited for), so the handler is kept but
// never called: closing the tab ends the game as switching off the PC did.
namespace {
void (*close_fn)() = nullptr;
}
void pf_set_close_handler(void (*fn)()) { close_fn = fn; }

