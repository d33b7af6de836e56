// The read step and the frame pacing over a window host (window_host.h),
// and the wait before blocking (block.h).
#include <algorithm>
#include <chrono>

#include "platform/machine/block.h"
#include "platform/machine/mouse_driver.h"
#include "platform/machine/mute.h"
#include "platform/machine/window_host.h"
#include "platform/platform.h"

namespace {

const machine::WindowHost* host = nullptr;
void (*close_fn)() = nullptr;
bool close_asked = false;
bool closed = false;   // the close was handed to the game: nothing more is drawn
bool blocked = false;  // the game has blocked since the last read
int pointer_told = -1;  // what the host was last told: 1, 0, or -1 not yet

uint32_t frame_ms = 16;
bool ever_presented = false;
std::chrono::steady_clock::time_point last_present;

uint32_t present_due_in() {
  if (!ever_presented) return 0;
  auto since = std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - last_present)
                   .count();
  return since >= frame_ms ? 0 : frame_ms - static_cast<uint32_t>(since);
}

void present() {
  host->present();
  machine::presented();
}

// At most once per display refresh; true when a present was made.
bool present_if_due() {
  if (closed || !host->needs_present() || present_due_in() != 0) return false;
  present();
  return true;
}

void sync_pointer() {
  int want = mouse_driver::pointer_shown() ? 1 : 0;
  if (want == pointer_told) return;
  host->show_pointer(want != 0);
  pointer_told = want;
}

// The close button counts as a confirmed Quit; its handler does not return.
void run_close() {
  if (!close_asked || !close_fn) return;
  close_asked = false;
  closed = true;
  if (host->closing) host->closing();
  close_fn();
}

// The earlier of two timeouts in milliseconds, -1 standing for none.
int sooner(int a, int b) { return a < 0 ? b : b < 0 ? a : std::min(a, b); }

// Nothing has come and nothing is to be shown: sleep until something comes,
// a present held back for the display refresh is due, or a timer of the
// host's is. Without either the sleep has no timeout at all.
void idle() {
  sync_pointer();
  int timeout = !closed && host->needs_present() ? static_cast<int>(present_due_in()) : -1;
  if (host->timer_due_in) timeout = sooner(timeout, host->timer_due_in());
  host->wait(timeout);
  if (host->run_timers) host->run_timers();
}

void wait_before_block(bool waiting);

}  // namespace

namespace machine {

void set_window_host(const WindowHost* h) {
  host = h;
  pointer_told = -1;
  blocked = false;
  set_block_hook(h ? wait_before_block : nullptr);
}

void set_refresh_ms(uint32_t ms) { frame_ms = std::max<uint32_t>(ms, 1); }

void close_requested() { close_asked = true; }
void set_close_handler(void (*fn)()) { close_fn = fn; }

void window_closed() {
  close_asked = false;
  pointer_told = -1;
  ever_presented = false;
}

void presented() {
  ever_presented = true;
  last_present = std::chrono::steady_clock::now();
}

bool tone_starts(uint16_t hz) {
  if (hz == 0 || view::muted()) {
    pf_nosound();
    return false;
  }
  before_block(false);
  return true;
}

void read_step() {
  if (!host) return;
  // What came while the game was blocked is taken from the system first,
  // and counts no press or release.
  if (blocked) {
    host->pump();
    mouse_driver::block_ends();
    blocked = false;
  }
  // Events already taken come first; the system is asked once per read: by
  // the wait when there is nothing to do, else here.
  bool news = host->take();
  run_close();
  bool drawn = present_if_due();
  if (!news && !drawn && mouse_driver::queue_empty()) {
    idle();
    run_close();
    present_if_due();
  } else if (!news) {
    host->pump();
    run_close();
  }
  mouse_driver::take_change();
  sync_pointer();
}

}  // namespace machine

namespace {

// Whatever was drawn is shown before the game blocks; during a lock wait
// the window's events are taken too (an exposed or resized window is drawn
// again, the window answers its system), at most once per refresh. Input
// stays queued for the next read, and a close request waits for it.
void wait_before_block(bool waiting) {
  if (!host) return;
  if (host->before_block) host->before_block();
  if (!blocked) mouse_driver::block_begins();
  blocked = true;
  if (closed) return;
  if (waiting) {
    host->pump();
    present_if_due();
  } else if (host->needs_present()) {
    present();
  }
}

}  // namespace
