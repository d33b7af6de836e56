// MOVE: shifts the ring of one slice by one square and redraws the ring.
#include "shell/torix.h"
#include "video/video.h"

namespace {

struct Ring {
  int16_t n = 0;
  uint8_t* at;  // indices into G_CU, in ring order
  void add(int16_t f, int16_t x, int16_t y) { at[n++] = static_cast<uint8_t>(25 * f + 5 * x + y); }
};

// The squares around slice s of an axis, in the order in which direction 1
// carries each colour to the next square (the list closes on itself).
void ring_of(Ring& r, int16_t wie, int16_t s, int16_t wox) {
  switch (wie) {
    case 0:
      for (int16_t x = 0; x < LAENGE; x++) r.add(2, x, s);
      for (int16_t y = static_cast<int16_t>(HOEHE - 1); y >= 0; y--) r.add(1, s, y);
      for (int16_t x = 0; x < LAENGE; x++) r.add(5, x, wox);
      for (int16_t y = static_cast<int16_t>(HOEHE - 1); y >= 0; y--) r.add(4, wox, y);
      break;
    case 1:
      for (int16_t y = 0; y < HOEHE; y++) r.add(0, s, y);
      for (int16_t y = 0; y < TIEFE; y++) r.add(2, s, y);
      for (int16_t y = 0; y < HOEHE; y++) r.add(3, wox, y);
      for (int16_t y = 0; y < TIEFE; y++) r.add(5, wox, y);
      break;
    default:
      for (int16_t x = static_cast<int16_t>(LAENGE - 1); x >= 0; x--) r.add(0, x, s);
      for (int16_t x = static_cast<int16_t>(TIEFE - 1); x >= 0; x--) r.add(4, x, wox);
      for (int16_t x = static_cast<int16_t>(LAENGE - 1); x >= 0; x--) r.add(3, x, wox);
      for (int16_t x = static_cast<int16_t>(TIEFE - 1); x >= 0; x--) r.add(1, x, s);
      break;
  }
}

void redraw(int16_t wie, int16_t s, int16_t wox) {
  switch (wie) {
    case 0:
      for (int16_t x = 0; x < LAENGE; x++) DRAWSQUARE(2, x, s);
      for (int16_t y = 0; y < HOEHE; y++) DRAWSQUARE(1, s, y);
      for (int16_t x = 0; x < LAENGE; x++) DRAWSQUARE(5, x, wox);
      for (int16_t y = 0; y < HOEHE; y++) DRAWSQUARE(4, wox, y);
      break;
    case 1:
      for (int16_t y = 0; y < HOEHE; y++) DRAWSQUARE(0, s, y);
      for (int16_t y = 0; y < TIEFE; y++) DRAWSQUARE(2, s, y);
      for (int16_t y = 0; y < HOEHE; y++) DRAWSQUARE(3, wox, y);
      for (int16_t y = 0; y < TIEFE; y++) DRAWSQUARE(5, wox, y);
      break;
    default:
      for (int16_t x = 0; x < LAENGE; x++) {
        DRAWSQUARE(0, x, s);
        DRAWSQUARE(3, x, wox);
      }
      for (int16_t x = 0; x < TIEFE; x++) {
        DRAWSQUARE(1, x, s);
        DRAWSQUARE(4, x, wox);
      }
      break;
  }
}

}  // namespace

int16_t RING(int16_t wie, int16_t wo, uint8_t at[20]) {
  int16_t size = wie == 0 ? TIEFE : wie == 1 ? LAENGE : HOEHE;
  Ring r{0, at};
  ring_of(r, wie, wo, static_cast<int16_t>(size - 1 - wo));
  return r.n;
}

void MOVE(int16_t wie, int16_t ri, int16_t wo) {
  if (wie < 0 || wie > 2) return;
  int16_t size = wie == 0 ? TIEFE : wie == 1 ? LAENGE : HOEHE;
  int16_t wox = static_cast<int16_t>(size - 1 - wo);
  uint8_t at[20];
  int16_t n = RING(wie, wo, at);
  if (n < 2) return;
  if (ri != 0) {
    uint8_t last = G_CU[at[n - 1]];
    for (int16_t k = static_cast<int16_t>(n - 1); k > 0; k--) G_CU[at[k]] = G_CU[at[k - 1]];
    G_CU[at[0]] = last;
  } else {
    uint8_t first = G_CU[at[0]];
    for (int16_t k = 0; k < n - 1; k++) G_CU[at[k]] = G_CU[at[k + 1]];
    G_CU[at[n - 1]] = first;
  }
  redraw(wie, wo, wox);
}
