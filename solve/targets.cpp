// Every permutation of the squares is a product of moves (see
// docs/solver.md: the moves contain a 3-cycle whose images connect all
// squares, so they give every even permutation, and each move is a cycle
// of even length, so an odd one). A position is therefore solvable
// exactly when its colour counts can be shared out among the faces.
#include "solve/targets.h"

namespace solve {

std::vector<Assignment> targets_of(const Model& m, const Colours& c) {
  int count[256] = {};
  for (int i = 0; i < m.N; i++) count[c[i]]++;
  std::vector<uint8_t> present;
  for (int k = 0; k < 256; k++)
    if (count[k]) present.push_back(static_cast<uint8_t>(k));
  std::vector<Assignment> out;
  if (present.size() > 6) return out;
  int n = static_cast<int>(present.size());
  int choice[6] = {};
  // Every map from faces to present colours, as a six-digit number base n.
  for (;;) {
    int used[256] = {};
    for (int f = 0; f < 6; f++) used[present[choice[f]]] += m.face_size[f];
    bool fits = true;
    for (uint8_t k : present) fits = fits && used[k] == count[k];
    if (fits) {
      Assignment a;
      for (int f = 0; f < 6; f++) a[f] = present[choice[f]];
      out.push_back(a);
    }
    int f = 0;
    while (f < 6 && ++choice[f] == n) choice[f++] = 0;
    if (f == 6) break;
  }
  return out;
}

Colours solved_position(const Model& m, const Assignment& a) {
  Colours c(m.N);
  for (int i = 0; i < m.N; i++) c[i] = a[m.face[i]];
  return c;
}

}  // namespace solve
