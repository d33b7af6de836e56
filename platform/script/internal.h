// State shared by the parts of the script backend.
#pragma once
#include <cstdint>

#include "platform/platform.h"

namespace scr {

struct Mouse {
  int16_t buttons = 0;  // bit 0 left, 1 right, 2 middle
  int16_t x = PF_WIDTH / 2, y = PF_HEIGHT / 2;
  int16_t min_x = 0, max_x = PF_WIDTH - 1, min_y = 0, max_y = PF_HEIGHT - 1;
  int show = -1;  // the driver's show counter; visible at 0
  bool present = true;
  long reads = 0;
};

extern Mouse mouse;
extern void (*close_handler)();

// Moves the pointer to (x, y), kept inside the limits as the driver does.
void mouse_place(long x, long y);

// Runs the script up to the next state to be returned by a mouse read.
void script_advance();

void sound_reset();
void display_reset();
void display_set_present(bool present);
// With TORIX_CHECK_PAGE_REPORTS in the environment: complains on standard
// error about every tile of the page that changed since the previous call
// without a pf_page_changed report (called at each mouse read, where the
// other backends show the page).
void check_page_reports();

// The clock: fixed at seconds when fixed, else the real one.
void clock_fix(bool fixed, long seconds);

}  // namespace scr
