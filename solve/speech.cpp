// A move in a player's words and as a player's drag in the front view.
#include <cstdio>

#include "shell/torix.h"
#include "solve/solver.h"

namespace solve {

std::string move_words(const Move& mv) {
  char s[96];
  int n = mv.slice + 1;
  if (mv.axis == 0)
    std::snprintf(s, sizeof s, "front view, top face, row %d from the front: %s one square", n,
                  mv.dir ? "right" : "left");
  else if (mv.axis == 1)
    std::snprintf(s, sizeof s, "front view, column %d from the left: %s one square", n, mv.dir ? "up" : "down");
  else
    std::snprintf(s, sizeof s, "front view, row %d from the bottom: %s one square", n, mv.dir ? "left" : "right");
  return s;
}

namespace {

// A point inside square (x, y) of face 0 or 2 of the front view: the
// middle of the square, from the grid lines of the game's layout.
void point(int f, int x, int y, int& px, int& py) {
  if (f == 0) {
    px = (KO[x] + KO[x + 1]) / 2;
    py = (KO[6 + y] + KO[7 + y]) / 2;
  } else {  // the top face: column x at depth y, slanted by the depth
    px = KO[0] + (2 * x + 1) * G_A / 2 + (2 * y + 1) * G_C / 2;
    py = KO[6 + HOEHE] - (2 * y + 1) * G_C / 2;
  }
}

}  // namespace

// The drags follow the game's drag mapping: along a row of the front face
// a move of axis 2, along its column one of axis 1 (across onto the top
// face when the front is one square high), along a row of the top face
// one of axis 0; the colour goes the way the pointer goes.
Drag move_drag(const Move& mv) {
  Drag d{};
  int s = mv.slice;
  auto squares = [&](int f1, int x1, int y1, int f2, int x2, int y2) {
    if (!mv.dir) std::swap(f1, f2), std::swap(x1, x2), std::swap(y1, y2);
    d = {f1, x1, y1, f2, x2, y2, 0, 0, 0, 0};
  };
  if (mv.axis == 2) squares(0, 1, s, 0, 0, s);
  else if (mv.axis == 0) squares(2, 0, s, 2, 1, s);
  else if (HOEHE >= 2) squares(0, s, 0, 0, s, 1);
  else squares(0, s, 0, 2, s, 0);
  point(d.f1, d.x1, d.y1, d.px1, d.py1);
  point(d.f2, d.x2, d.y2, d.px2, d.py2);
  return d;
}

}  // namespace solve
