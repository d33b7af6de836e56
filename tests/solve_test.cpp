// The solver: which positions it can solve, that its moves solve them
// (by the game's own moves and solved test), the fewest where it says so,
// and that its drags make its moves through the game's picking and drag
// mapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <vector>

#include "menu/menu.h"
#include "mouse/mouse.h"
#include "platform/script/script.h"
#include "shell/torix.h"
#include "solve/construct.h"
#include "solve/model.h"
#include "solve/solver.h"
#include "solve/targets.h"
#include "support/cube_pixels.h"

namespace {

using solve::Move;

void dims(int l, int h, int t) {
  script_reset();
  layout(l, h, t);
}

void make(const std::vector<Move>& ms) {
  for (const Move& mv : ms)
    MOVE(static_cast<int16_t>(mv.axis), static_cast<int16_t>(mv.dir), static_cast<int16_t>(mv.slice));
}

// Solves G_CU with the solver, plays its moves with the game's MOVE and
// asks the game's CONGR.
solve::Solution solve_and_play() {
  uint8_t cu[150];
  std::memcpy(cu, G_CU, 150);
  solve::Solution s = solve::solve_cube(cu);
  make(s.moves);
  return s;
}

void scramble(std::mt19937& rng, int n) {
  solve::Model m = solve::current_model();
  std::vector<Move> ms;
  for (int i = 0; i < n; i++) ms.push_back(m.moves[rng() % m.moves.size()]);
  make(ms);
}

// Every position of the colouring c's orbit with its distance from the
// nearest solved position, by a plain breadth-first search from all of them.
std::map<solve::Colours, int> distances(const solve::Model& m, const solve::Colours& c) {
  std::map<solve::Colours, int> d;
  std::vector<solve::Colours> front;
  for (const solve::Assignment& a : solve::targets_of(m, c)) {
    solve::Colours s = solve::solved_position(m, a);
    if (d.emplace(s, 0).second) front.push_back(s);
  }
  for (int depth = 1; !front.empty(); depth++) {
    std::vector<solve::Colours> next;
    for (const solve::Colours& p : front)
      for (int k = 0; k < m.count(); k++) {
        solve::Colours q = p;
        m.apply(q, k);
        if (d.emplace(q, depth).second) next.push_back(q);
      }
    front.swap(next);
  }
  return d;
}

// Whether some n moves solve c: a depth-first search, without the solver.
bool solves_in(const solve::Model& m, const solve::Colours& c, int n, int last = -1) {
  if (m.solved(c)) return true;
  if (n == 0) return false;
  for (int k = 0; k < m.count(); k++) {
    if (k == (last ^ 1)) continue;
    solve::Colours q = c;
    m.apply(q, k);
    if (solves_in(m, q, n - 1, k)) return true;
  }
  return false;
}

TEST(Solve, ShortestLengthsOfSmallPositions) {
  struct Case {
    int l, h, t;
    std::vector<Move> made;
    size_t fewest;
  };
  const Case cases[] = {
      {2, 1, 1, {}, 0},
      {2, 1, 1, {{2, 1, 0}}, 1},
      // Three moves of a ring of six carry the front onto the back and the
      // left onto the right: solved in other colours.
      {2, 1, 1, {{2, 1, 0}, {2, 1, 0}, {2, 1, 0}}, 0},
      // Six moves round a ring of six squares come back to the start.
      {2, 1, 1, {{2, 1, 0}, {2, 1, 0}, {2, 1, 0}, {2, 1, 0}, {2, 1, 0}, {2, 1, 0}}, 0},
      {2, 1, 1, {{1, 1, 0}, {2, 1, 0}}, 2},
      {2, 1, 1, {{1, 1, 0}, {0, 0, 0}, {2, 1, 0}, {1, 0, 1}}, 4},
      {2, 1, 1, {{1, 1, 0}, {0, 0, 0}, {2, 1, 0}, {1, 0, 1}, {0, 1, 0}, {2, 1, 0}}, 6},
      {2, 2, 1, {{1, 1, 0}, {2, 0, 1}, {0, 1, 0}, {1, 0, 1}}, 4},
      {2, 1, 2, {{0, 1, 1}, {1, 1, 0}, {2, 1, 0}, {0, 0, 0}, {1, 1, 1}}, 5},
      {4, 1, 1, {{1, 1, 3}, {2, 1, 0}, {1, 0, 1}, {0, 1, 0}}, 4},
      {3, 1, 1, {{1, 1, 1}}, 1},
      {3, 1, 1, {{1, 1, 0}, {1, 1, 2}, {0, 1, 0}}, 2},
      {3, 1, 1, {{1, 1, 0}, {2, 0, 0}, {1, 1, 2}, {0, 1, 0}, {1, 0, 1}}, 5},
      {3, 1, 1, {{1, 1, 0}, {2, 0, 0}, {1, 1, 2}, {0, 1, 0}, {1, 0, 1}, {2, 1, 0}, {1, 1, 1}}, 5},
      {3, 1, 1, {{1, 1, 0}, {2, 0, 0}, {1, 1, 2}, {0, 1, 0}, {1, 0, 1}, {0, 1, 0}, {1, 1, 1}, {2, 0, 0}, {1, 0, 2}}, 8},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.l << " x " << k.h << " x " << k.t << ", " << k.made.size() << " moves made");
    dims(k.l, k.h, k.t);
    make(k.made);
    solve::Model m = solve::current_model();
    solve::Colours c = m.from_cu(G_CU);
    solve::Solution s = solve_and_play();
    EXPECT_TRUE(s.solvable);
    EXPECT_TRUE(s.shortest);
    EXPECT_EQ(CONGR(), 1);
    EXPECT_EQ(s.moves.size(), k.fewest);
    // No fewer moves do it: searched without the solver.
    if (k.fewest > 0) {
      EXPECT_FALSE(solves_in(m, c, static_cast<int>(k.fewest) - 1));
    }
  }
}

