// The page drawn at the picture's size: each output row mixes at most two
// page rows, each of them first enlarged across into a row of output
// pixels; two such rows are kept, since neighbouring output rows share them.
#include "platform/machine/scaler.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>

#include "platform/platform.h"

namespace view {

using machine::Rect;
namespace {

// a and b mixed, b's share w / 256, every byte a channel of its own.
inline uint32_t mix(uint32_t a, uint32_t b, uint32_t w) {
  uint32_t iw = 256 - w;
  uint32_t lo = (((a & 0x00FF00FFu) * iw + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
  uint32_t hi = (((a >> 8) & 0x00FF00FFu) * iw + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
  return lo | hi;
}

void widen(const Scaler& s, const uint8_t* prow, const uint32_t* pal, int x0, int x1,
           uint32_t* out) {
  const Tap* t = s.tx.data();
  for (int i = x0; i < x1; ++i) {
    uint8_t a = prow[t[i].p0] & 15, b = prow[t[i].p1] & 15;
    *out++ = a == b ? pal[a] : mix(pal[a], pal[b], t[i].w);
  }
}

void spans(const std::vector<Tap>& taps, int page_len, std::vector<int>& lo,
           std::vector<int>& hi) {
  lo.assign(page_len, INT_MAX);
  hi.assign(page_len, 0);
  for (int i = 0; i < static_cast<int>(taps.size()); ++i) {
    for (int p : {static_cast<int>(taps[i].p0), static_cast<int>(taps[i].p1)}) {
      lo[p] = std::min(lo[p], i);
      hi[p] = std::max(hi[p], i + 1);
    }
  }
}

// Output pixels [x0, x1) x [y0, y1), within the picture, into rows that
// begin at pixel (x0, y0): first, pitch bytes apart.
void draw_rows(Scaler& s, const uint8_t* page, const uint32_t palette[16], int x0, int x1,
               int y0, int y1, uint8_t* first, int pitch) {
  int n = x1 - x0;
  if (n <= 0) return;
  int held_a = -1, held_b = -1;  // page rows enlarged in row_a, row_b
  // The enlarged page row q. Rows come in rising order: the older of the two
  // held is replaced, never the one asked for just before (keep).
  auto row = [&](int q, int keep) -> const uint32_t* {
    if (held_a == q) return s.row_a.data();
    if (held_b == q) return s.row_b.data();
    bool into_a = keep >= 0 ? held_a != keep : held_a < held_b;
    uint32_t* out = into_a ? s.row_a.data() : s.row_b.data();
    (into_a ? held_a : held_b) = q;
    widen(s, page + q * PF_WIDTH, palette, x0, x1, out);
    return out;
  };
  for (int y = y0; y < y1; ++y) {
    const Tap& t = s.ty[y];
    uint32_t* o = reinterpret_cast<uint32_t*>(first + static_cast<ptrdiff_t>(y - y0) * pitch);
    const uint32_t* r0 = row(t.p0, -1);
    if (t.w == 0) {
      std::memcpy(o, r0, n * sizeof(uint32_t));
      continue;
    }
    const uint32_t* r1 = row(t.p1, t.p0);
    // Most of a picture is areas of one colour, where two rows agree.
    for (int i = 0; i < n; ++i) o[i] = r0[i] == r1[i] ? r0[i] : mix(r0[i], r1[i], t.w);
  }
}

}  // namespace

void scaler_setup(Scaler& s, int w, int h) {
  s.w = std::max(w, 1);
  s.h = std::max(h, 1);
  s.tx.resize(s.w);
  s.ty.resize(s.h);
  make_taps(s.w, PF_WIDTH, s.tx.data());
  make_taps(s.h, PF_HEIGHT, s.ty.data());
  spans(s.tx, PF_WIDTH, s.col_lo, s.col_hi);
  spans(s.ty, PF_HEIGHT, s.row_lo, s.row_hi);
  s.row_a.resize(s.w);
  s.row_b.resize(s.w);
}

void scaler_draw(Scaler& s, const uint8_t* page, const uint32_t palette[16], int x0, int x1,
                 int y0, int y1, uint8_t* dst, int pitch) {
  x0 = std::clamp(x0, 0, s.w);
  x1 = std::clamp(x1, x0, s.w);
  y0 = std::clamp(y0, 0, s.h);
  y1 = std::clamp(y1, y0, s.h);
  draw_rows(s, page, palette, x0, x1, y0, y1,
            dst + static_cast<ptrdiff_t>(y0) * pitch + static_cast<ptrdiff_t>(x0) * 4, pitch);
}

void scaler_draw_part(Scaler& s, const uint8_t* page, const uint32_t palette[16], const Rect& r,
                      uint8_t* dst, int pitch) {
  if (r.x < 0 || r.y < 0 || r.x + r.w > s.w || r.y + r.h > s.h || r.h <= 0) return;
  draw_rows(s, page, palette, r.x, r.x + r.w, r.y, r.y + r.h, dst, pitch);
}

Rect scaler_cover(const Scaler& s, int px0, int px1, int py0, int py1) {
  Rect r{0, 0, 0, 0};
  int xl = INT_MAX, xh = 0, yl = INT_MAX, yh = 0;
  for (int p = std::max(px0, 0); p < std::min<int>(px1, PF_WIDTH); ++p) {
    xl = std::min(xl, s.col_lo[p]);
    xh = std::max(xh, s.col_hi[p]);
  }
  for (int p = std::max(py0, 0); p < std::min<int>(py1, PF_HEIGHT); ++p) {
    yl = std::min(yl, s.row_lo[p]);
    yh = std::max(yh, s.row_hi[p]);
  }
  if (xl >= xh || yl >= yh) return r;
  return Rect{xl, yl, xh - xl, yh - yl};
}

}  // namespace view
