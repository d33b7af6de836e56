// Before the game blocks: a file operation, a lock wait, the tone, a delay.
#pragma once
#include <cstdint>

namespace machine {

// What every blocking service calls before it blocks (waiting false), and
// every few milliseconds while an open waits for another holder's lock
// (waiting true). It runs the hook set below: with a window host
// (window_host.h) the machine's wait before blocking, which shows what was
// drawn before the game blocks, takes the window's events during a lock
// wait and draws the window again as it needs, so that it answers, and has
// what the pointer does until the next read count no press and no release
// (mouse_driver::block_begins). Without a hook, nothing.
void before_block(bool waiting);

// The start of every host's pf_sound: false when there is no tone to make
// (hz 0, or the beep muted: mute.h; the tone is switched off, pf_nosound);
// else what was drawn is shown first (before_block), and the host starts
// the tone.
bool tone_starts(uint16_t hz);

// The hook of before_block: set by machine::set_window_host (read_step.cpp)
// for a backend with a window, or by a test; nullptr for none.
void set_block_hook(void (*fn)(bool waiting));

}  // namespace machine
