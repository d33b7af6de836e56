// Pixel sets of the cube's squares and highlight frames, found by drawing
// each one alone on a cleared page.
#pragma once
#include <array>
#include <vector>

using Square = std::array<int, 3>;  // face, x, y

// Sets the dimensions, clears the page and lays out and draws the cube.
void layout(int l, int h, int t);
// Every square of the current dimensions, faces 0 to 5.
std::vector<Square> all_squares();
// Every admissible dimension triple.
std::vector<std::array<int, 3>> all_dimensions();
int cu_index(const Square& s);

// Pixel indices (y * PF_WIDTH + x), sorted, that DRAWSQUARE or ENLIGHT sets for the
// square. The page is cleared to 0 first and left cleared.
std::vector<int> square_pixels(const Square& s);
std::vector<int> frame_pixels(const Square& s);
// Pixels of colour c on the whole page.
int count_colour(int c);
void clear_page();
