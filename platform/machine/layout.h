// Where the 4:3 picture lies in an output of any size, how window points
// map onto page pixels, and how the page is sampled to fill the picture
// sharply. Plain arithmetic without SDL, shared by the window, the
// benchmarks and the tests.
//
// The picture is the page enlarged by whole factors with nearest-neighbour
// sampling (at least as large as the picture on screen), then scaled
// smoothly down to the picture's size. Both steps are folded into one: for
// every output column (and row) a Tap names the one or two page pixels that
// the smooth step mixes and the weight of the second.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sdl {

constexpr int PAGE_W = 640, PAGE_H = 350;

struct Rect {
  int x, y, w, h;
};

// The largest 4:3 rectangle centred in an output of out_w x out_h pixels.
inline Rect fit_4_3(int out_w, int out_h) {
  int64_t ow = std::max(out_w, 1), oh = std::max(out_h, 1);
  int64_t w = ow, h = (w * 3 + 2) / 4;
  if (h > oh) {
    h = oh;
    w = (h * 4 + 1) / 3;
  }
  Rect r;
  r.w = static_cast<int>(std::max<int64_t>(w, 1));
  r.h = static_cast<int>(std::max<int64_t>(h, 1));
  r.x = static_cast<int>((ow - r.w) / 2);
  r.y = static_cast<int>((oh - r.h) / 2);
  return r;
}

// The part of an output of out_w x out_h pixels that is drawn: all of it, or
// where it is larger than the largest output (cap_w x cap_h; 0 for no cap)
// the centred part of that size: no more of a window can be seen at once,
// and what lies beyond is left black as the window came.
inline Rect drawn_area(int out_w, int out_h, int cap_w, int cap_h) {
  Rect a{0, 0, std::max(out_w, 1), std::max(out_h, 1)};
  if (cap_w > 0 && a.w > cap_w) {
    a.x = (a.w - cap_w) / 2;
    a.w = cap_w;
  }
  if (cap_h > 0 && a.h > cap_h) {
    a.y = (a.h - cap_h) / 2;
    a.h = cap_h;
  }
  return a;
}

// The 4:3 picture in an output: fit_4_3 within its drawn area.
inline Rect picture_rect(int out_w, int out_h, int cap_w, int cap_h) {
  Rect a = drawn_area(out_w, out_h, cap_w, cap_h);
  Rect p = fit_4_3(a.w, a.h);
  p.x += a.x;
  p.y += a.y;
  return p;
}

// A size is 4:3 when the picture fills it to the pixel.
inline bool is_4_3(int w, int h) {
  Rect r = fit_4_3(w, h);
  return r.w == w && r.h == h;
}

// The smallest whole factor that makes page_len at least dst_len, within a
// texture limit (0: none).
inline int prescale_factor(int dst_len, int page_len, int limit) {
  int f = std::max(1, (dst_len + page_len - 1) / page_len);
  if (limit > 0) f = std::max(1, std::min(f, limit / page_len));
  return f;
}

// One output column or row: page pixels p0 and p1 (p1 = p0 or p0 + 1) and
// the share of p1 in 256ths; w = 0 shows p0 alone.
struct Tap {
  uint16_t p0, p1, w;
};

// The taps of dst_len output pixels over page_len page pixels: sampled at
// the output pixels' centres from the page enlarged by prescale_factor, as
// a linear texture filter samples.
inline void make_taps(int dst_len, int page_len, Tap* out) {
  int64_t f = prescale_factor(dst_len, page_len, 0);
  int64_t big = page_len * f, two_d = 2 * static_cast<int64_t>(dst_len);
  for (int i = 0; i < dst_len; ++i) {
    // Sample position in enlarged texels, in units of 1 / (2 dst_len).
    int64_t num = (2 * static_cast<int64_t>(i) + 1) * big - dst_len;
    int64_t a = 0, t = 0;
    if (num > 0) {
      a = num / two_d;
      t = num % two_d;
    }
    if (a >= big - 1) {
      a = big - 1;
      t = 0;
    }
    int64_t b = t ? a + 1 : a;
    Tap tap;
    tap.p0 = static_cast<uint16_t>(a / f);
    tap.p1 = static_cast<uint16_t>(b / f);
    int64_t w = (t * 256 + two_d / 2) / two_d;
    tap.w = tap.p0 == tap.p1 ? 0 : static_cast<uint16_t>(w);
    if (tap.w >= 256) {
      tap.p0 = tap.p1;
      tap.w = 0;
    }
    if (tap.w == 0) tap.p1 = tap.p0;
    out[i] = tap;
  }
}

// Window point (wx, wy) to the page pixel under it. out_per_pt_x/y are the
// output pixels per window point (above 1 on high-DPI screens). The result
// may lie off the page (the bars, or beyond the window while a button is
// held) and stays within a range a 16-bit value holds.
inline void point_to_page(const Rect& pic, double out_per_pt_x, double out_per_pt_y, int wx,
                          int wy, int* px, int* py) {
  double ox = (wx + 0.5) * out_per_pt_x - pic.x, oy = (wy + 0.5) * out_per_pt_y - pic.y;
  double fx = std::clamp(ox * PAGE_W / pic.w, -1.0e4, 1.0e4);
  double fy = std::clamp(oy * PAGE_H / pic.h, -1.0e4, 1.0e4);
  *px = static_cast<int>(std::floor(fx));
  *py = static_cast<int>(std::floor(fy));
}

// The window point at the centre of page pixel (px, py).
inline void page_to_point(const Rect& pic, double out_per_pt_x, double out_per_pt_y, int px,
                          int py, int* wx, int* wy) {
  double ox = pic.x + (px + 0.5) * pic.w / PAGE_W;
  double oy = pic.y + (py + 0.5) * pic.h / PAGE_H;
  *wx = static_cast<int>(ox / out_per_pt_x);
  *wy = static_cast<int>(oy / out_per_pt_y);
}

}  // namespace sdl
