// The cuboid of the current LAENGE, HOEHE, TIEFE as the solver sees it:
// its squares numbered 0..N-1, each move as a permutation of them, taken
// from the game's own rings.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace solve {

// One move: a rotation triple of the game (axis 0..2, direction 0 or 1,
// slice).
struct Move {
  int axis, dir, slice;
  bool operator==(const Move&) const = default;
};

using Colours = std::vector<uint8_t>;  // the colour of each square, 0..N-1

struct Model {
  int L = 0, H = 0, T = 0, N = 0;
  uint8_t cell[150] = {};   // square -> its index into G_CU
  uint8_t face[150] = {};   // square -> its face 0..5
  int face_size[6] = {};
  // Move k: moves[k]; to[k][i] is the square that the colour on square i
  // goes to. Moves 2j and 2j + 1 are the two directions of one slice, so
  // k ^ 1 undoes k.
  std::vector<Move> moves;
  std::vector<std::array<uint8_t, 150>> to;
  std::vector<int> ring_length;  // of the slice of move k

  int count() const { return static_cast<int>(moves.size()); }
  Colours from_cu(const uint8_t cu[150]) const;
  void apply(Colours& c, int k) const;
  bool solved(const Colours& c) const;
};

// Built from the game's dimensions and rings (RING).
Model current_model();

// Of a list of moves, the same permutation in as few moves as runs of one
// axis allow: moves of one axis commute, so within each run of one axis
// each slice's net shift is made the shorter way round.
std::vector<int> shorten(const Model& m, const std::vector<int>& ks);

}  // namespace solve