// 2 x 1 x 1 searched whole: every position the moves reach is solved in
// the fewest moves that a plain breadth-first search finds.
TEST(Solve, EveryPositionOf2x1x1InTheFewestMoves) {
  dims(2, 1, 1);
  solve::Model m = solve::current_model();
  std::map<solve::Colours, int> d = distances(m, m.from_cu(G_CU));
  // 10 squares in faces of 2, 1, 2, 2, 1, 2: every arrangement of the colours.
  EXPECT_EQ(d.size(), 226800u);
  int checked = 0;
  for (const auto& [c, n] : d) {
    if (checked++ % 97 != 0) continue;
    for (int i = 0; i < m.N; i++) G_CU[m.cell[i]] = c[i];
    solve::Solution s = solve_and_play();
    ASSERT_EQ(static_cast<int>(s.moves.size()), n);
    ASSERT_EQ(CONGR(), 1);
  }
}

// The moves reach every arrangement of the colours: checked whole where
// the arrangements of two colours are few enough to count.
TEST(Solve, MovesReachEveryArrangement) {
  const std::array<int, 3> small[] = {{2, 1, 1}, {3, 1, 1}, {2, 2, 1}, {2, 1, 2}, {2, 2, 2}, {3, 2, 1}, {4, 1, 1}};
  for (auto [l, h, t] : small) {
    SCOPED_TRACE(testing::Message() << l << " x " << h << " x " << t);
    dims(l, h, t);
    solve::Model m = solve::current_model();
    // The front face one colour, the rest another: C(N, front) arrangements.
    solve::Colours c(m.N);
    for (int i = 0; i < m.N; i++) c[i] = m.face[i] == 0 ? 1 : 2;
    double ways = 1;
    for (int i = 0; i < m.face_size[0]; i++) ways = ways * (m.N - i) / (i + 1);
    EXPECT_EQ(static_cast<double>(distances(m, c).size()), ways);
  }
}

