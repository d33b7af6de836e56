/*
 * Turns the game's global dimensions and rings into permutation tables that work on plain colour
 * vectors. current_model reads the globals once, so a Model has to be built again when the
 * dimensions change. from_cu brings a G_CU layout into the model's numbering, which apply and
 * solved then use, while shorten rewrites lists of move numbers.
 */
#include "solve/model.h"

#include <cstddef>
#include <map>

#include "shell/torix.h"

namespace solve {

Model current_model() {
  Model m;
  m.L = LAENGE, m.H = HOEHE, m.T = TIEFE;
  // Leads from a G_CU index back to its square, -1 where the cuboid has none. With L = 2 and H =
  // 3, cell 5 (face 0, x 1, y 0) is square 3.
  int16_t index[150];
  for (int16_t& v : index) v = -1;
  const int xs[6] = {m.L, m.T, m.L, m.L, m.T, m.L}, ys[6] = {m.H, m.H, m.T, m.H, m.H, m.T};
  for (int f = 0; f < 6; f++) {
    m.face_size[f] = xs[f] * ys[f];
    for (int x = 0; x < xs[f]; x++)
      for (int y = 0; y < ys[f]; y++) {
        index[25 * f + 5 * x + y] = static_cast<int16_t>(m.N);
        m.cell[m.N] = static_cast<uint8_t>(25 * f + 5 * x + y);
        m.face[m.N] = static_cast<uint8_t>(f);
        m.N++;
      }
  }
  const int slices[3] = {m.T, m.L, m.H};
  for (int axis = 0; axis < 3; axis++)
    for (int s = 0; s < slices[axis]; s++) {
      uint8_t at[20];
      int n = RING(static_cast<int16_t>(axis), static_cast<int16_t>(s), at);
      std::array<uint8_t, 150> up{}, down{};
      // Squares off the ring keep their place.
      for (int i = 0; i < m.N; i++) up[i] = down[i] = static_cast<uint8_t>(i);
      for (int k = 0; k < n; k++) {
        int a = index[at[k]], b = index[at[(k + 1) % n]];
        up[a] = static_cast<uint8_t>(b);
        down[b] = static_cast<uint8_t>(a);
      }
      m.moves.push_back({axis, 1, s});
      m.to.push_back(up);
      m.moves.push_back({axis, 0, s});
      m.to.push_back(down);
      m.ring_length.push_back(n);
      m.ring_length.push_back(n);
    }
  return m;
}

Colours Model::from_cu(const uint8_t cu[150]) const {
  Colours c(N);
  for (int i = 0; i < N; i++) c[i] = cu[cell[i]];
  return c;
}

void Model::apply(Colours& c, int k) const {
  // The copy is needed: in place, a colour could be overwritten before it is moved on.
  Colours old = c;
  for (int i = 0; i < N; i++) c[to[k][i]] = old[i];
}

bool Model::solved(const Colours& c) const {
  int first[6];
  for (int& f : first) f = -1;
  for (int i = 0; i < N; i++) {
    int& f = first[face[i]];
    if (f == -1) f = c[i];
    else if (f != c[i]) return false;
  }
  return true;
}

std::vector<int> shorten(const Model& m, const std::vector<int>& ks) {
  std::vector<int> out;
  std::size_t i = 0;
  while (i < ks.size()) {
    int axis = m.moves[ks[i]].axis;
    std::map<int, int> shift;  // slice -> net shift in direction 1
    std::size_t j = i;
    for (; j < ks.size() && m.moves[ks[j]].axis == axis; j++) {
      int slot = ks[j] >> 1;
      shift[slot] += m.moves[ks[j]].dir == 1 ? 1 : -1;
    }
    for (auto [slot, s] : shift) {
      int n = m.ring_length[2 * slot];
      // The remainder can be negative: a net -1 on a ring of 6 becomes 5, then one move in
      // direction 0. A net 0 emits nothing, which can bring two runs of one axis together; tidy
      // repeats the call for that.
      s = ((s % n) + n) % n;
      if (s <= n - s)
        for (int r = 0; r < s; r++) out.push_back(2 * slot);
      else
        for (int r = 0; r < n - s; r++) out.push_back(2 * slot + 1);
    }
    i = j;
  }
  return out;
}

}  // namespace solve
