// Shared by the fuzz targets: a private working directory, the input bytes
// written to the file the loader opens, and the game's globals and the
// script backend brought back to their start values before every input.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

using Bytes = std::vector<uint8_t>;

// Makes a fresh temporary directory the working directory, once per
// process; it is removed with its files when the process exits normally.
void fuzz_enter_workdir();

// Replaces the file `name` of the working directory by the bytes.
void fuzz_write_file(const char* name, const uint8_t* data, size_t size);
inline void fuzz_write_file(const char* name, const Bytes& b) {
  fuzz_write_file(name, b.data(), b.size());
}
Bytes fuzz_read_file(const char* name);

// Start values of the game's globals (dimensions and rotation count 0, cube
// 0, standard face colours, empty journal, no disk error, no drag), a reset
// script backend with the mouse driver reset as CHECK_MAUS does it, the
// disk-error handler registered, graphics mode set.
void fuzz_fresh_game();

// A glyph buffer with ink in every glyph, for targets that draw text but do
// not test the font loader; kept for the whole run like the real one.
void fuzz_any_font();

// Queues a click in the middle of text cell (col, row), then enough reads
// of the released button for the dialog to see it.
void fuzz_click_cell(int col, int row);

// Squares of each colour on the cuboid of the current dimensions.
struct ColourCount {
  long n[256] = {};
  bool operator==(const ColourCount& o) const;
};
ColourCount fuzz_colours();
// True if (face, x, y) lies on the cuboid of the current dimensions.
bool fuzz_on_cuboid(int f, int x, int y);

// A broken invariant: reported through the sanitizer (its report reaches
// the fuzzer's log even with the target's standard error closed), then abort.
[[noreturn]] void fuzz_fail(const char* what, const char* file, int line);
#define FUZZ_CHECK(cond) ((cond) ? (void)0 : fuzz_fail(#cond, __FILE__, __LINE__))
