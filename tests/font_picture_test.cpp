// Text in the program's font, the font loader, the picture decoder, the
// picture loader, and the picture file that the build ships.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ega640/ega640.h"
#include "support/scratch_dir.h"
#include "support/screen_check.h"
#include "video/video.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// ---- Text -----------------------------------------------------------------

// A font for the tests: every glyph different, the blank empty, and a few
// glyphs drawn by hand so that their pixels can be named.
struct TestFont {
  Bytes bytes = Bytes(FONT_SIZE + 1, 0);
  TestFont() {
    std::mt19937 rnd(7);
    for (int i = 12; i < FONT_SIZE; ++i) bytes[i] = static_cast<uint8_t>(rnd());
    set('0', {0x3C, 0x66, 0x66, 0x6E, 0x76, 0x66, 0x66, 0x66, 0x3C, 0x00, 0x00, 0x81});
    set('3', {0x7C, 0x06, 0x06, 0x3C, 0x06, 0x06, 0x06, 0x7C, 0x00, 0x00, 0x00, 0x00});
    set('8', {0x3C, 0x66, 0x66, 0x3C, 0x66, 0x66, 0x66, 0x3C, 0x00, 0x00, 0x00, 0x00});
  }
  void set(char c, std::initializer_list<uint8_t> rows) { std::copy(rows.begin(), rows.end(), glyph(c)); }
  uint8_t* glyph(char c) { return &bytes[(static_cast<unsigned char>(c) - 32) * 12]; }
};

// Where a character must land: glyph row k on pixel row 14(row-1) + 2 + k,
// bit 7 on the cell's left column; clear bits leave the pixel as it was.
void paint_char(Screen& s, int col, int row, const uint8_t* glyph, uint8_t c) {
  for (int k = 0; k < 12; ++k)
    for (int bit = 0; bit < 8; ++bit)
      if (glyph[k] & (0x80 >> bit)) paint(s, 8 * (col - 1) + bit, 14 * (row - 1) + 2 + k, c);
}

class Display : public testing::Test {
 protected:
  void SetUp() override {
    saved = FONT_PTR;
    FONT_PTR = font.bytes.data();
    pattern_page();
  }
  void TearDown() override { FONT_PTR = saved; }
  TestFont font;
  uint8_t* saved = nullptr;
};

TEST_F(Display, GlyphFillsTheLowerTwelveRowsOfItsCell) {
  Screen want = page_copy();
  paint_char(want, 62, 9, font.glyph('0'), 4);
  DISPLAY(62, 9, "0", 4);
  EXPECT_TRUE(page_is(want));
  // The glyph's last row (81h) lands on pixel row 125, at x 488 and 495.
  EXPECT_EQ(pf_page()[125 * PF_WIDTH + 488], 4);
  EXPECT_EQ(pf_page()[125 * PF_WIDTH + 495], 4);
}

