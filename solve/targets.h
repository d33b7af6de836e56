// The solved positions that a position can be brought to: every assignment
// of its colours to the faces that uses each colour exactly as often as
// the position does.
#pragma once
#include <array>
#include <vector>

#include "solve/model.h"

namespace solve {

using Assignment = std::array<uint8_t, 6>;  // face -> colour

std::vector<Assignment> targets_of(const Model& m, const Colours& c);
Colours solved_position(const Model& m, const Assignment& a);

}  // namespace solve
