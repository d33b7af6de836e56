// The built font file torix.fnt, and mkfnt, which makes it from its drawing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Data = std::vector<uint8_t>;

// A file that cannot be opened gives an empty vector rather than an error, so a missing font shows
// up as a wrong size in the tests.
Data read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Data(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string read_text(const fs::path& path) {
  Data d = read_all(path);
  return std::string(d.begin(), d.end());
}

// Each Font object reads the file again, so the tests share no state. They assert the size before
// calling row or empty, because on a short file at() would throw instead of giving a plain
// failure.
struct Font {
  Data bytes = read_all(TORIX_DATA_DIR "/torix.fnt");
  // Glyphs lie in code order from 32, twelve bytes each, top row first. Row 9 of 'A' (65) is byte
  // (65 - 32) * 12 + 9 = 405.
  uint8_t row(int code, int k) const { return bytes.at((code - 32) * 12 + k); }
  bool empty(int code) const {
    for (int k = 0; k < 12; ++k)
      if (row(code, k)) return false;
    return true;
  }
};

// Pixels from the leftmost to the rightmost set one; 0 for an empty row.
int span(uint8_t row) {
  // Without this return the loops below would find no set bit to stop at.
  if (!row) return 0;
  int left = 0, right = 7;
  while (!(row & (0x80 >> left))) ++left;
  while (!(row & (0x80 >> right))) --right;
  // For 0x18 left stops at 3 and right at 4, which gives 2. Clear bits between the two ends count
  // as well, so 0x81 gives 8.
  return right - left + 1;
}

TEST(FontFile, HoldsTwelveBytesForEachOfTheNinetySixCodes) {
  // 96 codes, 0x20 to 0x7F, at 12 bytes each make 1152.
  EXPECT_EQ(Font().bytes.size(), 1152u);
}

TEST(FontFile, EveryPrintableCodeHasInkAndTheBlankHasNone) {
  Font f;
  ASSERT_EQ(f.bytes.size(), 1152u);
  EXPECT_TRUE(f.empty(' '));
  // The loop ends at 0x7E, so this test asks nothing of the glyph for 0x7F.
  for (int c = 0x21; c <= 0x7E; ++c) EXPECT_FALSE(f.empty(c)) << "code " << c << " '" << char(c) << "'";
}

TEST(FontFile, RightmostColumnStaysClearSoCharactersNeverTouch) {
  Font f;
  ASSERT_EQ(f.bytes.size(), 1152u);
  // Bit 0 is the rightmost of a glyph's eight columns. Characters stand in adjacent cells eight
  // pixels wide, so this clear column is the gap between them.
  for (int c = 0x20; c <= 0x7F; ++c)
    for (int k = 0; k < 12; ++k) EXPECT_EQ(f.row(c, k) & 1, 0) << "code " << c << " row " << k;
}

// Capitals from row 1, every letter on the baseline row 9, and only
// g j p q y below it: a glyph drawn a row too high or too low shows here.
TEST(FontFile, LettersShareCapHeightAndBaseline) {
  Font f;
  ASSERT_EQ(f.bytes.size(), 1152u);
  const std::string descenders = "gjpqy";
  for (int c = 'A'; c <= 'z'; ++c) {
    // Skips the six codes between 'Z' and 'a', which are punctuation and follow no letter rule.
    if (c > 'Z' && c < 'a') continue;
    SCOPED_TRACE(std::string("glyph '") + char(c) + "'");
    EXPECT_NE(f.row(c, 9), 0);
    bool below = f.row(c, 10) || f.row(c, 11);
    // The comparison works both ways: a 'g' without ink below the baseline fails just as an 'a'
    // with ink there does.
    EXPECT_EQ(below, descenders.find(char(c)) != std::string::npos);
    if (c <= 'Z') {
      EXPECT_EQ(f.row(c, 0), 0);
      EXPECT_NE(f.row(c, 1), 0);
    }
  }
}

// '#' stands above a colour field and points down at it, '$' below and
// points up. Both keep row 11 clear: the erase when the selection moves
// stops one row short of the glyph's bottom.
TEST(FontFile, SetupMarkersPointAtTheFieldAndClearTheirBottomRow) {
  Font f;
  ASSERT_EQ(f.bytes.size(), 1152u);
  struct Case {
    int code;
    bool tip_at_bottom;
  };
  for (Case m : {Case{'#', true}, Case{'$', false}}) {
    SCOPED_TRACE(std::string("marker '") + char(m.code) + "'");
    // This has to stop the test, because the two searches below run until they meet a row with ink
    // and would leave an empty glyph.
    ASSERT_FALSE(f.empty(m.code));
    EXPECT_EQ(f.row(m.code, 11), 0);
    int top = 0, bottom = 11;
    while (!f.row(m.code, top)) ++top;
    while (!f.row(m.code, bottom)) --bottom;
    // The tip is the end that points at the field: the last inked row of '#', the first inked row
    // of '$'.
    int tip = m.tip_at_bottom ? bottom : top;
    int base = m.tip_at_bottom ? top : bottom;
    EXPECT_LT(span(f.row(m.code, tip)), span(f.row(m.code, base)));
    // No row may be narrower than the tip. An empty row inside the marker fails too, since its
    // span is 0 and the tip's is at least 1.
    for (int k = top; k <= bottom; ++k)
      EXPECT_LE(span(f.row(m.code, tip)), span(f.row(m.code, k))) << "row " << k;
  }
}

// ---- mkfnt ----------------------------------------------------------------

struct MkfntRun {
  int exit_code = -1;
  std::string err;
  bool wrote = false;
  Data out;
};

// Gives each test a directory of its own, removed afterwards. run() writes the drawing there,
// starts mkfnt on it and collects the exit code, the messages and the output file. It does not
// delete an earlier out.fnt, so a test that calls it repeatedly has to do that between runs.
class Mkfnt : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dir = fs::temp_directory_path() / ("torix_mkfnt_" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  MkfntRun run(const std::string& drawing) {
    {
      // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
      // in.txt before mkfnt opens it.
      std::ofstream(dir / "in.txt", std::ios::binary) << drawing;
    }
    fs::path out = dir / "out.fnt";
    // The quotes keep paths with spaces in one piece. Standard error goes to a file so that the
    // messages can be checked.
    std::string cmd = std::string("'") + TORIX_MKFNT + "' '" + (dir / "in.txt").string() + "' '" +
                      out.string() + "' 2>'" + (dir / "err.txt").string() + "'";
    int st = std::system(cmd.c_str());
    MkfntRun r;
    // system() returns a wait status, not an exit code. An end by signal becomes -1, which no
    // expected code matches.
    r.exit_code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.err = read_text(dir / "err.txt");
    // Kept apart from the contents, so that an empty output file can be told from none.
    r.wrote = fs::exists(out);
    if (r.wrote) r.out = read_all(out);
    return r;
  }

  fs::path dir;
};

std::string header(int code) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%02X", code);
  return buf;
}

