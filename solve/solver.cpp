#include "solve/solver.h"

#include <algorithm>
#include <memory>

#include "shell/torix.h"
#include "solve/construct.h"
#include "solve/shortest.h"
#include "solve/targets.h"

namespace solve {
namespace {

// The 3-cycles of the current dimensions, made once.
const Cycles& cycles_of(const Model& m) {
  static std::unique_ptr<Cycles> made;
  static int of = -1;
  int key = m.L * 100 + m.H * 10 + m.T;
  if (of != key) made = std::make_unique<Cycles>(m), of = key;
  return *made;
}

// The moves shortened until nothing changes, then cut after the first
// position that is solved: the game congratulates there.
std::vector<int> tidy(const Model& m, const Colours& start, std::vector<int> ks) {
  for (size_t before = ks.size() + 1; ks.size() < before;) {
    before = ks.size();
    ks = shorten(m, ks);
  }
  Colours c = start;
  for (size_t i = 0; i < ks.size(); i++) {
    m.apply(c, ks[i]);
    if (m.solved(c)) {
      ks.resize(i + 1);
      break;
    }
  }
  return ks;
}

}  // namespace

bool searched_whole(const Model& m) { return m.N <= SEARCHED_SQUARES; }

Solution solve_cube(const uint8_t cu[150]) {
  Model m = current_model();
  Colours c = m.from_cu(cu);
  Solution s;
  std::vector<Assignment> goals = targets_of(m, c);
  if (goals.empty()) return s;
  s.solvable = true;
  std::vector<int> ks;
  if (m.solved(c)) {
    s.shortest = true;
  } else if (std::optional<std::vector<int>> fewest; searched_whole(m) && (fewest = shortest_moves(m, c, goals))) {
    ks = *fewest;
    s.shortest = true;
  } else {
    // The four solved positions with the most squares right already are
    // each tried as the goal, and the shortest way taken.
    std::vector<std::pair<int, Assignment>> ranked;
    for (const Assignment& a : goals) {
      Colours g = solved_position(m, a);
      int right = 0;
      for (int i = 0; i < m.N; i++) right += g[i] == c[i];
      ranked.push_back({-right, a});
    }
    std::sort(ranked.begin(), ranked.end());
    size_t tries = std::min<size_t>(ranked.size(), 4);
    for (size_t r = 0; r < tries; r++) {
      std::vector<int> w = tidy(m, c, constructed_moves(m, cycles_of(m), c, {ranked[r].second}));
      if (r == 0 || w.size() < ks.size()) ks = w;
    }
  }
  for (int k : ks) s.moves.push_back(m.moves[k]);
  return s;
}

long length_bound() {
  Model m = current_model();
  // Every step of the construction puts at least one square right per
  // largest 3-cycle's length of moves, and at most N squares are wrong.
  return static_cast<long>(cycles_of(m).largest_cost()) * m.N;
}

}  // namespace solve
