// WHERE_IS: the square under the held pointer, in either view.
#include "mouse/mouse.h"
#include "shell/torix.h"

int16_t WOGENAU(int16_t anf, int16_t abs, int16_t wo, int16_t max, int16_t wie) {
  int16_t n = 0;
  if (wie != 0) {
    while (wo > anf) {
      wo = static_cast<int16_t>(wo - abs);
      n++;
    }
  } else {
    while (wo < anf) {
      wo = static_cast<int16_t>(wo + abs);
      n++;
    }
  }
  if (n > 0) n--;
  if (n == max) n--;
  return n;
}

int16_t WHERE_IS() {
  int16_t fs;
  if (KS[0] < G_MX && G_MX < KS[2] && KS[1] < G_MY && G_MY < KS[3]) {
    fs = 0;
  } else if (KS[4] < G_MX && G_MX < KS[6] && KS[5] < G_MY && G_MY < KS[7]) {
    // Fold the rear view onto the front view's geometry.
    G_MX = static_cast<int16_t>(G_MX - 320);
    G_MY = static_cast<int16_t>(349 - G_MY);
    fs = 1;
  } else {
    return 0;
  }

  t_rw rw3;
  if (G_MX <= KS[8] && G_MY >= KS[9]) {
    rw3.f = static_cast<int16_t>(fs ? 3 : 0);
    rw3.x = WOGENAU(KS[0], G_A, G_MX, LAENGE, 1);
    rw3.y = WOGENAU(KS[3], G_B, G_MY, HOEHE, 0);
  } else {
    int16_t dx = static_cast<int16_t>(G_MX - KS[8]);
    int16_t dy = static_cast<int16_t>(KS[9] - G_MY);
    if (dx > 0 && dx > dy) {
      G_MY = static_cast<int16_t>(G_MY + dx);
      if (G_MY > KS[3]) return 0;
      rw3.f = static_cast<int16_t>(fs ? 4 : 1);
      rw3.x = WOGENAU(KS[8], G_C, G_MX, TIEFE, 1);
      rw3.y = WOGENAU(KS[3], G_B, G_MY, HOEHE, 0);
    } else {
      G_MX = static_cast<int16_t>(G_MX - dy);
      if (G_MX < KS[0]) return 0;
      rw3.f = static_cast<int16_t>(fs ? 5 : 2);
      rw3.x = WOGENAU(KS[0], G_A, G_MX, LAENGE, 1);
      rw3.y = WOGENAU(KS[9], G_C, G_MY, TIEFE, 0);
    }
  }
  if (rw3.f == RW2.f && rw3.x == RW2.x && rw3.y == RW2.y) return 1;
  RW2 = rw3;
  return 2;
}
