// Checks a screenshot of a whole output against a page of torix-headless
// (224,000 colour indices), scaled the game's way onto an output of the
// screenshot's size: the 4:3 picture centred on black, drawn by the same
// scaler as the window. Pixels inside an optional box (the compositor's
// pointer, X Y SIZE in output pixels) are not compared. A colour channel may
// be off by 2 (a compositor's renderer rounds its filtering its own way),
// or by nothing with --exact (the browser's canvas, the Windows window). The
// screenshot is a PNG, or a binary PPM as xwin.py grab writes it.
//   output_check [--exact] SCREEN SHOT.png|SHOT.ppm [X Y SIZE]
// Exit 0 when every other pixel is equal so, 1 with a report when not, 2 on
// unreadable input.
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/machine/layout.h"
#include "platform/machine/scaler.h"
#include "platform/machine/palette.h"
#include "platform/platform.h"

namespace {

int channel_diff(uint32_t a, uint32_t b) {
  int d = 0;
  for (int s = 0; s < 24; s += 8)
    d = std::max(d, std::abs(static_cast<int>((a >> s) & 255) - static_cast<int>((b >> s) & 255)));
  return d;
}

bool read_png(const char* path, int* w, int* h, std::vector<uint32_t>* rgb) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path)) return false;
  img.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> buf(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, buf.data(), 0, nullptr)) return false;
  *w = static_cast<int>(img.width);
  *h = static_cast<int>(img.height);
  rgb->resize(static_cast<size_t>(*w) * *h);
  for (size_t i = 0; i < rgb->size(); ++i)
    (*rgb)[i] = (uint32_t{buf[3 * i]} << 16) | (uint32_t{buf[3 * i + 1]} << 8) | buf[3 * i + 2];
  return true;
}

// A binary PPM of 8-bit channels.
bool read_ppm(const char* path, int* w, int* h, std::vector<uint32_t>* rgb) {
  std::FILE* f = std::fopen(path, "rb");
  int maxval = 0;
  bool ok = f && std::fscanf(f, "P6 %d %d %d", w, h, &maxval) == 3 && maxval == 255 &&
            std::fgetc(f) != EOF && *w > 0 && *h > 0;
  std::vector<uint8_t> buf(ok ? static_cast<size_t>(*w) * *h * 3 : 0);
  ok = ok && std::fread(buf.data(), 1, buf.size(), f) == buf.size();
  if (f) std::fclose(f);
  if (!ok) return false;
  rgb->resize(static_cast<size_t>(*w) * *h);
  for (size_t i = 0; i < rgb->size(); ++i)
    (*rgb)[i] = (uint32_t{buf[3 * i]} << 16) | (uint32_t{buf[3 * i + 1]} << 8) | buf[3 * i + 2];
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int tolerance = 2;
  if (argc > 1 && std::string(argv[1]) == "--exact") {
    tolerance = 0;
    --argc;
    ++argv;
  }
  if (argc != 3 && argc != 6) {
    std::fputs("usage: output_check [--exact] SCREEN SHOT.png|SHOT.ppm [X Y SIZE]\n", stderr);
    return 2;
  }
  std::vector<uint8_t> page(PF_WIDTH * PF_HEIGHT);
  std::FILE* f = std::fopen(argv[1], "rb");
  if (!f || std::fread(page.data(), 1, page.size(), f) != page.size()) {
    std::fprintf(stderr, "output_check: %s is no 640 x 350 screen\n", argv[1]);
    return 2;
  }
  std::fclose(f);
  int w = 0, h = 0;
  std::vector<uint32_t> shot;
  const std::string shot_name = argv[2];
  const bool ppm = shot_name.size() > 4 && shot_name.compare(shot_name.size() - 4, 4, ".ppm") == 0;
  if (!(ppm ? read_ppm : read_png)(argv[2], &w, &h, &shot)) {
    std::fprintf(stderr, "output_check: cannot read %s\n", argv[2]);
    return 2;
  }
  int bx = -1, by = -1, bs = 0;
  if (argc == 6) {
    bx = std::atoi(argv[3]);
    by = std::atoi(argv[4]);
    bs = std::atoi(argv[5]);
  }

  std::vector<uint32_t> want(static_cast<size_t>(w) * h, 0);
  machine::Rect r = view::fit_4_3(w, h);
  view::Scaler s;
  view::scaler_setup(s, r.w, r.h);
  view::scaler_draw(s, page.data(), PF_EGA_RGB, 0, r.w, 0, r.h,
                   reinterpret_cast<uint8_t*>(&want[static_cast<size_t>(r.y) * w + r.x]),
                   w * 4);

  long bad = 0;
  int worst = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (x >= bx && x < bx + bs && y >= by && y < by + bs) continue;
      uint32_t a = shot[static_cast<size_t>(y) * w + x], b = want[static_cast<size_t>(y) * w + x] & 0xFFFFFF;
      int d = channel_diff(a, b);
      worst = std::max(worst, d);
      if (d <= tolerance) continue;
      if (bad < 5) std::fprintf(stderr, "  (%d, %d) shows %06X, the game draws %06X\n", x, y, a, b);
      ++bad;
    }
  if (bad) {
    std::fprintf(stderr, "output_check: %ld of %d x %d pixels differ\n", bad, w, h);
    return 1;
  }
  std::printf("output_check: %d x %d equal (channels within %d), picture %d x %d at (%d, %d)\n", w,
              h, worst, r.w, r.h, r.x, r.y);
  return 0;
}
