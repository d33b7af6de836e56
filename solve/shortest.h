// The fewest moves, by a breadth-first search from the position and from
// all its solved positions at once, for cuboids small enough to search.
#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "solve/model.h"
#include "solve/targets.h"

namespace solve {

// The largest cuboid (in squares) that is searched; beyond, it is solved by
// construction. The search gives up, and the construction takes over,
// where the positions seen would pass SEARCH_LIMIT.
inline constexpr int SEARCHED_SQUARES = 18;
inline constexpr std::size_t SEARCH_LIMIT = std::size_t{1} << 22;

// The moves (indices into m.moves), or nothing where the search gave up.
std::optional<std::vector<int>> shortest_moves(const Model& m, const Colours& c,
                                               const std::vector<Assignment>& goals);

}  // namespace solve
