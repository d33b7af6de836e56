#include "platform/machine/layout.h"

#include <algorithm>
#include <cmath>

#include "platform/platform.h"

namespace view {

using machine::Rect;
namespace {

// The page's size as plain numbers, for the arithmetic with doubles.
constexpr double PAGE_W = PF_WIDTH, PAGE_H = PF_HEIGHT;

}  // namespace

void make_4_3(int* w, int* h, bool by_width) {
  if (by_width) *h = static_cast<int>((int64_t{*w} * 3 + 2) / 4);
  else *w = static_cast<int>((int64_t{*h} * 4 + 1) / 3);
}

int bars(const Rect& a, const Rect& p, Rect out[4]) {
  const int right = a.x + a.w, bottom = a.y + a.h;
  const Rect all[4] = {{a.x, a.y, a.w, p.y - a.y},
                       {a.x, p.y + p.h, a.w, bottom - p.y - p.h},
                       {a.x, p.y, p.x - a.x, p.h},
                       {p.x + p.w, p.y, right - p.x - p.w, p.h}};
  int n = 0;
  for (const Rect& b : all)
    if (b.w > 0 && b.h > 0) out[n++] = b;
  return n;
}

Rect fit_4_3(int out_w, int out_h) {
  int ow = std::max(out_w, 1), oh = std::max(out_h, 1);
  int w = ow, h = 0;
  make_4_3(&w, &h, true);
  if (h > oh) {
    h = oh;
    make_4_3(&w, &h, false);
  }
  Rect r;
  r.w = std::max(w, 1);
  r.h = std::max(h, 1);
  r.x = (ow - r.w) / 2;
  r.y = (oh - r.h) / 2;
  return r;
}

Rect drawn_area(int out_w, int out_h, int cap_w, int cap_h) {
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

Rect picture_rect(int out_w, int out_h, int cap_w, int cap_h) {
  Rect a = drawn_area(out_w, out_h, cap_w, cap_h);
  Rect p = fit_4_3(a.w, a.h);
  p.x += a.x;
  p.y += a.y;
  return p;
}

bool is_4_3(int w, int h) {
  Rect r = fit_4_3(w, h);
  return r.w == w && r.h == h;
}

int prescale_factor(int dst_len, int page_len, int limit) {
  int f = std::max(1, (dst_len + page_len - 1) / page_len);
  if (limit > 0) f = std::max(1, std::min(f, limit / page_len));
  return f;
}

void make_taps(int dst_len, int page_len, Tap* out) {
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

void point_to_page(const Rect& pic, double out_per_pt_x, double out_per_pt_y, int wx, int wy,
                   int* px, int* py) {
  double ox = (wx + 0.5) * out_per_pt_x - pic.x, oy = (wy + 0.5) * out_per_pt_y - pic.y;
  double fx = std::clamp(ox * PAGE_W / pic.w, -1.0e4, 1.0e4);
  double fy = std::clamp(oy * PAGE_H / pic.h, -1.0e4, 1.0e4);
  *px = static_cast<int>(std::floor(fx));
  *py = static_cast<int>(std::floor(fy));
}

void page_to_point(const Rect& pic, double out_per_pt_x, double out_per_pt_y, int px, int py,
                   int* wx, int* wy) {
  double ox = pic.x + (px + 0.5) * pic.w / PAGE_W;
  double oy = pic.y + (py + 0.5) * pic.h / PAGE_H;
  *wx = static_cast<int>(ox / out_per_pt_x);
  *wy = static_cast<int>(oy / out_per_pt_y);
}

}  // namespace view
