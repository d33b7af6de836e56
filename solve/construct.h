// Solving by construction, for cuboids too large to search: every step
// takes the piece of work (a move, two moves, a commutator, or a 3-cycle
// of three chosen squares) that puts the most squares right per move.
#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "solve/model.h"
#include "solve/targets.h"

namespace solve {

// The 3-cycles of three squares: a commutator of a commutator that moves
// exactly three squares, and, for every ordered triple, the shortest
// conjugate of one that cycles it.
class Cycles {
 public:
  explicit Cycles(const Model& m);
  // Moves of the cycle that carries the colour on a to b, b's to c and
  // c's to a.
  int cost(int a, int b, int c) const { return cost_[index(a, b, c)]; }
  std::vector<int> word(int a, int b, int c) const;
  int largest_cost() const { return largest_; }
  int bases() const { return static_cast<int>(base_.size()); }
  // The base 3-cycles' words.
  const std::vector<std::vector<int>>& base_words() const { return base_; }

 private:
  // A cycle is the same from each of its squares: the triple is turned so
  // that its smallest square comes first, and a third of them is searched.
  std::size_t index(int a, int b, int c) const {
    if (b < a && b < c) return at(b, c, a);
    if (c < a && c < b) return at(c, a, b);
    return at(a, b, c);
  }
  std::size_t at(int a, int b, int c) const { return (static_cast<std::size_t>(a) * n_ + b) * n_ + c; }
  Model m_;  // its own copy: the tables outlive the caller's model
  std::size_t n_;
  std::vector<std::vector<int>> base_;
  std::vector<uint8_t> via_;   // move that reached the triple; SEED or UNSEEN
  std::vector<uint8_t> cost_;
  std::unordered_map<std::size_t, uint16_t> seed_;  // of a seed: base index * 2 + 1 if inverted
  int largest_ = 0;
  static constexpr uint8_t SEED = 254, UNSEEN = 255;
};

std::vector<int> constructed_moves(const Model& m, const Cycles& cy, const Colours& c,
                                   const std::vector<Assignment>& goals);

}  // namespace solve
