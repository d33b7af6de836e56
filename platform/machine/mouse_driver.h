// The mouse driver of every backend: the show counter, the limits, the
// position and the queue of what the pointer did that the game has not read
// yet; mouse_driver.cpp defines pf_mouse_reset, pf_mouse_show, pf_mouse_hide
// and the limits. Each backend fills the queue from its own events (the
// desktop window's and the browser page's pointer, the script's commands)
// and defines the read, the placing and the close handler over the
// functions here. The driver's position always lies inside its limits.
#pragma once
#include <cstdint>

namespace mouse_driver {

// Queues a movement to page pixel (x, y), before the limits. A movement is
// read only when nothing follows it before the read: the next movement or
// button change replaces it, as a driver that is polled shows only where
// the pointer is at the reading.
void queue_move(int x, int y);
// Queues a change of the buttons to `now` at (x, y). Each one stays an entry
// of its own, so that a press and a release between two reads still come out
// as a click. False, and nothing queued, when the buttons already are so.
//
// The queue never loses the newest state: when it is full, its two oldest
// entries are merged into one that ends as the second ends (a press and its
// release merge into nothing), except that a release at its head, which the
// game has yet to see, is kept and the two after it are merged instead.
bool queue_buttons(int16_t now, int x, int y);
// The game blocks (a file operation, a lock wait, the tone, a delay): from
// block_begins to block_ends what the pointer does moves it and changes
// which buttons are held, but counts no press and no release. It is queued
// as one change, the state at the end, so that the first read after the
// block sees the buttons as they are then. Entries queued before stay.
void block_begins();
void block_ends();
// The buttons after every queued change.
int16_t queued_buttons();
bool queue_empty();
// The position of the newest queued change; with none, the driver's position.
void newest_position(int* x, int* y);

// Takes the oldest queued change into the driver's state: one per read.
void take_change();
// What a read returns: the buttons and the position.
void report(int16_t* buttons, int16_t* x, int16_t* y);

// Places the pointer at (x, y) inside the limits. Queued movements happened
// before and are forgotten; queued button changes now happen there.
void place(int16_t x, int16_t y);
// The driver's position, as last taken or placed.
void position(int* x, int* y);

// The show counter: -1 after a reset, visible at 0.
int show_counter();
// The show counter has reached 0.
bool pointer_shown();

// Empties the queue and lets go of every button.
void forget_input();

// Option for a backend that can run without a pointing device (the script
// backend's --no-mouse): while absent, pf_mouse_reset returns 0. A backend
// that follows a real pointer leaves it present.
void set_present(bool present);

// A fresh driver: present, nothing queued, no button held, the pointer in
// the middle of the page, the limits the whole page, the counter at -1.
void clear();

}  // namespace mouse_driver
