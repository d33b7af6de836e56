// The game's globals at their start values, and the cube as a slot of the
// cube file holds it; shared by the tests and the fuzz targets.
#pragma once
#include <cstdint>
#include <vector>

// Dimensions, rotation count and scramble length 0, cube 0, standard face
// colours, empty journal, no disk error, no drag, the real congratulation.
void reset_game_globals();

// The five fields of a slot as they stand in memory, 210 bytes: G_CU, PTR_L,
// LISTE, COUNT (low byte first), MY_F.
std::vector<uint8_t> slot_of_globals();
