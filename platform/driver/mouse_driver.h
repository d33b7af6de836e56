// The mouse driver of the backends that follow a real pointer (the desktop
// window, the browser page). It keeps the show counter, the limits, the
// position and the queue of what the pointer did that the game has not read
// yet; mouse_driver.cpp defines pf_mouse_reset, pf_mouse_show, pf_mouse_hide
// and the limits. Each backend fills the queue from its own events and
// defines the read, the placing and the close handler over the functions here.
#pragma once
#include <cstdint>

namespace mouse_driver {

// Queues a movement to page pixel (x, y), before the limits. Movements
// coalesce: one replaces the movement queued just before it.
void queue_move(int x, int y);
// Queues a change of the buttons to `now` at (x, y). Each one stays an entry
// of its own, so that a press and a release between two reads still come out
// as a click. False, and nothing queued, when the buttons already are so.
bool queue_buttons(int16_t now, int x, int y);
// The buttons after every queued change.
int16_t queued_buttons();
bool queue_empty();
// The position of the newest queued change; with none, the driver's position.
void newest_position(int* x, int* y);

// Takes the oldest queued change into the driver's state: one per read.
void take_change();
// What a read returns: the buttons and the position inside the limits.
void report(int16_t* buttons, int16_t* x, int16_t* y);

// Places the pointer at (x, y) inside the limits. Queued movements happened
// before and are forgotten; queued button changes now happen there.
void place(int16_t x, int16_t y);
// The driver's position, as last taken or placed.
void position(int* x, int* y);

// The show counter has reached 0.
bool pointer_shown();

// Empties the queue and lets go of every button.
void forget_input();

}  // namespace mouse_driver