std::string rows(int n, const std::string& row = "........") {
  std::string s;
  for (int i = 0; i < n; ++i) s += row + "\n";
  return s;
}

// first, then a blank glyph for every code except skip, in code order.
std::string drawing(const std::string& first, int skip) {
  // A skip of -1 matches no code and so gives all 96 glyphs. Every blank glyph takes 13 lines, a
  // header and 12 rows, from which the line numbers expected below follow.
  std::string s = first;
  for (int c = 0x20; c <= 0x7F; ++c)
    if (c != skip) s += header(c) + "\n" + rows(12);
  return s;
}

TEST_F(Mkfnt, PacksEachGlyphAtItsCodeRowsTopFirstBit7Leftmost) {
  // Glyphs out of code order, with labels, comments, blank lines and CRLF.
  std::string s = "; a comment\n\n";
  for (int c = 0x7F; c >= 0x20; --c) {
    // Only the header lines end in CRLF; the pixel rows end in a plain line feed.
    s += header(c) + (c == 'A' ? " 'A'" : c == 0x7F ? " house" : "") + "\r\n";
    for (int k = 0; k < 12; ++k) {
      std::string row = "........";
      if (c == ' ' && k == 0) row = "#.......";
      if (c == 'A' && k == 3) row = "#.#.#..#";
      if (c == 0x7F && k == 11) row = ".......#";
      // Puts a blank line in the middle of every glyph, which must not count as a row.
      s += row + (k == 5 ? "\n\n" : "\n");
    }
  }
  MkfntRun r = run(s);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ASSERT_EQ(r.out.size(), 1152u);
  Data want(1152, 0);
  want[0] = 0x80;
  // "#.#.#..#" is 10101001 in binary, A9h, and belongs in byte 33 * 12 + 3 = 399. The other two
  // marks fall on the first and the last byte of the file.
  want[('A' - 32) * 12 + 3] = 0xA9;
  want[95 * 12 + 11] = 0x01;
  EXPECT_EQ(r.out, want);
}

TEST_F(Mkfnt, RejectsMalformedDrawingsNamingFileLineAndFault) {
  struct Case {
    const char* what;
    std::string text;
    std::string where;  // expected after the file name
    std::string says;   // expected somewhere in the message
  };
  const std::string A = "0x41 'A'\n";
  const Case cases[] = {
      {"missing code", drawing("", 'A'), "", "0x41 'A'"},
      {"duplicated code", drawing(A + rows(12), -1), ":443:", "already"},
      {"short row", drawing(A + rows(3) + "#######\n" + rows(8), 'A'), ":5:", "7 characters"},
      {"long row", drawing(A + rows(11) + "#.......#\n", 'A'), ":13:", "9 characters"},
      {"trailing blank", drawing(A + rows(11) + "....... \n", 'A'), ":13:", "' '"},
      {"other character", drawing(A + "..x.....\n" + rows(11), 'A'), ":2:", "'x'"},
      {"too few rows", drawing(A + rows(11), 'A'), ":1:", "11 rows"},
      {"too many rows", drawing(A + rows(13), 'A'), ":1:", "13 rows"},
      {"last glyph short", drawing("", 0x7F) + "0x7F\n" + rows(10), ":1236:", "10 rows"},
      {"code below range", drawing("0x1F\n" + rows(12), -1), ":1:", "outside"},
      {"code above range", drawing("0x80\n" + rows(12), -1), ":1:", "outside"},
      {"label of another code", drawing("0x41 'B'\n" + rows(12), 'A'), ":1:", "match"},
      {"bad header", drawing("0xG1\n" + rows(12), -1), ":1:", "header"},
      {"rows before any header", rows(12) + drawing("", -1), ":1:", "header"},
      {"empty file", "", "", "0x20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MkfntRun r = run(c.text);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_FALSE(r.wrote);
    // Where the fault has no line of its own, as with a missing code, c.where is empty and only
    // the file name is looked for.
    EXPECT_NE(r.err.find((dir / "in.txt").string() + c.where), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // A file wrongly written by one case must not make the next ones fail as well.
    fs::remove(dir / "out.fnt");
  }
}

// Builds its own command because run() would create the input file first.
TEST_F(Mkfnt, FailsOnAMissingDrawing) {
  std::string cmd = std::string("'") + TORIX_MKFNT + "' '" + (dir / "none.txt").string() + "' '" +
                    (dir / "out.fnt").string() + "' 2>/dev/null";
  int st = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 1);
  EXPECT_FALSE(fs::exists(dir / "out.fnt"));
}

}  // namespace
