// Before the game blocks: a file operation, a lock wait, the tone, a delay.
#pragma once

namespace machine {

// The window host's part, set once at start (none on a host with no
// window): called with waiting false before each file operation, the tone
// and a delay, so that what was drawn is on the screen before the game
// blocks, and with waiting true every few milliseconds while an open waits
// for another holder's lock, so that the window stays drawn and answers.
void set_block_hook(void (*fn)(bool waiting));

// What every blocking service calls before it blocks, and while it waits.
void before_block(bool waiting);

}  // namespace machine
