// Whole-screen expectations for the drawing tests: start from a known page,
// describe what should have changed, and compare every pixel.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <vector>

#include "platform/platform.h"

using Screen = std::vector<uint8_t>;

inline Screen page_copy() { return Screen(pf_page(), pf_page() + PF_WIDTH * PF_HEIGHT); }
inline Screen hidden_copy() { return Screen(pf_hidden(), pf_hidden() + PF_WIDTH * PF_HIDDEN_ROWS); }

inline void fill_page(uint8_t c) { std::memset(pf_page(), c, PF_WIDTH * PF_HEIGHT); }

// A page where neighbouring pixels differ, so a stray or shifted write shows.
inline void pattern_page() {
  for (int y = 0; y < PF_HEIGHT; ++y)
    for (int x = 0; x < PF_WIDTH; ++x) pf_page()[y * PF_WIDTH + x] = static_cast<uint8_t>((x * 7 + y * 3) % 16);
}

inline void paint(Screen& s, int x, int y, uint8_t c) {
  if (x >= 0 && x < PF_WIDTH && y >= 0 && y < PF_HEIGHT) s[y * PF_WIDTH + x] = c;
}

// Every pixel with x0 <= x <= x1 and y0 <= y <= y1.
inline void paint_rect(Screen& s, int x0, int y0, int x1, int y1, uint8_t c) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) paint(s, x, y, c);
}

// Compares a page got with want; on a difference names how many pixels
// differ and the first few of them.
inline ::testing::AssertionResult same_pixels(const Screen& want, const uint8_t* got) {
  std::ostringstream msg;
  int bad = 0;
  for (int i = 0; i < PF_WIDTH * PF_HEIGHT; ++i) {
    if (got[i] == want[i]) continue;
    if (bad < 8)
      msg << " (" << i % PF_WIDTH << "," << i / PF_WIDTH << ") is " << int(got[i]) << " not "
          << int(want[i]) << ";";
    ++bad;
  }
  if (bad == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << bad << " pixels differ:" << msg.str();
}

// The visible page compared with want.
inline ::testing::AssertionResult page_is(const Screen& want) { return same_pixels(want, pf_page()); }
