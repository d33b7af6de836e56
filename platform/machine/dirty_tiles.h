// The parts of the visible page drawn on since the window (or canvas) last
// showed it, kept by the backends that show the page from what
// pf_page_changed reports: tiles of 32 x 14 pixels, 20 across and 25 down.
// A report only sets bits; the page itself is compared with what was shown
// only inside the reported tiles, so a read with nothing drawn scans nothing.
#pragma once
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/machine/rect.h"
#include "platform/platform.h"

namespace tiles {

enum { TW = 32, TH = 14, COLS = PF_WIDTH / TW, ROWS = PF_HEIGHT / TH };
static_assert(COLS * TW == PF_WIDTH && ROWS * TH == PF_HEIGHT && COLS <= 32, "tiles cover the page");

struct Dirty {
  uint32_t rows[ROWS] = {};  // bit c: tile column c of that tile row
  bool any = false;
  bool settled = true;  // tiles compared since the last report

  // Pixels x1..x2, y1..y2 (edges included, in any order, clipped to the page).
  void mark(int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x2 < 0 || y2 < 0 || x1 >= PF_WIDTH || y1 >= PF_HEIGHT) return;
    x1 = x1 < 0 ? 0 : x1;
    y1 = y1 < 0 ? 0 : y1;
    x2 = x2 >= PF_WIDTH ? PF_WIDTH - 1 : x2;
    y2 = y2 >= PF_HEIGHT ? PF_HEIGHT - 1 : y2;
    int c1 = x1 / TW, c2 = x2 / TW;
    uint32_t bits = (c2 - c1 == 31 ? ~0u : ((1u << (c2 - c1 + 1)) - 1)) << c1;
    for (int r = y1 / TH; r <= y2 / TH; ++r) rows[r] |= bits;
    any = true;
    settled = false;
  }

  void mark_all() { mark(0, 0, PF_WIDTH - 1, PF_HEIGHT - 1); }

  void clear() {
    std::memset(rows, 0, sizeof rows);
    any = false;
    settled = true;
  }

  bool is(int r, int c) const { return (rows[r] >> c) & 1u; }

  // Forgets the reported tiles where now is what before holds (drawn over
  // with the same pixels); true when a changed tile remains.
  bool settle(const uint8_t* now, const uint8_t* before) {
    if (settled) return any;
    settled = true;
    any = false;
    for (int r = 0; r < ROWS; ++r) {
      for (int c = 0; c < COLS && (rows[r] >> c); ++c) {
        if (!is(r, c)) continue;
        if (tile_same(now, before, r, c))
          rows[r] &= ~(1u << c);
        else
          any = true;
      }
    }
    return any;
  }

  // Every reported tile of now copied into before.
  void copy(const uint8_t* now, uint8_t* before) const {
    for (int r = 0; r < ROWS; ++r)
      for (int c = 0; c < COLS && (rows[r] >> c); ++c)
        if (is(r, c))
          for (int y = r * TH; y < (r + 1) * TH; ++y)
            std::memcpy(before + y * PF_WIDTH + c * TW, now + y * PF_WIDTH + c * TW, TW);
  }

  static bool tile_same(const uint8_t* a, const uint8_t* b, int r, int c) {
    for (int y = r * TH; y < (r + 1) * TH; ++y)
      if (std::memcmp(a + y * PF_WIDTH + c * TW, b + y * PF_WIDTH + c * TW, TW) != 0) return false;
    return true;
  }
};

// The tiles as rectangles of page pixels, runs along a tile row merged with
// the same run of the row above, at most max_rects of them (n_out); false
// when there are more, or more than half the tiles: then the whole page is
// to be drawn.
inline bool rects(const Dirty& d, machine::Rect* out, int max_rects, int* n_out) {
  *n_out = 0;
  int count = 0;
  for (int r = 0; r < ROWS; ++r) count += __builtin_popcount(d.rows[r]);
  if (count * 2 > ROWS * COLS) return false;
  int n = 0;
  for (int r = 0; r < ROWS; ++r) {
    for (int c = 0; c < COLS;) {
      if (!d.is(r, c)) {
        ++c;
        continue;
      }
      int c1 = c;
      while (c1 < COLS && d.is(r, c1)) ++c1;
      machine::Rect run{c * TW, r * TH, (c1 - c) * TW, TH};
      bool merged = false;
      for (int i = 0; i < n && !merged; ++i) {
        if (out[i].x == run.x && out[i].w == run.w && out[i].y + out[i].h == run.y) {
          out[i].h += TH;
          merged = true;
        }
      }
      if (!merged) {
        if (n == max_rects) return false;
        out[n++] = run;
      }
      c = c1;
    }
  }
  *n_out = n;
  return true;
}

}  // namespace tiles
