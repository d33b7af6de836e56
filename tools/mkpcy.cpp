// Builds the background picture torix.pcy: mkpcy FONTFILE OUT.
//
// The picture is drawn with the game's own primitives and font onto the
// page of the headless screen, encoded as run records (0ccccnnn for 1 to 8
// pixels, 1ccccnnn nnnnnnnn for 1 to 2,048) in exactly 10,088 bytes, and
// decoded again with DRAWPCY: the file is written only if that gives the
// picture back pixel for pixel. Exit code 1 and a message on any fault.
//
// What the game relies on: the nine panel buttons are raised light-grey
// buttons on exactly the cells the press tracking frames (columns 45..53,
// 56..64, 67..75 of text rows 3, 5, 7), labelled in black; the rotation
// counter's cells 58..62 of row 9 are black; both view areas, x 4..315,
// y 4..199 and x 324..635, y 150..345, are black.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "ega640/ega640.h"
#include "platform/platform.h"
#include "video/video.h"

namespace {

using Bytes = std::vector<uint8_t>;

enum : uint8_t {
  BLACK = 0, BLUE = 1, GREEN = 2, CYAN = 3, RED = 4, MAGENTA = 5, BROWN = 6, GREY = 7,
  DARK = 8, LBLUE = 9, LGREEN = 10, LCYAN = 11, LRED = 12, LMAGENTA = 13, YELLOW = 14, WHITE = 15,
};

// ---- Drawing ----------------------------------------------------------------

// Text at any pixel position (DISPLAY keeps to cells): glyph row k on pixel
// row y + k.
void text_at(int x, int y, const char* s, int16_t farbe) {
  for (; *s; ++s, x += 8) {
    const uint8_t* glyph = FONT_PTR + (static_cast<unsigned char>(*s) - 0x20) * 12;
    for (int k = 0; k < 12; ++k)
      for (int bit = 0; bit < 8; ++bit)
        if (glyph[k] & (0x80 >> bit)) SETPOINT(static_cast<int16_t>(x + bit), static_cast<int16_t>(y + k), farbe);
  }
}

// Pixel width of a text: the font leaves each glyph's last column clear.
int text_width(const char* s) { return static_cast<int>(std::strlen(s)) * 8 - 1; }

// A panel button: the dialogs' one-row button on its cells, the label
// centred on its nine columns, on the glyph rows DISPLAY would use.
void panel_button(int16_t left, int16_t row, const char* label) {
  QUICKFENSTER(left, row, static_cast<int16_t>(left + 8), row, GREY);
  const int x = 8 * (left - 1) + (72 - text_width(label)) / 2;
  text_at(x, 14 * (row - 1) + 2, label, BLACK);
}

// The title: block letters on a grid, each block a small cuboid in the
// projection of the cube views (depth up and to the right at 45 degrees).
struct Letter {
  const char* rows[7];
  uint8_t front, side;
};

const Letter TITLE[] = {
    {{"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}, LRED, RED},
    {{".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}, LGREEN, GREEN},
    {{"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}, LBLUE, BLUE},
    {{"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}, YELLOW, BROWN},
    {{"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}, LMAGENTA, MAGENTA},
};

constexpr int BW = 9, BH = 7, DEPTH = 6;  // block size and depth in pixels

struct Block {
  int gx, gy;  // place on the grid
  uint8_t front, side;
};

void draw_title(int x0, int y0) {
  constexpr int COLS = 40;
  bool grid[7][COLS] = {};
  std::vector<Block> blocks;
  int gx = 0;
  for (const Letter& l : TITLE) {
    const int w = static_cast<int>(std::strlen(l.rows[0]));
    for (int r = 0; r < 7; ++r)
      for (int c = 0; c < w; ++c)
        if (l.rows[r][c] == '#') {
          blocks.push_back({gx + c, r, l.front, l.side});
          grid[r][gx + c] = true;
        }
    gx += w + 1;
  }
  // Depth faces first, lower rows before upper ones and left before right,
  // so that each block's top and side hide those of its lower neighbours;
  // the front faces, nearest of all, last. A face against a neighbouring
  // block is inside the letter and not drawn; where a block sits on top, the
  // side face takes over the corner pixel of the hidden top face.
  auto i16 = [](int v) { return static_cast<int16_t>(v); };
  for (int r = 6; r >= 0; --r)
    for (const Block& b : blocks) {
      if (b.gy != r) continue;
      const bool above = r > 0 && grid[r - 1][b.gx];
      const bool right = b.gx + 1 < COLS && grid[r][b.gx + 1];
      const int x = x0 + b.gx * BW, y = y0 + r * BH, x1 = x + BW - 1, y1 = y + BH - 1;
      for (int k = 1; k <= DEPTH; ++k) {
        if (!above) HLINE(i16(x + k), i16(y - k), i16(x1 + k), WHITE);
        if (!right) VLINE(i16(x1 + k), i16(above ? y - k : y - k + 1), i16(y1 - k), b.side);
      }
    }
  for (const Block& b : blocks) {
    const int x = x0 + b.gx * BW, y = y0 + b.gy * BH;
    BOX(i16(x), i16(y), i16(x + BW - 1), i16(y + BH - 1), b.front);
  }
}

void draw_background() {
  SETVIDEO(0x10);
  BOX(0, 0, 639, 349, GREY);
  RAHMEN(0, 0, 639, 349, 1);

  // The two view areas, black wells.
  BOX(4, 4, 315, 199, BLACK);
  RAHMEN(3, 3, 316, 200, 0);
  BOX(324, 150, 635, 345, BLACK);
  RAHMEN(323, 149, 636, 346, 0);

  // The menu panel: a grooved group around the buttons and the counter.
  RAHMEN(339, 15, 612, 136, 0);
  RAHMEN(340, 16, 611, 135, 1);
  const char* labels[9] = {"Help", "Setup", "Load", "Reset", "About", "Save", "Rotate", "Undo", "Quit"};
  for (int i = 0; i < 9; ++i)
    panel_button(static_cast<int16_t>(45 + 11 * (i % 3)), static_cast<int16_t>(3 + 2 * (i / 3)), labels[i]);
  DISPLAY(47, 9, "Rotations:", BLACK);
  ASSFENSTER(58, 9, 62, 9, BLACK);
  RAHMEN(455, 111, 496, 126, 0);

  // The title and its line, grooved like the panel.
  RAHMEN(14, 212, 308, 336, 0);
  RAHMEN(15, 213, 309, 337, 1);
  draw_title(28, 235);
  const char* sub = "the cuboid puzzle";
  text_at(4 + (312 - text_width(sub)) / 2, 307, sub, BLUE);
}

// ---- Encoding ---------------------------------------------------------------

struct Record {
  uint8_t colour;
  int len;  // 1..2048
  bool is_long;
};

int bytes_of(const std::vector<Record>& recs) {
  int n = 0;
  for (const Record& r : recs) n += r.is_long ? 2 : 1;
  return n;
}

// Each run of one colour in as few records as possible: whole records of
// 2,048 while more than 8 pixels are left, the rest short or long.
std::vector<Record> encode(const uint8_t* pic) {
  std::vector<Record> recs;
  const int total = PF_WIDTH * PF_HEIGHT;
  for (int i = 0; i < total;) {
    int j = i;
    while (j < total && pic[j] == pic[i]) ++j;
    int left = j - i;
    while (left > 0) {
      const int n = left > 2048 ? 2048 : left;
      recs.push_back({pic[i], n, n > 8});
      left -= n;
    }
    i = j;
  }
  return recs;
}

// Grows the encoding by one byte per step, the picture unchanged: a long
// record gives up to 8 of its pixels to a short record after it; when no
// long record is left to split, a short record is written in the long form.
bool pad(std::vector<Record>& recs, int want) {
  int have = bytes_of(recs);
  for (size_t i = 0; i < recs.size() && have < want; ++i) {
    if (!recs[i].is_long || recs[i].len < 2) continue;
    const Record rest{recs[i].colour, recs[i].len - 1 < 8 ? recs[i].len - 1 : 8, false};
    recs[i].len -= rest.len;
    recs.insert(recs.begin() + static_cast<long>(i) + 1, rest);
    ++have;
    ++i;
  }
  for (size_t i = 0; i < recs.size() && have < want; ++i)
    if (!recs[i].is_long) {
      recs[i].is_long = true;
      ++have;
    }
  return have == want;
}

Bytes serialise(const std::vector<Record>& recs) {
  Bytes out;
  for (const Record& r : recs) {
    const int n = r.len - 1;
    if (r.is_long) {
      out.push_back(static_cast<uint8_t>(0x80 | r.colour << 3 | n >> 8));
      out.push_back(static_cast<uint8_t>(n & 0xFF));
    } else {
      out.push_back(static_cast<uint8_t>(r.colour << 3 | n));
    }
  }
  return out;
}

bool load_font(const char* path, uint8_t* buf) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  const size_t got = std::fread(buf, 1, FONT_SIZE, f);
  std::fclose(f);
  return got == FONT_SIZE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkpcy FONTFILE OUT\n");
    return 2;
  }
  static uint8_t font[FONT_SIZE + 1];
  if (!load_font(argv[1], font)) {
    std::fprintf(stderr, "mkpcy: cannot read %d bytes of font from %s\n", FONT_SIZE, argv[1]);
    return 1;
  }
  FONT_PTR = font;

  draw_background();
  const Bytes pic(pf_page(), pf_page() + PF_WIDTH * PF_HEIGHT);

  std::vector<Record> recs = encode(pic.data());
  const int need = bytes_of(recs);
  if (need > PCY_SIZE) {
    std::fprintf(stderr, "mkpcy: the picture needs %d bytes, more than %d: simplify it\n", need, PCY_SIZE);
    return 1;
  }
  if (!pad(recs, PCY_SIZE)) {
    std::fprintf(stderr, "mkpcy: cannot bring %d bytes up to %d\n", need, PCY_SIZE);
    return 1;
  }
  const Bytes file = serialise(recs);

  // Decode over a page holding no colour at all, so that a pixel the
  // records leave out shows as a difference.
  std::memset(pf_page(), 0xFF, PF_WIDTH * PF_HEIGHT);
  DRAWPCY(file.data(), static_cast<uint16_t>(file.size()));
  const bool same = std::memcmp(pf_page(), pic.data(), pic.size()) == 0;
  if (file.size() != PCY_SIZE || !same) {
    std::fprintf(stderr, "mkpcy: the encoded picture (%zu bytes) does not decode to the drawing\n", file.size());
    return 1;
  }

  std::FILE* out = std::fopen(argv[2], "wb");
  if (!out || std::fwrite(file.data(), 1, file.size(), out) != file.size() || std::fclose(out) != 0) {
    std::perror(argv[2]);
    return 1;
  }
  std::printf("mkpcy: %s, %d bytes of runs padded to %d\n", argv[2], need, PCY_SIZE);
  return 0;
}
