/*
 * Finds the pixels a square or its frame covers by drawing it alone on a zeroed page and gathering
 * whatever is nonzero. The dimensions set through layout decide which squares all_squares lists.
 * Both probes wipe the shared page, so a drawing needed later must be copied first.
 */
#include "support/cube_pixels.h"

#include <algorithm>
#include <cstring>

#include "platform/platform.h"
#include "shell/torix.h"
#include "video/video.h"

void clear_page() { std::memset(pf_page(), 0, PF_WIDTH * PF_HEIGHT); }

void layout(int l, int h, int t) {
  LAENGE = static_cast<int16_t>(l);
  HOEHE = static_cast<int16_t>(h);
  TIEFE = static_cast<int16_t>(t);
  clear_page();
  CALC();
}

std::vector<Square> all_squares() {
  std::vector<Square> out;
  // Faces f and f + 3 have the same size. For 4x2x3 that gives 2 * (8 + 6 + 12) = 52 squares.
  for (int f = 0; f < 6; f++) {
    int nx = (f % 3 == 1) ? TIEFE : LAENGE;
    int ny = (f % 3 == 2) ? TIEFE : HOEHE;
    for (int x = 0; x < nx; x++)
      for (int y = 0; y < ny; y++) out.push_back({f, x, y});
  }
  return out;
}

std::vector<std::array<int, 3>> all_dimensions() {
  std::vector<std::array<int, 3>> out;
  for (int l = 2; l <= 5; l++)
    for (int h = 1; h <= 5; h++)
      for (int t = 1; t <= 5; t++) out.push_back({l, h, t});
  return out;
}

// The stride is fixed at 5x5 per face whatever the dimensions: {2, 1, 3} gives 50 + 5 + 3 = 58.
int cu_index(const Square& s) { return 25 * s[0] + 5 * s[1] + s[2]; }

namespace {

// Collects and erases every nonzero pixel of the view that holds the square.
// The page is zero everywhere else, so scanning the view box is enough.
std::vector<int> collect(const Square& s) {
  int left = s[0] < 3 ? KS[0] : KS[4], top = s[0] < 3 ? KS[1] : KS[5];
  int right = s[0] < 3 ? KS[2] : KS[6], bottom = s[0] < 3 ? KS[3] : KS[7];
  std::vector<int> px;
  uint8_t* page = pf_page();
  // Scanning row by row yields ascending indices, so the result needs no sort.
  for (int y = std::max(0, top - 1); y <= std::min(PF_HEIGHT - 1, bottom + 1); y++)
    for (int x = std::max(0, left - 1); x <= std::min(PF_WIDTH - 1, right + 1); x++) {
      int i = y * PF_WIDTH + x;
      if (page[i] != 0) {
        px.push_back(i);
        page[i] = 0;
      }
    }
  return px;
}

}  // namespace

std::vector<int> square_pixels(const Square& s) {
  clear_page();
  uint8_t keep = G_CU[cu_index(s)];
  // A square of colour 0 would be invisible to collect, so 15 is lent for the drawing and the real
  // colour put back.
  G_CU[cu_index(s)] = 15;
  DRAWSQUARE(static_cast<int16_t>(s[0]), static_cast<int16_t>(s[1]), static_cast<int16_t>(s[2]));
  G_CU[cu_index(s)] = keep;
  return collect(s);
}

std::vector<int> frame_pixels(const Square& s) {
  clear_page();
  ENLIGHT(static_cast<int16_t>(s[0]), static_cast<int16_t>(s[1]), static_cast<int16_t>(s[2]), 15);
  return collect(s);
}

int count_colour(int c) {
  const uint8_t* page = pf_page();
  return static_cast<int>(std::count(page, page + PF_WIDTH * PF_HEIGHT, c));
}