TEST_F(Display, CharactersGoToConsecutiveColumns) {
  struct Case {
    int16_t col, row;
    const char* text;
  } cases[] = {
      {58, 9, "  417"},  // the counter field, columns 58..62
      {1, 1, "Az"},      // the screen's top-left cell
      {76, 25, "}|#$~"}, // up to the bottom-right cell, the last glyphs of the font
      {30, 12, "Wellcome to TORIX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    pattern_page();
    Screen want = page_copy();
    for (int i = 0; c.text[i]; ++i) paint_char(want, c.col + i, c.row, font.glyph(c.text[i]), 11);
    DISPLAY(c.col, c.row, c.text, 11);
    EXPECT_TRUE(page_is(want));
  }
}

TEST_F(Display, TextIsTransparent) {
  // An empty string changes nothing.
  Screen want = page_copy();
  DISPLAY(10, 10, "", 4);
  EXPECT_TRUE(page_is(want));
  // "8" over "3" without clearing: the union, the later glyph's pixels in
  // its colour.
  paint_char(want, 62, 9, font.glyph('3'), 4);
  paint_char(want, 62, 9, font.glyph('8'), 14);
  DISPLAY(62, 9, "3", 4);
  DISPLAY(62, 9, "8", 14);
  EXPECT_TRUE(page_is(want));
  // Only the low four bits of the colour count.
  paint_char(want, 5, 5, font.glyph('0'), 2);
  DISPLAY(5, 5, "0", 0x32);
  EXPECT_TRUE(page_is(want));
}

TEST_F(Display, CodesWithoutAGlyphDrawNothing) {
  Screen want = page_copy();
  paint_char(want, 11, 3, font.glyph('A'), 1);
  DISPLAY(10, 3, "\x01" "A\x80\xFF", 1);
  EXPECT_TRUE(page_is(want));
}

// ---- Files in a scratch working directory ----------------------------------

class InScratchDir : public testing::Test {
 protected:
  void SetUp() override {
    dir = std::make_unique<ScratchDir>("screen");
    dir->enter();
  }
  void TearDown() override { dir.reset(); }
  static void write(const char* name, const Bytes& b) {
    std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
  }
  std::unique_ptr<ScratchDir> dir;
};

// ENDE prints on standard output; the death test matches standard error.
#define EXPECT_FATAL_STOP(statement, message) \
  EXPECT_EXIT({ dup2(2, 1); statement; }, testing::ExitedWithCode(1), message)

using Loadfont = InScratchDir;

TEST_F(Loadfont, ReadsAllGlyphBytesUntranslated) {
  Bytes file(FONT_SIZE);
  for (int i = 0; i < FONT_SIZE; ++i) file[i] = static_cast<uint8_t>(i * 37 + 11);  // every byte value
  write("torix.fnt", file);
  uint8_t* saved = FONT_PTR;
  LOADFONT();
  ASSERT_NE(FONT_PTR, nullptr);
  EXPECT_EQ(Bytes(FONT_PTR, FONT_PTR + FONT_SIZE), file);
  std::free(FONT_PTR);
  FONT_PTR = saved;
}

TEST_F(Loadfont, MissingBytesOfAShortFileAreBlank) {
  Bytes file(100, 0xFF);
  write("torix.fnt", file);
  uint8_t* saved = FONT_PTR;
  LOADFONT();
  ASSERT_NE(FONT_PTR, nullptr);
  Bytes want(FONT_SIZE, 0);
  std::fill_n(want.begin(), 100, 0xFF);
  EXPECT_EQ(Bytes(FONT_PTR, FONT_PTR + FONT_SIZE), want);
  std::free(FONT_PTR);
  FONT_PTR = saved;
}

TEST_F(Loadfont, MissingFileIsAFatalStop) {
  EXPECT_FATAL_STOP(LOADFONT(), "Can't open file TORIX\\.FNT");
}

// ---- Picture decoding -------------------------------------------------------

// The worked example of the format, then one marker pixel of colour 13.
const Bytes EXAMPLE = {0x82, 0x7F, 0x7B, 0x8C, 0x00, 0x00, 0x68};

Screen example_screen(uint8_t bg, bool marker) {
  Screen s(PF_WIDTH * PF_HEIGHT, bg);
  paint_rect(s, 0, 0, 639, 0, 0);
  paint_rect(s, 0, 1, 3, 1, 15);
  paint_rect(s, 4, 1, 639, 1, 1);
  paint_rect(s, 0, 2, 388, 2, 1);
  paint(s, 389, 2, 0);
  if (marker) paint(s, 390, 2, 13);
  return s;
}

TEST(Drawpcy, DecodesTheWorkedExample) {
  fill_page(6);
  DRAWPCY(EXAMPLE.data(), 7);
  EXPECT_TRUE(page_is(example_screen(6, true)));  // the next record starts at (390, 2)
  fill_page(6);
  DRAWPCY(EXAMPLE.data(), 6);
  EXPECT_TRUE(page_is(example_screen(6, false)));  // six bytes and not one more
}

TEST(Drawpcy, BothRecordForms) {
  struct Case {
    Bytes rec;
    uint8_t colour;
    int length;
  } cases[] = {
      {{0x80, 0x00}, 0, 1},     {{0x07}, 0, 8},           {{0x7F}, 15, 8},
      {{0x48}, 9, 1},           {{0x33}, 6, 4},           {{0xFF, 0xFF}, 15, 2048},
      {{0xB5, 0x10}, 6, 1297},  {{0xC8, 0x07}, 9, 8},     {{0x87, 0xFF}, 0, 2048},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "first byte " << int(c.rec[0]));
    fill_page(3);
    Bytes rec = c.rec;
    rec.push_back(0x50);  // one pixel of colour 10 right after the run
    Screen want(PF_WIDTH * PF_HEIGHT, 3);
    for (int i = 0; i < c.length; ++i) want[i] = c.colour;
    want[c.length] = 10;
    DRAWPCY(rec.data(), static_cast<uint16_t>(rec.size()));
    EXPECT_TRUE(page_is(want));
  }
}

