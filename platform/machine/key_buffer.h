// The BIOS keyboard buffer, as every backend keeps it: room for 15
// keystrokes, read by pf_key_waiting and pf_key_read (key_buffer.cpp).
#pragma once
#include <cstdint>

namespace key_buffer {

// Adds a keystroke, the scan code in the high byte and the character in the
// low one; a full buffer loses it.
void push(uint16_t code);
// Empties the buffer.
void clear();

}  // namespace key_buffer
