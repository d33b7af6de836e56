// Writes the seed corpora of the fuzz targets: valid files, files cut short
// at the places where a reader changes fields, and extreme values.
//   mkseeds OUT_DIR TORIX_FNT TORIX_PCY
// OUT_DIR gets one folder per target (header, slot, font, picture); the
// font and the picture file are the ones the build makes.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

fs::path out_dir;

void seed(const char* target, const std::string& name, const Bytes& b) {
  fs::path dir = out_dir / target;
  fs::create_directories(dir);
  std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  if (!out) {
    std::fprintf(stderr, "mkseeds: cannot write %s\n", (dir / name).c_str());
    std::exit(1);
  }
}

Bytes slurp(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "mkseeds: cannot read %s\n", path);
    std::exit(1);
  }
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes cut(const Bytes& b, size_t n) { return Bytes(b.begin(), b.begin() + static_cast<long>(n)); }

Bytes header(int l, int h, int t, int nr) {
  Bytes b;
  for (int v : {l, h, t, nr}) {
    b.push_back(static_cast<uint8_t>(v & 0xFF));
    b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
  }
  return b;
}

const uint8_t ST_F[6] = {12, 9, 14, 5, 2, 6};

// A slot: the start colours, a journal of n valid rotations of the l x h x t
// cuboid (the cube itself left in the start position, so Undo scrambles
// it), the counter.
Bytes slot(int l, int h, int t, int n, int count) {
  Bytes b(210, 0);
  for (int i = 0; i < 150; ++i) b[i] = ST_F[i / 25];
  const int size[3] = {t, l, h};
  b[150] = static_cast<uint8_t>(n);
  for (int k = 1; k <= n && k <= 50; ++k) {
    int achse = k % 3, wie = (k / 3) % 2, wo = (k * 7) % size[achse];
    b[151 + k] = static_cast<uint8_t>(achse * 16 + wie * 8 + wo);
  }
  b[202] = static_cast<uint8_t>(count & 0xFF);
  b[203] = static_cast<uint8_t>(count >> 8);
  for (int i = 0; i < 6; ++i) b[204 + i] = ST_F[i];
  return b;
}

Bytes join(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: mkseeds OUT_DIR TORIX_FNT TORIX_PCY\n");
    return 2;
  }
  out_dir = argv[1];

  // ---- Settings header: the whole cube file. ----
  seed("header", "valid-333", header(3, 3, 3, 50));
  seed("header", "valid-211-10", header(2, 1, 1, 10));
  seed("header", "valid-555-200", header(5, 5, 5, 200));
  seed("header", "empty", {});
  seed("header", "short-1", {3});
  seed("header", "short-5", cut(header(4, 2, 3, 90), 5));
  seed("header", "short-7", cut(header(4, 2, 3, 90), 7));
  seed("header", "below", header(1, 0, 0, 9));
  seed("header", "above", header(6, 6, 6, 201));
  seed("header", "minus-one", Bytes(8, 0xFF));
  seed("header", "max", header(0x7FFF, 0x7FFF, 0x7FFF, 0x7FFF));
  seed("header", "min", header(0x8000, 0x8000, 0x8000, 0x8000));
  seed("header", "with-slot", join(header(3, 3, 3, 50), slot(3, 3, 3, 5, 5)));

  // ---- Slot: header, then the slot of its dimensions. ----
  seed("slot", "valid-333", join(header(3, 3, 3, 50), slot(3, 3, 3, 12, 12)));
  seed("slot", "full-journal-555", join(header(5, 5, 5, 50), slot(5, 5, 5, 50, 400)));
  seed("slot", "full-journal-211", join(header(2, 1, 1, 50), slot(2, 1, 1, 50, 50)));
  seed("slot", "empty-journal", join(header(4, 2, 3, 50), slot(4, 2, 3, 0, 0)));
  Bytes s = slot(3, 3, 3, 50, 65535);
  s[150] = 51;
  seed("slot", "ptr-51", join(header(3, 3, 3, 50), s));
  s[150] = 255;
  seed("slot", "ptr-255", join(header(3, 3, 3, 50), s));
  s = slot(3, 3, 3, 4, 0);  // counter 0 with a journal: Undo wraps it
  s[151 + 4] = 0x30;        // axis 3
  seed("slot", "axis-3", join(header(3, 3, 3, 50), s));
  s[151 + 4] = 0x07;  // slice 7
  seed("slot", "slice-7", join(header(3, 3, 3, 50), s));
  s = slot(2, 1, 1, 3, 3);
  s[151 + 3] = 0x01;  // depth slice 1 of a cuboid of depth 1
  seed("slot", "slice-beyond", join(header(2, 1, 1, 50), s));
  s = Bytes(210, 0xFF);
  seed("slot", "all-ff", join(header(3, 3, 3, 50), s));
  seed("slot", "all-00", join(header(3, 3, 3, 50), Bytes(210, 0)));
  seed("slot", "dims-out-of-range", join(header(9, -1, 0, 50), slot(5, 1, 1, 20, 20)));
  seed("slot", "short-header", cut(header(3, 3, 3, 50), 5));
  const Bytes whole = join(header(3, 3, 3, 50), slot(3, 3, 3, 30, 30));
  for (size_t n : {8, 9, 157, 158, 159, 208, 209, 210, 211, 217})
    seed("slot", "cut-" + std::to_string(n), cut(whole, n));

  // ---- Font. ----
  const Bytes fnt = slurp(argv[2]);
  seed("font", "valid", fnt);
  seed("font", "empty", {});
  seed("font", "short-1", cut(fnt, 1));
  seed("font", "short-600", cut(fnt, 600));
  seed("font", "short-1151", cut(fnt, 1151));
  seed("font", "long-1153", join(fnt, {0xFF}));
  seed("font", "all-ink", Bytes(1152, 0xFF));
  seed("font", "no-ink", Bytes(1152, 0x00));

  // ---- Picture. ----
  const Bytes pcy = slurp(argv[3]);
  seed("picture", "valid", pcy);
  seed("picture", "worked-example", {0x82, 0x7F, 0x7B, 0x8C, 0x00, 0x00});
  seed("picture", "empty", {});
  seed("picture", "long-at-end", {0x80});
  seed("picture", "long-runs", Bytes(10088, 0xFF));
  seed("picture", "single-pixels", Bytes(10088, 0x00));
  seed("picture", "eight-pixel-runs", Bytes(10088, 0x7F));
  seed("picture", "short-5000", cut(pcy, 5000));
  seed("picture", "long-10098", join(pcy, Bytes(10, 0x7F)));
  Bytes odd(10087, 0x07);
  odd.push_back(0x80);  // the last byte would start a two-byte record
  seed("picture", "long-on-last-byte", odd);
  return 0;
}
