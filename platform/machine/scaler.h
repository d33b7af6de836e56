// The page of colour indices drawn into 32-bit pixels of any byte order at
// any size, through the taps of layout.h, for a part of the picture or all
// of it.
// Every backend that shows the page draws it through this, as do the tools,
// the benchmarks and the tests.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/machine/layout.h"

namespace view {

// The taps of one picture size, and for every page column and row the
// output columns and rows that show it.
struct Scaler {
  int w = 0, h = 0;  // the picture's size in output pixels
  std::vector<Tap> tx, ty;
  std::vector<int> col_lo, col_hi, row_lo, row_hi;  // [lo, hi) per page pixel
  std::vector<uint32_t> row_a, row_b;                // rows enlarged across
};

// Prepares the taps for a picture of w x h output pixels.
void scaler_setup(Scaler& s, int w, int h);

// Draws the output pixels [x0, x1) x [y0, y1) of the picture (picture
// coordinates). dst points at the picture's top left pixel, pitch in bytes;
// palette holds the 16 colours as pixels of the output's format, each
// colour channel in a byte of its own.
void scaler_draw(Scaler& s, const uint8_t* page, const uint32_t palette[16], int x0, int x1,
                 int y0, int y1, uint8_t* dst, int pitch);

// The same for output rectangle r of the picture (within it; nothing
// otherwise) into a buffer of that rectangle alone: dst points at r's top
// left pixel.
void scaler_draw_part(Scaler& s, const uint8_t* page, const uint32_t palette[16], const machine::Rect& r,
                      uint8_t* dst, int pitch);

// The output rectangle (picture coordinates) that shows page pixels
// [px0, px1) x [py0, py1); empty (w or h 0) when none of them is shown.
machine::Rect scaler_cover(const Scaler& s, int px0, int px1, int py0, int py1);

}  // namespace view
