// SDL's event queue, looked at only when something may be in it. Every
// event that SDL queues, from whichever thread, moves a count on (an event
// watch), and so does everything else that may give SDL events or change
// what it knows of the window: a pump, a wait, a window made, shown,
// resized or closed. While the count stands where it stood when the queue
// was last found empty, the queue is still empty, and what SDL knows of
// the window is what it knew then: a read of the mouse after plain motion
// (x11/motion.cpp) takes not even the queue's lock. SDL tells its watches
// before it queues: an event of another of its threads (an audio device
// come or gone, which the game ignores) may slip in just after the queue
// was found empty, and then waits for the next stir.
#include <atomic>

#include "platform/sdl/sdl.h"

namespace {

std::atomic<uint32_t> stirs{0};
uint32_t emptied_at = 0;  // the count when the queue was last found empty
bool emptied = false;
bool watching = false;  // the watch is on: an empty queue can be trusted to stay so

int on_queued(void*, SDL_Event*) {
  stirs.fetch_add(1);
  return 0;
}

}  // namespace

namespace sdl {

bool events_quiet() { return emptied && stirs.load() == emptied_at; }

bool same_quiet_spell(QuietSpell* spell) {
  uint32_t now = stirs.load();
  bool quiet = emptied && now == emptied_at;
  if (quiet && spell->valid && spell->at == now) return true;
  spell->valid = quiet;
  spell->at = now;
  return false;
}

void events_stirred() { stirs.fetch_add(1); }

void watch_events() {
  // SDL forgets its watches when its events stop: once per window.
  SDL_DelEventWatch(on_queued, nullptr);
  SDL_AddEventWatch(on_queued, nullptr);
  watching = true;
  events_stirred();
}

bool next_event(SDL_Event* ev) {
  uint32_t at = stirs.load();
  if (emptied && at == emptied_at) return false;
  int got = SDL_PeepEvents(ev, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
  if (got > 0) return true;
  emptied = got == 0 && watching;
  emptied_at = at;
  return false;
}

}  // namespace sdl
