// Builds the font file torix.fnt from its text drawing.
//
// The drawing holds one block per glyph: a header line with the character
// code in hex, optionally followed by the character in single quotes (which
// must then match the code) or by any other note, and then exactly 12 rows of
// 8 characters, '#' for a set pixel and '.' for a clear one, top row first.
//
//   0x41 'A'
//   ...#....
//   ..#.#...
//   (10 more rows)
//
// Lines starting with ';' are comments; blank lines are ignored. All 96
// codes 0x20..0x7F must be present, each once. The output is 1,152 bytes:
// the glyph of code 32 + i at bytes 12i..12i+11, byte k = pixel row k, bit 7
// the leftmost pixel. On any fault nothing is written and the exit code is 1.
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int FIRST = 0x20;
constexpr int COUNT = 96;
constexpr int ROWS = 12;
constexpr int WIDTH = 8;

struct Glyph {
  int line = 0;  // line of the header, 0 while the code has not been seen
  int rows = 0;
  std::array<uint8_t, ROWS> bits{};
};

struct Parser {
  const char* file;
  int errors = 0;
  std::array<Glyph, COUNT> glyphs{};
  int current = -1;  // index of the glyph whose rows are being read
  bool skipping = false;  // rows after a rejected header, already reported

  void error(int line, const std::string& what) {
    if (line > 0)
      std::fprintf(stderr, "%s:%d: %s\n", file, line, what.c_str());
    else
      std::fprintf(stderr, "%s: %s\n", file, what.c_str());
    ++errors;
  }

  static std::string name(int code) {
    char buf[16];
    if (code > FIRST && code < 0x7F)
      std::snprintf(buf, sizeof buf, "0x%02X '%c'", code, code);
    else
      std::snprintf(buf, sizeof buf, "0x%02X", code);
    return buf;
  }

  void finish_glyph() {
    if (current < 0) return;
    const Glyph& g = glyphs[current];
    if (g.rows != ROWS)
      error(g.line, "glyph " + name(FIRST + current) + " has " + std::to_string(g.rows) +
                        " rows, expected " + std::to_string(ROWS));
    current = -1;
  }

  static int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  void header(int line, const std::string& s) {
    finish_glyph();
    skipping = true;
    int hi = s.size() >= 4 ? hex(s[2]) : -1;
    int lo = s.size() >= 4 ? hex(s[3]) : -1;
    if (hi < 0 || lo < 0 || (s.size() > 4 && s[4] != ' ')) {
      error(line, "bad glyph header \"" + s + "\", expected 0xHH and an optional label");
      return;
    }
    int code = hi * 16 + lo;
    if (code < FIRST || code >= FIRST + COUNT) {
      error(line, "code " + s.substr(0, 4) + " outside 0x20..0x7F");
      return;
    }
    std::string label = s.size() > 5 ? s.substr(5) : "";
    if (!label.empty() && label[0] == '\'') {
      if (label.size() != 3 || label[2] != '\'' || static_cast<unsigned char>(label[1]) != code) {
        error(line, "label " + label + " does not match code " + name(code));
        return;
      }
    }
    Glyph& g = glyphs[code - FIRST];
    if (g.line != 0) {
      error(line, "glyph " + name(code) + " already drawn at line " + std::to_string(g.line));
      return;
    }
    g.line = line;
    current = code - FIRST;
    skipping = false;
  }

  void row(int line, const std::string& s) {
    if (current < 0) {
      if (!skipping) {
        error(line, "pixel row outside any glyph (no header before it)");
        skipping = true;
      }
      return;
    }
    Glyph& g = glyphs[current];
    if (s.size() != WIDTH) {
      error(line, "row of " + std::to_string(s.size()) + " characters, expected " +
                      std::to_string(WIDTH));
    } else {
      uint8_t b = 0;
      for (int i = 0; i < WIDTH; ++i) {
        if (s[i] == '#') {
          b |= static_cast<uint8_t>(0x80 >> i);
        } else if (s[i] != '.') {
          error(line, std::string("bad character '") + s[i] + "' in row, only '#' and '.' allowed");
          break;
        }
      }
      if (g.rows < ROWS) g.bits[g.rows] = b;
    }
    ++g.rows;
  }

  void parse_line(int line, std::string s) {
    if (!s.empty() && s.back() == '\r') s.pop_back();
    if (s.empty() || s[0] == ';') return;
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
      header(line, s);
    else
      row(line, s);
  }

  void check_complete() {
    for (int i = 0; i < COUNT; ++i)
      if (glyphs[i].line == 0) error(0, "no glyph for code " + name(FIRST + i));
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkfnt FONT.TXT TORIX.FNT\n");
    return 1;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot open\n", argv[1]);
    return 1;
  }
  Parser p{argv[1]};
  std::string s;
  int line = 0;
  while (std::getline(in, s)) p.parse_line(++line, s);
  if (in.bad()) {
    std::fprintf(stderr, "%s: read error\n", argv[1]);
    return 1;
  }
  p.finish_glyph();
  p.check_complete();
  if (p.errors) return 1;

  std::vector<char> out;
  out.reserve(COUNT * ROWS);
  for (const Glyph& g : p.glyphs)
    for (uint8_t b : g.bits) out.push_back(static_cast<char>(b));
  std::ofstream f(argv[2], std::ios::binary | std::ios::trunc);
  if (!f.write(out.data(), static_cast<std::streamsize>(out.size())) || !f.flush()) {
    std::fprintf(stderr, "%s: cannot write\n", argv[2]);
    f.close();
    std::remove(argv[2]);
    return 1;
  }
  return 0;
}