// Runs of every length, starting anywhere in a byte and crossing row ends,
// come out as if painted pixel by pixel.
TEST(Drawpcy, RunsAtAnyPositionEqualPaintingEachPixel) {
  std::mt19937 rnd(42);
  Bytes file;
  Screen want(PF_WIDTH * PF_HEIGHT, 0);
  long pos = 0;
  while (file.size() + 2 <= PCY_SIZE && pos < 224000) {
    const int colour = static_cast<int>(rnd() % 16);
    const bool is_long = rnd() % 3 == 0;
    const int len = is_long ? static_cast<int>(rnd() % 2048) + 1 : static_cast<int>(rnd() % 8) + 1;
    if (is_long) {
      file.push_back(static_cast<uint8_t>(0x80 | colour << 3 | (len - 1) >> 8));
      file.push_back(static_cast<uint8_t>((len - 1) & 0xFF));
    } else {
      file.push_back(static_cast<uint8_t>(colour << 3 | (len - 1)));
    }
    for (int i = 0; i < len && pos < 224000; ++i, ++pos) want[pos] = static_cast<uint8_t>(colour);
  }
  fill_page(0);
  DRAWPCY(file.data(), static_cast<uint16_t>(file.size()));
  EXPECT_TRUE(page_is(want));
}

TEST(Drawpcy, StopsAtTheEndOfItsInput) {
  struct Case {
    Bytes bytes;
    uint16_t anz;
    int painted;  // pixels of colour 15 from (0, 0)
  } cases[] = {
      {{0x7F, 0x7F, 0x7F}, 0, 0},
      {{0x7F, 0x7F, 0x7F}, 2, 16},
      {{0x7F, 0xFF}, 2, 8},        // a long record cannot start on the last byte
      {{0x7F, 0x7F, 0xF8, 0x09}, 3, 16},
      {{0x7F, 0xF8, 0x09}, 3, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bytes.size() << " bytes, anz " << c.anz);
    fill_page(2);
    Screen want(PF_WIDTH * PF_HEIGHT, 2);
    std::fill_n(want.begin(), c.painted, 15);
    DRAWPCY(c.bytes.data(), c.anz);
    EXPECT_TRUE(page_is(want));
  }
}

TEST(Drawpcy, RunsPastTheLastPixelAreCutOff) {
  // 109 runs of 2,048 pixels reach pixel 223,232; the last run of 2,048
  // would go 1,280 pixels past the screen.
  Bytes file;
  for (int i = 0; i < 109; ++i) file.insert(file.end(), {0x8F, 0xFF});  // colour 1
  file.insert(file.end(), {0xAF, 0xFF, 0x7F});  // colour 5, then colour 15 off the screen
  fill_page(9);
  const Screen hidden = hidden_copy();
  Screen want(PF_WIDTH * PF_HEIGHT, 1);
  std::fill(want.begin() + 109 * 2048, want.end(), 5);
  DRAWPCY(file.data(), static_cast<uint16_t>(file.size()));
  EXPECT_TRUE(page_is(want));
  EXPECT_EQ(hidden_copy(), hidden) << "the picture ran into the hidden page";
}

// ---- Picture loader ----------------------------------------------------------

using Showpcy = InScratchDir;

TEST_F(Showpcy, DrawsExactlyTheFirst10088Bytes) {
  // 10,087 one-pixel runs of colour 1, one of colour 2, then bytes beyond
  // the picture's size that must not be drawn.
  Bytes file(PCY_SIZE - 1, 0x08);
  file.push_back(0x10);
  file.insert(file.end(), 20, 0x18);
  write("torix.pcy", file);
  pattern_page();
  Screen want = page_copy();
  std::fill_n(want.begin(), PCY_SIZE - 1, 1);
  want[PCY_SIZE - 1] = 2;
  SHOWPCY();
  EXPECT_TRUE(page_is(want));
}

