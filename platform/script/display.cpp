// The script backend's screen: the display check and the mode sets over the
// machine's pages (platform/machine/screen.cpp), and the check of the
// screen primitives' reports that TORIX_CHECK_PAGE_REPORTS asks for.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/machine/screen.h"
#include "platform/posix/posix.h"
#include "platform/script/internal.h"
#include "platform/script/script.h"

namespace {
bool display_present = true;

// The visible page as the last set of the text mode found it.
uint8_t before_text[PF_WIDTH * PF_HEIGHT];
bool in_text = false;

// The check of the screen primitives' reports, pixel by pixel.
bool checking = std::getenv("TORIX_CHECK_PAGE_REPORTS") != nullptr;
uint8_t* visible = pf_page();
uint8_t last[PF_WIDTH * PF_HEIGHT];      // the page when the check last looked
uint8_t reported[PF_WIDTH * PF_HEIGHT];  // 1: reported since

void report(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, PF_WIDTH - 1);
  y2 = std::min(y2, PF_HEIGHT - 1);
  for (int y = y1; y <= y2 && x1 <= x2; ++y) std::memset(reported + y * PF_WIDTH + x1, 1, x2 - x1 + 1);
}

// The scripted screen is read whole when asked for; the reports are only
// kept for their check.
void on_report(int x1, int y1, int x2, int y2) {
  if (checking) report(x1, y1, x2, y2);
}
[[maybe_unused]] const bool hooked = (screen::report_hook = on_report, true);
}  // namespace

namespace scr {
void display_reset() {
  screen::mode_set();
  in_text = false;
  display_present = true;
  std::memset(last, 0, sizeof last);
  std::memset(reported, 0, sizeof reported);
}

void check_page_reports() {
  if (!checking) return;
  long unreported = 0, n = 0;
  script_page_reports(&unreported, &n);
  if (unreported > 0)
    std::fprintf(stderr, "torix-headless: %ld pixels changed without a report\n", unreported);
}
void display_set_present(bool present) { display_present = present; }

void show_last_screen() {
  if (in_text) std::memcpy(visible, before_text, sizeof before_text);
}
}  // namespace scr

int16_t pf_display_check() { return display_present ? 1 : 0; }

// A mode set clears the video memory, as the BIOS does; the text mode also
// clears the terminal the text screen stands for.
void pf_set_mode(uint8_t mode) {
  in_text = mode == 3;
  if (in_text) std::memcpy(before_text, visible, sizeof before_text);
  screen::mode_set();
  report(0, 0, PF_WIDTH - 1, PF_HEIGHT - 1);
  if (mode == 3) pf_posix_clear_terminal();
}

void pf_clear_text() { pf_posix_clear_terminal(); }

void script_check_page_reports(bool on) {
  checking = on;
  std::memcpy(last, visible, sizeof last);
  std::memset(reported, 0, sizeof reported);
}

void script_page_reports(long* unreported, long* reported_pixels) {
  *unreported = *reported_pixels = 0;
  for (int i = 0; i < PF_WIDTH * PF_HEIGHT; ++i) {
    *reported_pixels += reported[i];
    if (!reported[i] && visible[i] != last[i]) ++*unreported;
  }
  std::memcpy(last, visible, sizeof last);
  std::memset(reported, 0, sizeof reported);
}
