// The solver's figures: for each cuboid, 100 random 200-move scrambles,
// each solved once; the median and the largest number of moves and time
// of a solve (the first one making the solver's tables, as a fresh
// torix-solve does), and the published bound. Every solution is checked with the
// game's own moves and solved test. bench/solve.sh runs it.
//   solve_figures [SCRAMBLES [L H T]]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "menu/menu.h"
#include "platform/script/script.h"
#include "shell/torix.h"
#include "solve/model.h"
#include "solve/solver.h"

namespace {

template <typename T>
T median(std::vector<T> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

int one(int l, int h, int t, int scrambles) {
  LAENGE = static_cast<int16_t>(l), HOEHE = static_cast<int16_t>(h), TIEFE = static_cast<int16_t>(t);
  CALC();
  solve::Model m = solve::current_model();
  std::mt19937 rng(static_cast<unsigned>(l * 100 + h * 10 + t));
  std::vector<long> lengths;
  std::vector<double> ms;
  bool shortest = true;
  int bad = 0;
  for (int r = 0; r < scrambles; r++) {
    INITCOLOR();
    for (int i = 0; i < 200; i++) {
      const solve::Move& mv = m.moves[rng() % m.moves.size()];
      MOVE(static_cast<int16_t>(mv.axis), static_cast<int16_t>(mv.dir), static_cast<int16_t>(mv.slice));
    }
    uint8_t cu[150];
    std::memcpy(cu, G_CU, 150);
    auto t0 = std::chrono::steady_clock::now();
    solve::Solution s = solve::solve_cube(cu);
    auto t1 = std::chrono::steady_clock::now();
    for (const solve::Move& mv : s.moves)
      MOVE(static_cast<int16_t>(mv.axis), static_cast<int16_t>(mv.dir), static_cast<int16_t>(mv.slice));
    long n = static_cast<long>(s.moves.size());
    if (!s.solvable || CONGR() != 1) bad++;
    shortest = shortest && s.shortest;
    lengths.push_back(n);
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  // Asked after the solves, so that the first one pays for the tables a
  // fresh torix-solve makes.
  long bound = solve::length_bound();
  for (long n : lengths) bad += n > bound;
  std::printf("%d x %d x %d  %3d squares  moves median %4ld largest %4ld  bound %5ld  ms median %7.2f largest %7.2f%s%s\n",
              l, h, t, m.N, median(lengths), *std::max_element(lengths.begin(), lengths.end()), bound, median(ms),
              *std::max_element(ms.begin(), ms.end()), shortest ? "  fewest" : "",
              bad ? "  FAILED" : "");
  std::fflush(stdout);
  return bad;
}

}  // namespace

int main(int argc, char** argv) {
  script_reset();
  int scrambles = argc > 1 ? std::atoi(argv[1]) : 100;
  int bad = 0;
  if (argc > 4) return one(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), scrambles) ? 1 : 0;
  for (int l = 2; l <= 5; l++)
    for (int h = 1; h <= 5; h++)
      for (int t = 1; t <= 5; t++) bad += one(l, h, t, scrambles);
  return bad ? 1 : 0;
}