TEST_F(Showpcy, AShortFileDrawsOnlyTheBytesRead) {
  write("torix.pcy", Bytes(EXAMPLE.begin(), EXAMPLE.begin() + 6));
  pattern_page();
  Screen want = page_copy();
  const Screen example = example_screen(16, false);
  for (size_t i = 0; i < want.size(); ++i)
    if (example[i] != 16) want[i] = example[i];
  SHOWPCY();
  EXPECT_TRUE(page_is(want));
  // After the mode switch of start-up the rest of the screen is black.
  SETVIDEO(0x10);
  SHOWPCY();
  EXPECT_TRUE(page_is(example_screen(0, false)));
}

TEST_F(Showpcy, MissingFileIsAFatalStop) {
  EXPECT_FATAL_STOP(SHOWPCY(), "Can't open file TORIX\\.PCY");
}

// ---- The shipped picture ------------------------------------------------------

Bytes read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

class ShippedPicture : public testing::Test {
 protected:
  void SetUp() override {
    file = read_file(fs::path(TORIX_DATA_DIR) / "torix.pcy");
    ASSERT_EQ(file.size(), size_t{PCY_SIZE});
    fill_page(16);  // no colour: shows every pixel the picture leaves out
    DRAWPCY(file.data(), PCY_SIZE);
  }
  static uint8_t at(int x, int y) { return pf_page()[y * PF_WIDTH + x]; }
  Bytes file;
};

TEST_F(ShippedPicture, PaintsEveryPixelWithRunsThatEndOnTheLastOne) {
  long total = 0;
  for (size_t i = 0; i < file.size();) {
    const uint8_t b = file[i];
    total += (b & 0x80) ? ((b & 7) << 8 | file[i + 1]) + 1 : (b & 7) + 1;
    i += (b & 0x80) ? 2 : 1;
  }
  EXPECT_EQ(total, 224000);
  for (int i = 0; i < PF_WIDTH * PF_HEIGHT; ++i)
    ASSERT_LT(pf_page()[i], 16) << "pixel (" << i % PF_WIDTH << "," << i / PF_WIDTH << ") not painted";
}

// Each panel button is a raised light-grey button on its cells, with a
// black label, so that the press tracking's frame falls on its frame.
TEST_F(ShippedPicture, PanelButtonsLieOnTheirCells) {
  for (int row : {3, 5, 7})
    for (int left : {45, 56, 67}) {
      SCOPED_TRACE(testing::Message() << "button at column " << left << ", row " << row);
      const int x1 = 8 * (left - 1) - 1, x2 = 8 * (left + 8), y1 = 14 * (row - 1) - 1, y2 = 14 * row;
      for (int x = x1; x <= x2; ++x) {
        EXPECT_EQ(at(x, y1), 15) << "top edge x " << x;
        EXPECT_EQ(at(x, y2), 8) << "bottom edge x " << x;
      }
      for (int y = y1 + 1; y < y2; ++y) {
        EXPECT_EQ(at(x1, y), 8) << "left edge y " << y;
        EXPECT_EQ(at(x2, y), 15) << "right edge y " << y;
      }
      int black = 0;
      for (int y = y1 + 1; y < y2; ++y)
        for (int x = x1 + 1; x < x2; ++x) {
          const uint8_t c = at(x, y);
          EXPECT_TRUE(c == 7 || c == 0) << "(" << x << "," << y << ") is " << int(c);
          black += c == 0;
        }
      EXPECT_GT(black, 40) << "no label";
    }
}

TEST_F(ShippedPicture, ViewAreasAndCounterFieldAreBlack) {
  struct Area {
    int x0, y0, x1, y1;
  } areas[] = {{4, 4, 315, 199}, {324, 150, 635, 345}, {456, 112, 495, 125}};
  for (const Area& a : areas)
    for (int y = a.y0; y <= a.y1; ++y)
      for (int x = a.x0; x <= a.x1; ++x) ASSERT_EQ(at(x, y), 0) << "(" << x << "," << y << ")";
}

}  // namespace
