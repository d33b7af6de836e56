// The solver: for a position of the current dimensions (LAENGE, HOEHE,
// TIEFE; the rings and the layout of the game), the moves that make every
// face of one colour.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "solve/model.h"

namespace solve {

struct Solution {
  bool solvable = false;  // some moves make every face of one colour
  bool shortest = false;  // the moves are proved to be the fewest
  std::vector<Move> moves;
};

// Whether the dimensions are searched whole, for the fewest moves.
bool searched_whole(const Model& m);

// The moves for the position cu (laid out as G_CU) of the current
// dimensions.
Solution solve_cube(const uint8_t cu[150]);

// The most moves that solve_cube gives for any position of the current
// dimensions.
long length_bound();

// A move in the words of a player looking at the front view.
std::string move_words(const Move& mv);

// The squares of the front view whose drag from the first to the second
// makes the move, and a point inside each from the game's layout (KO, KS,
// G_A, G_B, G_C, as CALC left them).
struct Drag {
  int f1, x1, y1, f2, x2, y2;  // the squares
  int px1, py1, px2, py2;      // the points
};
Drag move_drag(const Move& mv);

}  // namespace solve
