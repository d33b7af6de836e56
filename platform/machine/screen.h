// The EGA's video memory as every backend has it: the visible and the hidden
// page of colour indices (pf_page, pf_hidden), the screen primitives'
// reports (pf_page_changed), and the page as the display last showed it.
// screen.cpp defines those three platform functions; a backend's
// pf_set_mode calls mode_set, and its present puts what take_changes hands
// it, read from pf_page().
#pragma once
#include <cstdint>

#include "platform/machine/dirty_tiles.h"

namespace screen {

using Rect = machine::Rect;  // page pixels
enum { MAX_RECTS = 32 };

// A mode set: both pages become colour 0, and the whole page is to be shown.
void mode_set();

// True when the page differs from what the display last showed, in a
// reported tile. Compares only reported tiles, and each of them once.
bool changed();

// What to put on the display to show the page as it is now: at most
// MAX_RECTS rectangles into out and their count, or -1 for the whole page.
// From here on the page counts as shown.
int take_changes(machine::Rect out[MAX_RECTS]);

// Called with every report as well (the script backend's check of them);
// nullptr for none.
extern void (*report_hook)(int x1, int y1, int x2, int y2);

}  // namespace screen
