// Two breadth-first searches, one from the position and one from every
// solved position it can reach, each one layer at a time, the smaller
// frontier first. The first layer that meets the other side gives the
// fewest moves: any shorter way would have met it a layer earlier, since
// each side holds every position within its depth.
#include "solve/shortest.h"

#include <algorithm>
#include <cstdint>

namespace solve {
namespace {

using Key = unsigned __int128;

// A position as 3 bits per square (up to 42 squares), its colours
// numbered in the order of the colours present.
struct Code {
  const Model& m;
  uint8_t rank[256] = {};
  Key of(const Colours& c) const {
    Key v = 0;
    for (int i = m.N - 1; i >= 0; i--) v = v << 3 | rank[c[i]];
    return v;
  }
  Key moved(Key v, int k) const {
    Key out = 0;
    for (int i = 0; i < m.N; i++) out |= ((v >> (3 * i)) & 7) << (3 * m.to[k][i]);
    return out;
  }
};

// Open addressing: position -> the move that reached it (255: a start).
struct Seen {
  std::vector<Key> key;
  std::vector<uint8_t> move;
  size_t used = 0;
  static constexpr Key EMPTY = ~Key{0};
  Seen() : key(1 << 16, EMPTY), move(1 << 16) {}
  size_t slot(Key v) const {
    uint64_t h = static_cast<uint64_t>(v) ^ static_cast<uint64_t>(v >> 64) * 0xC2B2AE3D27D4EB4Full;
    size_t mask = key.size() - 1, i = (h * 0x9E3779B97F4A7C15ull) >> 20 & mask;
    while (key[i] != EMPTY && key[i] != v) i = (i + 1) & mask;
    return i;
  }
  bool has(Key v) const { return key[slot(v)] == v; }
  int get(Key v) const { return move[slot(v)]; }
  bool add(Key v, int k) {
    if (2 * (used + 1) > key.size()) grow();
    size_t i = slot(v);
    if (key[i] == v) return false;
    key[i] = v;
    move[i] = static_cast<uint8_t>(k);
    used++;
    return true;
  }
  void grow() {
    std::vector<Key> ok = std::move(key);
    std::vector<uint8_t> om = std::move(move);
    key.assign(ok.size() * 2, EMPTY);
    move.assign(ok.size() * 2, 0);
    for (size_t i = 0; i < ok.size(); i++)
      if (ok[i] != EMPTY) {
        size_t j = slot(ok[i]);
        key[j] = ok[i];
        move[j] = om[i];
      }
  }
};

}  // namespace

std::optional<std::vector<int>> shortest_moves(const Model& m, const Colours& c,
                                               const std::vector<Assignment>& goals) {
  Code code{m};
  int n = 0;
  for (int k = 0; k < 256; k++)
    if (std::find(c.begin(), c.end(), k) != c.end()) code.rank[k] = static_cast<uint8_t>(n++);
  Seen side[2];
  std::vector<Key> front[2];
  Key start = code.of(c);
  side[0].add(start, 255);
  front[0].push_back(start);
  for (const Assignment& a : goals) {
    Key g = code.of(solved_position(m, a));
    if (side[1].add(g, 255)) front[1].push_back(g);
  }
  Key meet = start;
  bool met = side[1].has(start);
  while (!met) {
    int s = front[0].size() <= front[1].size() ? 0 : 1;
    std::vector<Key> next;
    // Every meeting in this layer is a way of the same, fewest, length:
    // the first one found is taken.
    for (size_t i = 0; i < front[s].size() && !met; i++)
      for (int k = 0; k < m.count() && !met; k++) {
        Key w = code.moved(front[s][i], k);
        if (!side[s].add(w, k)) continue;
        next.push_back(w);
        if (side[1 - s].has(w)) met = true, meet = w;
      }
    front[s].swap(next);
    if (!met && (front[s].empty() || side[0].used + side[1].used > SEARCH_LIMIT)) return std::nullopt;
  }
  std::vector<int> out;
  for (Key v = meet; side[0].get(v) != 255;) {
    int k = side[0].get(v);
    out.push_back(k);
    v = code.moved(v, k ^ 1);
  }
  std::reverse(out.begin(), out.end());
  for (Key v = meet; side[1].get(v) != 255;) {
    int k = side[1].get(v) ^ 1;
    out.push_back(k);
    v = code.moved(v, k);
  }
  return out;
}

}  // namespace solve