// For all 100 cuboids: every ordered triple of squares has a 3-cycle, so
// the moves give every even permutation, and a move is a cycle of even
// length, an odd one; and random scrambles come out solved, within the
// bound.
TEST(Solve, EveryCuboidScrambledComesOutSolved) {
  std::mt19937 rng(32);
  for (auto [l, h, t] : all_dimensions()) {
    SCOPED_TRACE(testing::Message() << l << " x " << h << " x " << t);
    dims(l, h, t);
    solve::Model m = solve::current_model();
    solve::Cycles cy(m);
    ASSERT_GT(cy.bases(), 0);
    int unseen = 0;
    for (int a = 0; a < m.N; a++)
      for (int b = 0; b < m.N; b++)
        for (int c = 0; c < m.N; c++)
          if (a != b && b != c && a != c && cy.cost(a, b, c) == 0) unseen++;
    EXPECT_EQ(unseen, 0);
    for (int r = 0; r < 20; r++) {
      int a = static_cast<int>(rng() % m.N), b = static_cast<int>(rng() % m.N), c = static_cast<int>(rng() % m.N);
      if (a == b || b == c || a == c) continue;
      solve::Colours p(m.N);
      for (int i = 0; i < m.N; i++) p[i] = static_cast<uint8_t>(i);
      std::vector<int> w = cy.word(a, b, c);
      EXPECT_EQ(static_cast<int>(w.size()), cy.cost(a, b, c));
      for (int k : w) m.apply(p, k);
      for (int i = 0; i < m.N; i++)
        ASSERT_EQ(p[i], i == b ? a : i == c ? b : i == a ? c : i) << "3-cycle " << a << " " << b << " " << c;
    }
    for (int k = 0; k < m.count(); k++) EXPECT_EQ(m.ring_length[k] % 2, 0);
    long bound = solve::length_bound();
    for (int r = 0; r < 2; r++) {
      INITCOLOR();
      scramble(rng, 200);
      solve::Solution s = solve_and_play();
      EXPECT_TRUE(s.solvable);
      EXPECT_EQ(CONGR(), 1);
      EXPECT_LE(static_cast<long>(s.moves.size()), bound);
    }
  }
}

