// Before the game blocks: a file operation, a lock wait, the tone, a delay.
// Defined in read_step.cpp, over the window host (window_host.h).
#pragma once

namespace machine {

// What every blocking service calls before it blocks (waiting false), and
// every few milliseconds while an open waits for another holder's lock
// (waiting true). With a window host: what was drawn is shown before the
// game blocks; during a lock wait the window's events are taken and the
// window is drawn again as it needs, so that it answers; and what the
// pointer does until the next read counts no press and no release
// (mouse_driver::block_begins). Without one, nothing.
void before_block(bool waiting);

// A backend's own part besides (the browser's recording brought up to
// date), called first; nullptr for none.
void set_block_hook(void (*fn)(bool waiting));

}  // namespace machine
