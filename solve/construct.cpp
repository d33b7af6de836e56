#include "solve/construct.h"

#include <algorithm>

namespace solve {
namespace {

using Perm = std::array<uint8_t, 150>;

// The permutation of a word: the square that the colour on i goes to.
Perm perm_of(const Model& m, const std::vector<int>& word) {
  Perm p{};
  for (int i = 0; i < m.N; i++) p[i] = static_cast<uint8_t>(i);
  for (int k : word)
    for (int i = 0; i < m.N; i++) p[i] = m.to[k][p[i]];
  return p;
}

std::vector<int> inverse(const std::vector<int>& w) {
  std::vector<int> out(w.rbegin(), w.rend());
  for (int& k : out) k ^= 1;
  return out;
}

std::vector<int> commutator(const std::vector<int>& a, const std::vector<int>& b) {
  std::vector<int> w = a;
  w.insert(w.end(), b.begin(), b.end());
  std::vector<int> ia = inverse(a), ib = inverse(b);
  w.insert(w.end(), ia.begin(), ia.end());
  w.insert(w.end(), ib.begin(), ib.end());
  return w;
}

int moved(const Model& m, const Perm& p) {
  int n = 0;
  for (int i = 0; i < m.N; i++) n += p[i] != i;
  return n;
}

// A piece of work: its moves and where it carries each colour it moves.
struct Work {
  std::vector<int> word;
  std::vector<std::pair<uint8_t, uint8_t>> carry;  // from, to
};

Work work_of(const Model& m, const std::vector<int>& word) {
  Perm p = perm_of(m, word);
  Work w{word, {}};
  for (int i = 0; i < m.N; i++)
    if (p[i] != i) w.carry.push_back({static_cast<uint8_t>(i), p[i]});
  return w;
}

// The short pieces: one move, two moves, a commutator of two moves and
// such a commutator between a move and its inverse.
std::vector<Work> short_work(const Model& m) {
  std::vector<Work> out;
  int k = m.count();
  for (int a = 0; a < k; a++) out.push_back(work_of(m, {a}));
  for (int a = 0; a < k; a++)
    for (int b = 0; b < k; b++)
      if (b != (a ^ 1) && !(b == a && m.ring_length[a] == 2)) out.push_back(work_of(m, {a, b}));
  for (int a = 0; a < k; a++)
    for (int b = 0; b < k; b++) {
      if (m.moves[a].axis == m.moves[b].axis) continue;
      std::vector<int> x = commutator({a}, {b});
      out.push_back(work_of(m, x));
      for (int c = 0; c < k; c++) {
        std::vector<int> w = {c};
        w.insert(w.end(), x.begin(), x.end());
        w.push_back(c ^ 1);
        out.push_back(work_of(m, w));
      }
    }
  return out;
}

}  // namespace

Cycles::Cycles(const Model& m) : m_(m), n_(static_cast<size_t>(m.N)) {
  // Commutators of a commutator of two moves with a third move that move
  // exactly three squares; every cuboid has them.
  int k = m.count();
  std::vector<uint32_t> queue;
  via_.assign(n_ * n_ * n_, UNSEEN);
  cost_.assign(n_ * n_ * n_, 0);
  for (int a = 0; a < k; a++)
    for (int b = 0; b < k; b++) {
      if (m.moves[a].axis == m.moves[b].axis) continue;
      std::vector<int> x = commutator({a}, {b});
      if (moved(m, perm_of(m, x)) != 6) continue;
      for (int c = 0; c < k; c++) {
        std::vector<int> w = commutator(x, {c});
        Perm p = perm_of(m, w);
        if (moved(m, p) != 3) continue;
        int s = 0;
        while (p[s] == s) s++;
        int t[3] = {s, p[s], p[p[s]]};
        size_t at = index(t[0], t[1], t[2]);
        if (via_[at] != UNSEEN) continue;
        int id = static_cast<int>(base_.size());
        base_.push_back(w);
        int len = static_cast<int>(w.size());
        // The cycle and its inverse, by the word backwards.
        size_t fwd = index(t[0], t[1], t[2]), back = index(t[0], t[2], t[1]);
        for (auto [i, inv] : {std::pair{fwd, 0}, std::pair{back, 1}})
          if (via_[i] == UNSEEN) {
            via_[i] = SEED;
            cost_[i] = static_cast<uint8_t>(len);
            seed_[i] = static_cast<uint16_t>(id * 2 + inv);
            queue.push_back(static_cast<uint32_t>(i));
          }
      }
    }
  // Breadth first over ordered triples: a triple reached by the moves T
  // from a seed is cycled by T's inverse, the seed's cycle, and T.
  for (size_t q = 0; q < queue.size(); q++) {
    size_t i = queue[q];
    int a = static_cast<int>(i / (n_ * n_)), b = static_cast<int>(i / n_ % n_), c = static_cast<int>(i % n_);
    for (int mv = 0; mv < k; mv++) {
      size_t j = index(m.to[mv][a], m.to[mv][b], m.to[mv][c]);
      if (via_[j] != UNSEEN) continue;
      via_[j] = static_cast<uint8_t>(mv);
      cost_[j] = static_cast<uint8_t>(cost_[i] + 2);
      largest_ = std::max(largest_, int{cost_[j]});
      queue.push_back(static_cast<uint32_t>(j));
    }
  }
  for (size_t q = 0; q < queue.size() && largest_ == 0; q++) largest_ = cost_[queue[q]];
}

std::vector<int> Cycles::word(int a, int b, int c) const {
  std::vector<int> t;  // the moves from the seed, last first
  size_t i = index(a, b, c);
  while (via_[i] != SEED) {
    int mv = via_[i];
    t.push_back(mv);
    a = m_.to[mv ^ 1][a], b = m_.to[mv ^ 1][b], c = m_.to[mv ^ 1][c];
    i = index(a, b, c);
  }
  uint16_t seed = seed_.at(i);
  std::vector<int> base = base_[seed / 2];
  if (seed & 1) base = inverse(base);
  std::vector<int> w = t;  // T's inverse: the moves back, each undone
  for (int& mv : w) mv ^= 1;
  w.insert(w.end(), base.begin(), base.end());
  w.insert(w.end(), t.rbegin(), t.rend());
  return w;
}

std::vector<int> constructed_moves(const Model& m, const Cycles& cy, const Colours& start,
                                   const std::vector<Assignment>& goals) {
  // The solved position with the most squares right already.
  Colours need;
  int best = -1;
  for (const Assignment& a : goals) {
    Colours s = solved_position(m, a);
    int right = 0;
    for (int i = 0; i < m.N; i++) right += s[i] == start[i];
    if (right > best) best = right, need = s;
  }
  static thread_local std::vector<Work> pieces;
  static thread_local int pieces_of = -1;
  int key = m.L * 100 + m.H * 10 + m.T;
  if (pieces_of != key) pieces = short_work(m), pieces_of = key;

  Colours c = start;
  std::vector<int> out;
  while (!m.solved(c)) {
    // The best gain per move: gain_best / cost_best.
    int gain_best = 0, cost_best = 1;
    const Work* piece = nullptr;
    int cyc[3] = {-1, -1, -1};
    auto better = [&](int gain, int cost) { return gain > 0 && gain * cost_best > gain_best * cost; };
    for (const Work& w : pieces) {
      int gain = 0;
      for (auto [from, to] : w.carry) gain += (c[from] == need[to]) - (c[to] == need[to]);
      if (better(gain, static_cast<int>(w.word.size())))
        gain_best = gain, cost_best = static_cast<int>(w.word.size()), piece = &w;
    }
    // 3-cycles that carry a fitting colour from a wrong square a onto a
    // wrong square b; one of them always gains (docs/solver.md).
    for (int b = 0; b < m.N; b++) {
      if (c[b] == need[b]) continue;
      for (int a = 0; a < m.N; a++) {
        if (a == b || c[a] == need[a] || c[a] != need[b]) continue;
        for (int x = 0; x < m.N; x++) {
          if (x == a || x == b) continue;
          int gain = 1 + (c[b] == need[x]) - (c[x] == need[x]) + (c[x] == need[a]);
          int cost = cy.cost(a, b, x);
          if (better(gain, cost)) gain_best = gain, cost_best = cost, piece = nullptr, cyc[0] = a, cyc[1] = b, cyc[2] = x;
        }
      }
    }
    std::vector<int> w = piece ? piece->word : cy.word(cyc[0], cyc[1], cyc[2]);
    if (!piece && cyc[0] < 0) break;  // cannot happen for a solvable position
    for (int k : w) m.apply(c, k);
    out.insert(out.end(), w.begin(), w.end());
  }
  return out;
}

}  // namespace solve
