// The pointer crossing back and forth between front squares (1, top row) and
// (2, top row), as the main loop handles it: picking, the frames, the move
// with its redraw, the counter and the journal.
#pragma once
#include <cstdint>

#include "mouse/mouse.h"
#include "shell/torix.h"
#include "video/video.h"

struct Crossing {
  int16_t xs[2] = {}, y = 0;
  int i = 1;

  // Lays the pointer on the first square of the current layout.
  void start() {
    y = static_cast<int16_t>((KO[8] + KO[9]) / 2);
    xs[0] = static_cast<int16_t>((KO[1] + KO[2]) / 2);
    xs[1] = static_cast<int16_t>((KO[2] + KO[3]) / 2);
    RW2.f = -1;
    G_MX = xs[0];
    G_MY = y;
    WHERE_IS();
    RW1 = RW2;
    i = 1;
  }

  // Moves into the other square; true when it turned a slice.
  bool step() {
    G_MX = xs[i];
    G_MY = y;
    i ^= 1;
    if (WHERE_IS() != 2) return false;
    ENLIGHT(RW1.f, RW1.x, RW1.y, 0);
    ENLIGHT(RW2.f, RW2.x, RW2.y, 15);
    SCHIEBE();
    RW1 = RW2;
    return true;
  }
};
