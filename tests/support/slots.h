// Cube slots as the cube file holds them and as the state dump shows them.
#pragma once
#include <cstddef>

#include "support/headless.h"

// Where the 3 x 3 x 3 slot starts in the cube file, and the size of a file
// that holds every slot.
constexpr size_t SLOT_333 = 7778, FULL_FILE_SIZE = 21008;
// The header of the shipped file: 3 x 3 x 3, 50 rotations.
inline const Bytes HEADER_333 = {3, 0, 3, 0, 3, 0, 50, 0};

// The five fields of a slot (G_CU, PTR_L, LISTE, COUNT low and high byte,
// MY_F), 210 bytes, from a state dump.
Bytes slot_image(const State& s);

// A slot of a solved 3 x 3 x 3 cube whose faces are turned one colour on,
// with a counter of 7 and an empty journal.
Bytes stored_cube();

// A file holding every slot: HEADER_333, a byte pattern, and stored_cube()
// in the 3 x 3 x 3 slot.
Bytes full_file();
