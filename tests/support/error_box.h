// The error box that Load, Save and Quit show for a device error, drawn in
// process by the game's own procedures, to hold a screen dump against.
#pragma once
#include <cstdint>

#include "support/headless.h"

// Each code's message and the column it starts at: 1 write-protected,
// 2 not ready, 3 any other error. Code 0 has no box.
extern const char* const BOX_MESSAGE[4];
extern const int16_t BOX_MESSAGE_COL[4];

// The whole page with the box for code on black. The first call loads the
// built font from TORIX_DATA_DIR.
Bytes expected_box(int code);

// True if the screen dump got shows the box for code over its window and
// frame (x 199..440, y 139..210).
bool box_is(const Bytes& got, int code);
