// The fewest moves, by a breadth-first search from the position and from
// all its solved positions at once, for cuboids small enough to search.
#pragma once
#include <vector>

#include "solve/model.h"
#include "solve/targets.h"

namespace solve {

// Squares up to which the search is made; beyond, the cuboid is solved by
// construction.
inline constexpr int SEARCHED_SQUARES = 14;

// The moves (indices into m.moves), fewest first found.
std::vector<int> shortest_moves(const Model& m, const Colours& c, const std::vector<Assignment>& goals);

}  // namespace solve
