// torix-solve: the moves that solve a saved cube, in words or as a
// torix-headless script of drags.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "shell/torix.h"
#include "solve/solver.h"

namespace {

// Turns a saved position into printed moves. The command line picks the input and output form, and
// the first non-blank character of the input picks the reader: an opening brace means a state
// dump, anything else a binary cube file. Both readers check the dimensions, store them in the
// game's globals LAENGE, HOEHE and TIEFE and fill the caller's 150 squares. This has to happen
// before CALC(), which works from those globals, and the solver and the drags come after it.
const char USAGE[] =
    "usage: torix-solve [--script] [--dims L H T] FILE\n"
    "  FILE: a cube file (torix.sav; the slot of the dimensions in its header,\n"
    "        or of --dims) or the state that torix-headless writes\n"
    "  prints the moves that make every face of one colour, one a line;\n"
    "  --script prints them as a torix-headless script of drags instead.\n"
    "  exit 0: moves printed; 2: no moves can solve the position; 1: error\n";

[[noreturn]] void fail(const std::string& s) {
  std::fprintf(stderr, "torix-solve: %s\n", s.c_str());
  std::exit(1);
}

// Takes longs so that a value is checked before it is narrowed to int16_t. The ranges also keep
// the slot index in read_cube_file within 0 to 99.
bool dims_valid(long l, long h, long t) { return l >= 2 && l <= 5 && h >= 1 && h <= 5 && t >= 1 && t <= 5; }

// A number after "key": in a state dump, or the list of numbers after it.
bool json_numbers(const std::string& s, const char* key, long* out, int n) {
  // The quotes are part of the search, so a key does not match inside a longer name.
  std::string k = std::string("\"") + key + "\"";
  size_t at = s.find(k);
  if (at == std::string::npos) return false;
  const char* p = s.c_str() + at + k.size();
  while (*p == ' ' || *p == ':' || *p == '[' || *p == '\n') p++;
  for (int i = 0; i < n; i++) {
    char* end;
    out[i] = std::strtol(p, &end, 10);
    // strtol that consumes nothing leaves end at p, so a list with fewer than n numbers fails at
    // its closing bracket.
    if (end == p) return false;
    p = end;
    while (*p == ',' || *p == ' ' || *p == '\n') p++;
  }
  return true;
}

void read_state(const std::string& s, uint8_t cu[150]) {
  long d[3], v[150];
  if (!json_numbers(s, "LAENGE", d, 1) || !json_numbers(s, "HOEHE", d + 1, 1) ||
      !json_numbers(s, "TIEFE", d + 2, 1) || !json_numbers(s, "G_CU", v, 150))
    fail("not a state that torix-headless writes");
  if (!dims_valid(d[0], d[1], d[2])) fail("dimensions out of range");
  LAENGE = static_cast<int16_t>(d[0]), HOEHE = static_cast<int16_t>(d[1]), TIEFE = static_cast<int16_t>(d[2]);
  for (int i = 0; i < 150; i++) cu[i] = static_cast<uint8_t>(v[i]);
}

// Low byte first, so bytes 3, 0 give 3. The uint8_t casts keep a byte of 128 or more from being
// sign-extended over the other half.
int get16(const std::string& s, size_t at) {
  return static_cast<int16_t>(static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8);
}

void read_cube_file(const std::string& s, const long* dims, uint8_t cu[150]) {
  if (s.size() < 8) fail("the cube file has no header");
  long l = dims ? dims[0] : get16(s, 0), h = dims ? dims[1] : get16(s, 2), t = dims ? dims[2] : get16(s, 4);
  if (!dims_valid(l, h, t)) fail("dimensions out of range");
  LAENGE = static_cast<int16_t>(l), HOEHE = static_cast<int16_t>(h), TIEFE = static_cast<int16_t>(t);
  // Slots of 210 bytes follow the 8-byte header, with the depth running fastest. For 3 x 3 x 3 the
  // index is 25 + 10 + 2 = 37 and the offset 8 + 210 * 37 = 7778.
  size_t at = 8 + 210 * static_cast<size_t>((l - 2) * 25 + (h - 1) * 5 + (t - 1));
  if (s.size() < at + 150)
    fail("no cube saved for " + std::to_string(l) + " x " + std::to_string(h) + " x " + std::to_string(t));
  std::memcpy(cu, s.data() + at, 150);
}

}  // namespace

int main(int argc, char** argv) {
  bool script = false;
  long dims[3];
  bool have_dims = false;
  const char* file = nullptr;
  for (int i = 1; i < argc; i++) {
    std::string a = argv[i];
    if (a == "--script") {
      script = true;
    } else if (a == "--dims" && i + 3 < argc) {
      // Text that is not a number becomes 0, which dims_valid refuses later.
      for (int k = 0; k < 3; k++) dims[k] = std::strtol(argv[++i], nullptr, 10);
      have_dims = true;
    } else if (a == "--help") {
      std::fputs(USAGE, stdout);
      return 0;
    } else if (!file && a[0] != '-') {
      file = argv[i];
    } else {
      std::fputs(USAGE, stderr);
      return 1;
    }
  }
  if (!file) {
    std::fputs(USAGE, stderr);
    return 1;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) fail(std::string("cannot read ") + file);
  std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  uint8_t cu[150];
  size_t first = s.find_first_not_of(" \t\r\n");
  if (first != std::string::npos && s[first] == '{') {
    if (have_dims) fail("--dims goes with a cube file: a state names its own dimensions");
    read_state(s, cu);
  } else {
    read_cube_file(s, have_dims ? dims : nullptr, cu);
  }

  // The game's layout for the dimensions, where the drags are made.
  CALC();
  solve::Solution sol = solve::solve_cube(cu);
  if (!sol.solvable) {
    std::fprintf(stderr,
                 "torix-solve: no moves can solve this position: its colours cannot be shared out "
                 "among the faces of %d x %d x %d\n",
                 LAENGE, HOEHE, TIEFE);
    return 2;
  }
  for (const solve::Move& mv : sol.moves) {
    std::string words = solve::move_words(mv);
    if (!script) {
      std::printf("%d %d %d  %s\n", mv.axis, mv.dir, mv.slice, words.c_str());
      continue;
    }
    solve::Drag d = solve::move_drag(mv);
    std::printf("# %d %d %d  %s\npress %d %d\nmove %d %d\nrelease\n", mv.axis, mv.dir, mv.slice, words.c_str(),
                d.px1, d.py1, d.px2, d.py2);
  }
  // The summary goes to stderr, so redirected stdout holds only the moves or the script.
  std::fprintf(stderr, "torix-solve: %zu moves%s\n", sol.moves.size(), sol.shortest ? ", the fewest" : "");
  return 0;
}
