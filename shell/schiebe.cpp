// SCHIEBE: the move that carries RW1's colour one square towards RW2.
#include "menu/menu.h"
#include "mouse/mouse.h"
#include "shell/torix.h"

namespace {
int16_t mirror(int16_t i, int16_t n) { return static_cast<int16_t>(n - 1 - i); }
}  // namespace

void SCHIEBE() {
  int16_t f1 = RW1.f, x1 = RW1.x, y1 = RW1.y;
  int16_t f2 = RW2.f, x2 = RW2.x, y2 = RW2.y;
  int16_t erg = 0, fs = 0, wie = 0, ri = 0, wo = 0;

  // The rear view is taken as the front view with mirrored indices; only
  // RW1's face decides, so a pair from different views finds no case.
  if (f1 > 2) {
    f1 = static_cast<int16_t>(f1 - 3);
    f2 = static_cast<int16_t>(f2 - 3);
    fs = 1;
  }

  auto set = [&](int16_t a, int16_t r, int16_t s) {
    wie = a;
    ri = r;
    wo = s;
    erg = 1;
  };

  if (f1 == 0 && f2 == 0) {
    if (fs) {
      x1 = mirror(x1, LAENGE), x2 = mirror(x2, LAENGE);
      y1 = mirror(y1, HOEHE), y2 = mirror(y2, HOEHE);
    }
    if (y1 == y2) set(2, x1 > x2, y1);
    else if (x1 == x2) set(1, y2 > y1, x1);
  } else if (f1 == 1 && f2 == 1) {
    if (fs) {
      x1 = mirror(x1, TIEFE), x2 = mirror(x2, TIEFE);
      y1 = mirror(y1, HOEHE), y2 = mirror(y2, HOEHE);
    }
    if (y1 == y2) set(2, x1 > x2, y1);
    else if (x1 == x2) set(0, y2 < y1, x1);
  } else if (f1 == 2 && f2 == 2) {
    if (fs) {
      x1 = mirror(x1, LAENGE), x2 = mirror(x2, LAENGE);
      y1 = mirror(y1, TIEFE), y2 = mirror(y2, TIEFE);
    }
    if (x1 == x2) set(1, y1 < y2, x1);
    else if (y1 == y2) set(0, x1 < x2, y1);
  } else if ((f1 == 0 && f2 == 1) || (f1 == 1 && f2 == 0)) {
    if (fs) {
      y1 = mirror(y1, HOEHE), y2 = mirror(y2, HOEHE);
      fs = 0;
    }
    if (y1 == y2) set(2, f1 == 1, y1);
  } else if ((f1 == 0 && f2 == 2) || (f1 == 2 && f2 == 0)) {
    if (fs) {
      x1 = mirror(x1, LAENGE), x2 = mirror(x2, LAENGE);
      fs = 0;
    }
    if (x1 == x2) set(1, f1 == 0, x1);
  } else if ((f1 == 1 && f2 == 2) || (f1 == 2 && f2 == 1)) {
    if (f1 == 1 && x1 == y2) set(0, fs, fs ? mirror(x1, TIEFE) : x1);
    else if (f1 == 2 && y1 == x2) set(0, static_cast<int16_t>(1 - fs), fs ? mirror(y1, TIEFE) : y1);
  }

  if (erg == 1) {
    MAUSOFF();
    if (fs == 1) ri = static_cast<int16_t>(1 - ri);
    DIR_FORW(wie, ri, wo);
    MAUSON();
  }
}
