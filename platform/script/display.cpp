// The screen as a colour-index model: a visible page of 640 x 350 bytes and a
// hidden page of 640 x 409 bytes, one EGA colour index per pixel.
#include <cstring>

#include "platform/posix/posix.h"
#include "platform/script/internal.h"

namespace {
uint8_t visible[PF_WIDTH * PF_HEIGHT];
uint8_t hidden[PF_WIDTH * PF_HIDDEN_ROWS];
bool display_present = true;
}  // namespace

namespace scr {
void display_reset() {
  std::memset(visible, 0, sizeof visible);
  std::memset(hidden, 0, sizeof hidden);
  display_present = true;
}
void display_set_present(bool present) { display_present = present; }
}  // namespace scr

int16_t pf_display_check() { return display_present ? 1 : 0; }

// A mode set clears the video memory, as the BIOS does; the text mode also
// clears the terminal the text screen stands for.
void pf_set_mode(uint8_t mode) {
  std::memset(visible, 0, sizeof visible);
  std::memset(hidden, 0, sizeof hidden);
  if (mode == 3) pf_posix_clear_terminal();
}

void pf_clear_text() { pf_posix_clear_terminal(); }

uint8_t* pf_page() { return visible; }
uint8_t* pf_hidden() { return hidden; }