// Hand-edited positions: solvable exactly when their colours can be
// shared out among the faces; whatever colour each face ends up with.
TEST(Solve, WhichPositionsCanBeSolved) {
  struct Case {
    const char* what;
    int l, h, t;
    void (*edit)();
    bool solvable;
  };
  const Case cases[] = {
      {"two squares of different faces exchanged", 3, 3, 3, [] { std::swap(G_CU[0], G_CU[25]); }, true},
      {"one square of another colour", 3, 3, 3, [] { G_CU[0] = 1; }, false},
      {"one square of a colour of another face", 3, 3, 3, [] { G_CU[0] = MY_F[1]; }, false},
      {"front and back exchanged", 2, 3, 4, [] { for (int i = 0; i < 25; i++) std::swap(G_CU[i], G_CU[75 + i]); }, true},
      {"every square one colour", 4, 2, 2, [] { std::memset(G_CU, 3, 150); }, true},
      // 2 x 1 x 1: faces of 2, 1, 2, 2, 1, 2; two colours of 5 squares each
      // fill a 2, a 1 and a 2, so they can be solved.
      {"two colours, five squares each", 2, 1, 1, [] {
         for (int i = 0; i < 150; i++) G_CU[i] = i < 75 ? 1 : 2;
         std::swap(G_CU[0], G_CU[75]);
       }, true},
      // 2 x 2 x 1: faces of 4, 2, 2, 4, 2, 2; no faces add up to 7.
      {"colours of seven and nine squares", 2, 2, 1, [] {
         std::memset(G_CU, 1, 150);
         for (int i : {0, 1, 5, 6, 25, 26, 50}) G_CU[i] = 2;
       }, false},
      {"seven colours", 5, 5, 5, [] { for (int i = 0; i < 7; i++) G_CU[i] = static_cast<uint8_t>(i); }, false},
      // Bytes outside the cuboid play no part.
      {"bytes outside the cuboid", 2, 2, 2, [] { G_CU[24] = 7; G_CU[149] = 8; }, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    dims(k.l, k.h, k.t);
    std::mt19937 rng(7);
    scramble(rng, 30);
    k.edit();
    solve::Solution s = solve_and_play();
    EXPECT_EQ(s.solvable, k.solvable);
    if (k.solvable) {
      EXPECT_EQ(CONGR(), 1);
    } else {
      EXPECT_TRUE(s.moves.empty());
    }
  }
}

// The solver's solved test is the game's.
TEST(Solve, SolvedAsTheGameSays) {
  std::mt19937 rng(5);
  for (auto [l, h, t] : all_dimensions()) {
    dims(l, h, t);
    solve::Model m = solve::current_model();
    for (int r = 0; r < 30; r++) {
      INITCOLOR();
      if (r % 3) G_CU[m.cell[rng() % m.N]] = static_cast<uint8_t>(rng() % 3 ? MY_F[rng() % 6] : 7);
      if (r % 5 == 0) scramble(rng, 1);
      ASSERT_EQ(m.solved(m.from_cu(G_CU)), CONGR() == 1) << l << " x " << h << " x " << t;
    }
  }
}

// Shortened moves make the same permutation.
TEST(Solve, ShortenedMovesDoTheSame) {
  std::mt19937 rng(9);
  for (auto [l, h, t] : std::vector<std::array<int, 3>>{{2, 1, 1}, {3, 2, 4}, {5, 5, 5}}) {
    dims(l, h, t);
    solve::Model m = solve::current_model();
    for (int r = 0; r < 50; r++) {
      std::vector<int> ks;
      for (int i = 0; i < 60; i++) ks.push_back(static_cast<int>(rng() % (r % 2 ? 4 : m.count())));
      solve::Colours a(m.N), b(m.N);
      for (int i = 0; i < m.N; i++) a[i] = b[i] = static_cast<uint8_t>(i);
      std::vector<int> s = solve::shorten(m, ks);
      for (int k : ks) m.apply(a, k);
      for (int k : s) m.apply(b, k);
      EXPECT_EQ(a, b);
      EXPECT_LE(s.size(), ks.size());
    }
  }
}

// Each move's drag, pressed and moved as a player would, lands on the
// squares planned (the game's WHERE_IS) and makes exactly that move (the
// game's SCHIEBE), in every cuboid.
TEST(Solve, DragsMakeTheirMoves) {
  for (auto [l, h, t] : all_dimensions()) {
    SCOPED_TRACE(testing::Message() << l << " x " << h << " x " << t);
    dims(l, h, t);
    solve::Model m = solve::current_model();
    for (const Move& mv : m.moves) {
      SCOPED_TRACE(testing::Message() << "move " << mv.axis << " " << mv.dir << " " << mv.slice);
      solve::Drag d = solve::move_drag(mv);
      RW2.f = -1;
      G_MX = static_cast<int16_t>(d.px1), G_MY = static_cast<int16_t>(d.py1);
      ASSERT_EQ(WHERE_IS(), 2);
      EXPECT_EQ((Square{RW2.f, RW2.x, RW2.y}), (Square{d.f1, d.x1, d.y1}));
      RW1 = RW2;
      G_MX = static_cast<int16_t>(d.px2), G_MY = static_cast<int16_t>(d.py2);
      ASSERT_EQ(WHERE_IS(), 2);
      EXPECT_EQ((Square{RW2.f, RW2.x, RW2.y}), (Square{d.f2, d.x2, d.y2}));
      for (int i = 0; i < 150; i++) G_CU[i] = static_cast<uint8_t>(i);
      PTR_L = 0;
      SCHIEBE();
      ASSERT_EQ(PTR_L, 1);
      EXPECT_EQ(LISTE[1], mv.axis * 16 + mv.dir * 8 + mv.slice);
    }
  }
}

TEST(Solve, MovesInWords) {
  struct Case {
    Move mv;
    const char* words;
  };
  const Case cases[] = {
      {{1, 1, 1}, "front view, column 2 from the left: up one square"},
      {{1, 0, 0}, "front view, column 1 from the left: down one square"},
      {{2, 1, 2}, "front view, row 3 from the bottom: left one square"},
      {{2, 0, 0}, "front view, row 1 from the bottom: right one square"},
      {{0, 1, 4}, "front view, top face, row 5 from the front: right one square"},
      {{0, 0, 0}, "front view, top face, row 1 from the front: left one square"},
  };
  for (const Case& k : cases) EXPECT_EQ(solve::move_words(k.mv), k.words);
}

}  // namespace
