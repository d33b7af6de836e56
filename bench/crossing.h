// The pointer crossing back and forth between front squares (1, top row) and
// (2, top row), handled by the main loop's own drag_square: picking, the
// frames, the move with its redraw, the counter and the journal, the solved
// test.
#pragma once
#include <cstdint>

#include "menu/menu.h"
#include "mouse/mouse.h"
#include "shell/torix.h"

struct Crossing {
  int16_t xs[2] = {}, y = 0;
  int i = 1;
  int row = 2;  // the row crossed, counted from the bottom: the top one of 3 x 3 x 3

  // A solved cube is never met (see start); should it be, no box waits.
  static int16_t no_congratulation() { return 0; }

  // Turns the top row once ahead, so that crossing back and forth over it
  // never solves the cube, and lays the pointer on its first square.
  void start() {
    congratulate = no_congratulation;
    DIR_FORW(2, 0, 0);
    y = static_cast<int16_t>((KO[6 + row] + KO[7 + row]) / 2);
    xs[0] = static_cast<int16_t>((KO[1] + KO[2]) / 2);
    xs[1] = static_cast<int16_t>((KO[2] + KO[3]) / 2);
    drag_forget();
    G_MX = xs[0];
    G_MY = y;
    drag_square(WHERE_IS());
    i = 1;
  }

  // Moves into the other square; true when it turned a slice.
  bool step() {
    G_MX = xs[i];
    G_MY = y;
    i ^= 1;
    const uint16_t before = COUNT;
    drag_square(WHERE_IS());
    return COUNT != before;
  }
};
