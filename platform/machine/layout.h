// Where the 4:3 picture lies in an output of any size, how window points
// map onto page pixels, and how the page is sampled to fill the picture
// sharply. Plain arithmetic shared by every backend that shows the page,
// the tools, the benchmarks and the tests.
//
// The picture is the page enlarged by whole factors with nearest-neighbour
// sampling (at least as large as the picture on screen), then scaled
// smoothly down to the picture's size. Both steps are folded into one: for
// every output column (and row) a Tap names the one or two page pixels that
// the smooth step mixes and the weight of the second.
#pragma once
#include <cstdint>

#include "platform/machine/rect.h"

namespace view {

// The smallest window the game opens or keeps, 4:3.
enum { MIN_WINDOW_W = 160, MIN_WINDOW_H = 120 };

// A size made 4:3: by its width, the height following (by_width), else by
// its height.
void make_4_3(int* w, int* h, bool by_width);

// The black bars of an area around the picture in it: their count, the
// empty ones left out.
int bars(const machine::Rect& area, const machine::Rect& pic, machine::Rect out[4]);

// The largest 4:3 rectangle centred in an output of out_w x out_h pixels.
machine::Rect fit_4_3(int out_w, int out_h);

// The part of an output of out_w x out_h pixels that is drawn: all of it, or
// where it is larger than the largest output (cap_w x cap_h; 0 for no cap)
// the centred part of that size: no more of a window can be seen at once,
// and what lies beyond is left black as the window came.
machine::Rect drawn_area(int out_w, int out_h, int cap_w, int cap_h);

// The 4:3 picture in an output: fit_4_3 within its drawn area.
machine::Rect picture_rect(int out_w, int out_h, int cap_w, int cap_h);

// A size is 4:3 when the picture fills it to the pixel.
bool is_4_3(int w, int h);

// The smallest whole factor that makes page_len at least dst_len, within a
// texture limit (0: none).
int prescale_factor(int dst_len, int page_len, int limit);

// One output column or row: page pixels p0 and p1 (p1 = p0 or p0 + 1) and
// the share of p1 in 256ths; w = 0 shows p0 alone.
struct Tap {
  uint16_t p0, p1, w;
};

// The taps of dst_len output pixels over page_len page pixels: sampled at
// the output pixels' centres from the page enlarged by prescale_factor, as
// a linear texture filter samples.
void make_taps(int dst_len, int page_len, Tap* out);

// Window point (wx, wy) to the page pixel under it. out_per_pt_x/y are the
// output pixels per window point (above 1 on high-DPI screens). The result
// may lie off the page (the bars, or beyond the window while a button is
// held) and stays within a range a 16-bit value holds.
void point_to_page(const machine::Rect& pic, double out_per_pt_x, double out_per_pt_y, int wx, int wy,
                   int* px, int* py);

// The window point at the centre of page pixel (px, py).
void page_to_point(const machine::Rect& pic, double out_per_pt_x, double out_per_pt_y, int px, int py,
                   int* wx, int* wy);

}  // namespace view
