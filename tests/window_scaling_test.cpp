// The desktop window's arithmetic, without a window: where the 4:3 picture
// lies, how window points (also on high-DPI screens) map onto page pixels,
// that drawing only the changed parts of the page gives exactly the picture
// that drawing all of it gives, and that thin strokes stay equally strong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/machine/dirty_tiles.h"
#include "platform/machine/layout.h"
#include "platform/machine/scaler.h"

namespace {

using machine::Rect;

struct FitCase {
  int w, h;
  Rect want;
};

TEST(WindowScaling, PictureIsTheLargestCentred4To3Rectangle) {
  const FitCase cases[] = {
      {640, 480, {0, 0, 640, 480}},     {1000, 480, {180, 0, 640, 480}},
      {640, 700, {0, 110, 640, 480}},   {1920, 1080, {240, 0, 1440, 1080}},
      {1280, 1024, {0, 32, 1280, 960}}, {333, 517, {0, 133, 333, 250}},
      {1517, 333, {536, 0, 444, 333}},  {1, 1, {0, 0, 1, 1}},
  };
  for (const FitCase& c : cases) {
    Rect r = view::fit_4_3(c.w, c.h);
    EXPECT_EQ(r.x, c.want.x) << c.w << "x" << c.h;
    EXPECT_EQ(r.y, c.want.y) << c.w << "x" << c.h;
    EXPECT_EQ(r.w, c.want.w) << c.w << "x" << c.h;
    EXPECT_EQ(r.h, c.want.h) << c.w << "x" << c.h;
    EXPECT_EQ(view::is_4_3(c.w, c.h), c.w == c.want.w && c.h == c.want.h);
  }
}

struct CapCase {
  int w, h, cap_w, cap_h;
  Rect area, pic;
};

// Within the largest output the whole output is drawn and the picture is
// fit_4_3's; beyond it only a centred part of the output's size is.
TEST(WindowScaling, DrawnAreaStopsAtTheLargestOutput) {
  const CapCase cases[] = {
      {1280, 960, 1920, 1080, {0, 0, 1280, 960}, {0, 0, 1280, 960}},
      {1920, 1080, 1920, 1080, {0, 0, 1920, 1080}, {240, 0, 1440, 1080}},
      {1280, 960, 0, 0, {0, 0, 1280, 960}, {0, 0, 1280, 960}},
      {16000, 12000, 1920, 1080, {7040, 5460, 1920, 1080}, {7280, 5460, 1440, 1080}},
      {3840, 1080, 1920, 1080, {960, 0, 1920, 1080}, {1200, 0, 1440, 1080}},
      {1000, 4000, 1920, 1080, {0, 1460, 1000, 1080}, {0, 1625, 1000, 750}},
  };
  for (const CapCase& c : cases) {
    Rect a = view::drawn_area(c.w, c.h, c.cap_w, c.cap_h);
    Rect p = view::picture_rect(c.w, c.h, c.cap_w, c.cap_h);
    EXPECT_EQ((std::vector<int>{a.x, a.y, a.w, a.h}),
              (std::vector<int>{c.area.x, c.area.y, c.area.w, c.area.h}))
        << c.w << "x" << c.h;
    EXPECT_EQ((std::vector<int>{p.x, p.y, p.w, p.h}),
              (std::vector<int>{c.pic.x, c.pic.y, c.pic.w, c.pic.h}))
        << c.w << "x" << c.h;
  }
}

// Every page pixel is shown, in order, and a whole factor samples exactly.
TEST(WindowScaling, TapsShowEveryPagePixelInOrder) {
  for (int len : {350, 480, 640, 700, 1050, 1080, 1280, 1440, 2160, 2880}) {
    for (int page : {PF_WIDTH, PF_HEIGHT}) {
      if (len < page) continue;
      std::vector<view::Tap> taps(len);
      view::make_taps(len, page, taps.data());
      std::vector<bool> seen(page, false);
      for (int i = 0; i < len; ++i) {
        const view::Tap& t = taps[i];
        ASSERT_LT(t.w, 256);
        ASSERT_TRUE(t.p1 == t.p0 || (t.p1 == t.p0 + 1 && t.w > 0)) << len << " " << i;
        if (i > 0) {
          ASSERT_GE(t.p0, taps[i - 1].p0);
        }
        seen[t.p0] = true;
        if (len % page == 0) {
          EXPECT_EQ(t.p0, i / (len / page)) << len << " " << i;
          EXPECT_EQ(t.w, 0);
        }
      }
      for (int p = 0; p < page; ++p) EXPECT_TRUE(seen[p]) << len << " misses page pixel " << p;
    }
  }
}

// Points to page pixels and back, where the output has 1, 1.5 or 2 pixels
// per point: every page pixel's centre maps back onto that pixel.
TEST(WindowScaling, PointsMapOntoPagePixelsOnHighDpiOutputs) {
  struct Case {
    int win_w, win_h;
    double scale;
  };
  for (Case c : {Case{640, 480, 1.0}, Case{640, 480, 2.0}, Case{1280, 720, 1.5},
                 Case{700, 1000, 2.0}}) {
    int out_w = static_cast<int>(c.win_w * c.scale), out_h = static_cast<int>(c.win_h * c.scale);
    Rect pic = view::fit_4_3(out_w, out_h);
    for (int py = 0; py < PF_HEIGHT; ++py) {
      for (int px = 0; px < PF_WIDTH; ++px) {
        int wx = 0, wy = 0, bx = 0, by = 0;
        view::page_to_point(pic, c.scale, c.scale, px, py, &wx, &wy);
        view::point_to_page(pic, c.scale, c.scale, wx, wy, &bx, &by);
        ASSERT_EQ(bx, px) << c.win_w << "x" << c.win_h << " at " << c.scale << ", y " << py;
        ASSERT_EQ(by, py) << c.win_w << "x" << c.win_h << " at " << c.scale << ", x " << px;
      }
    }
    // The bars lie off the page, on the side they are on.
    int bx = 0, by = 0;
    view::point_to_page(pic, c.scale, c.scale, 0, 0, &bx, &by);
    EXPECT_EQ(bx < 0 || by < 0, pic.x > 0 || pic.y > 0);
  }
  // The sharp enlargement follows the output's pixels, not the points.
  EXPECT_EQ(view::prescale_factor(480, PF_HEIGHT, 0), 2);
  EXPECT_EQ(view::prescale_factor(960, PF_HEIGHT, 0), 3);
  EXPECT_EQ(view::prescale_factor(2160, PF_HEIGHT, 4096), 7);
  EXPECT_EQ(view::prescale_factor(2160, PF_HEIGHT, 1400), 4);
}

const uint32_t PAL[16] = {0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA,
                          0xFFAA5500, 0xFFAAAAAA, 0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF,
                          0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF};

std::vector<uint32_t> draw_all(view::Scaler& s, const std::vector<uint8_t>& page,
                               const uint32_t* pal) {
  std::vector<uint32_t> out(static_cast<size_t>(s.w) * s.h, 0x12345678);
  view::scaler_draw(s, page.data(), pal, 0, s.w, 0, s.h, reinterpret_cast<uint8_t*>(out.data()),
                   s.w * 4);
  return out;
}

// A page of cells of one colour each, cell sizes varied, as the game's
// screens are made of faces, frames and text.
std::vector<uint8_t> random_page(std::mt19937& rng) {
  std::vector<uint8_t> page(PF_WIDTH * PF_HEIGHT);
  for (int y = 0; y < PF_HEIGHT; ++y)
    for (int x = 0; x < PF_WIDTH; ++x) page[y * PF_WIDTH + x] = (x / 7 + y / 5) & 15;
  for (int k = 0; k < 300; ++k) page[rng() % page.size()] = rng() & 15;
  return page;
}

TEST(WindowScaling, UniformAreasShowThePaletteColourExactly) {
  for (auto [w, h] : {std::pair{640, 480}, {1440, 1080}, {333, 250}, {2880, 2160}}) {
    view::Scaler s;
    view::scaler_setup(s, w, h);
    for (int c = 0; c < 16; ++c) {
      std::vector<uint8_t> page(PF_WIDTH * PF_HEIGHT, static_cast<uint8_t>(c));
      std::vector<uint32_t> out = draw_all(s, page, PAL);
      for (uint32_t px : out) ASSERT_EQ(px, PAL[c]) << w << "x" << h << " colour " << c;
    }
  }
}

// Mixing treats every byte as a channel of its own, so that any byte order
// of the output's pixels gives the same picture.
TEST(WindowScaling, MixingKeepsChannelsApartInAnyByteOrder) {
  std::mt19937 rng(7);
  std::vector<uint8_t> page = random_page(rng);
  uint32_t swapped[16];
  for (int i = 0; i < 16; ++i) swapped[i] = __builtin_bswap32(PAL[i]);
  view::Scaler s;
  view::scaler_setup(s, 1000, 750);
  std::vector<uint32_t> a = draw_all(s, page, PAL), b = draw_all(s, page, swapped);
  int mixed = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    ASSERT_EQ(__builtin_bswap32(a[i]), b[i]) << i;
    bool plain = false;
    for (uint32_t p : PAL) plain = plain || a[i] == p;
    mixed += !plain;
  }
  EXPECT_GT(mixed, 0) << "no pixel was smoothed";
}

// The rectangles of changed pixels as a backend gets them: the parts
// reported drawn (marks), less the tiles drawn over with the same pixels.
bool changed_rects(const uint8_t* now, const uint8_t* before, const std::vector<machine::Rect>& marks,
                   machine::Rect* out, int max_rects, int* n) {
  tiles::Dirty d;
  for (const machine::Rect& m : marks) d.mark(m.x, m.y, m.x + m.w - 1, m.y + m.h - 1);
  d.settle(now, before);
  return tiles::rects(d, out, max_rects, n);
}

// Changes drawn through scaler_cover, each part into a buffer of its own
// (as the browser hands them over), into the picture of the page before
// give exactly the picture of the page after.
TEST(WindowScaling, DrawingTheChangedPartsEqualsDrawingAll) {
  std::mt19937 rng(42);
  for (auto [w, h] : {std::pair{640, 480}, {1440, 1080}, {1000, 750}, {333, 250}, {444, 333},
                      {903, 677}, {1250, 938}, {1170, 878}, {2880, 2160}}) {
    view::Scaler s;
    view::scaler_setup(s, w, h);
    for (int round = 0; round < 6; ++round) {
      std::vector<uint8_t> before = random_page(rng), after = before;
      // A few changed boxes, a single pixel among them, some on tile edges,
      // and one drawn over with what was there.
      std::vector<machine::Rect> marks{{static_cast<int>(rng() % 600), static_cast<int>(rng() % 300),
                                      40, 40}};
      int boxes = 1 + round;
      for (int k = 0; k < boxes; ++k) {
        int x0 = rng() % PF_WIDTH, y0 = rng() % PF_HEIGHT;
        int bw = k == 0 ? 1 : 1 + rng() % 60, bh = k == 0 ? 1 : 1 + rng() % 40;
        for (int y = y0; y < std::min<int>(y0 + bh, PF_HEIGHT); ++y)
          for (int x = x0; x < std::min<int>(x0 + bw, PF_WIDTH); ++x)
            after[y * PF_WIDTH + x] = (after[y * PF_WIDTH + x] + 1 + rng() % 15) & 15;
        marks.push_back(machine::Rect{x0, y0, bw, bh});
      }
      std::vector<uint32_t> picture = draw_all(s, before, PAL);
      machine::Rect rects[32];
      int n = 0;
      ASSERT_TRUE(changed_rects(after.data(), before.data(), marks, rects, 32, &n));
      ASSERT_GT(n, 0);
      for (int i = 0; i < n; ++i) {
        Rect o = view::scaler_cover(s, rects[i].x, rects[i].x + rects[i].w, rects[i].y,
                                    rects[i].y + rects[i].h);
        std::vector<uint32_t> part(static_cast<size_t>(o.w) * o.h);
        view::scaler_draw_part(s, after.data(), PAL, o, reinterpret_cast<uint8_t*>(part.data()),
                               o.w * 4);
        for (int y = 0; y < o.h; ++y)
          std::copy_n(&part[static_cast<size_t>(y) * o.w], o.w,
                      &picture[static_cast<size_t>(o.y + y) * s.w + o.x]);
      }
      ASSERT_EQ(picture, draw_all(s, after, PAL)) << w << "x" << h << " round " << round;
    }
  }
}

TEST(WindowScaling, ChangedRectsFromTilesOrTheWholePage) {
  std::vector<uint8_t> a(PF_WIDTH * PF_HEIGHT, 3), b = a;
  const std::vector<machine::Rect> all{{0, 0, PF_WIDTH, PF_HEIGHT}};
  machine::Rect rects[4];
  int n = -1;
  EXPECT_TRUE(changed_rects(a.data(), b.data(), all, rects, 4, &n));
  EXPECT_EQ(n, 0);
  // One pixel: its tile of 32 x 14.
  b[200 * PF_WIDTH + 100] = 4;
  ASSERT_TRUE(changed_rects(b.data(), a.data(), all, rects, 4, &n));
  ASSERT_EQ(n, 1);
  EXPECT_EQ(rects[0].x, 96);
  EXPECT_EQ(rects[0].y, 196);
  EXPECT_EQ(rects[0].w, 32);
  EXPECT_EQ(rects[0].h, 14);
  // A column of changes down two tile rows is one rectangle.
  b[210 * PF_WIDTH + 100] = 4;
  ASSERT_TRUE(changed_rects(b.data(), a.data(), all, rects, 4, &n));
  ASSERT_EQ(n, 1);
  EXPECT_EQ(rects[0].h, 28);
  // More separate parts than rectangles allowed, or most of the page: all.
  for (int k = 0; k < 5; ++k) b[(14 * 5 * k + 3) * PF_WIDTH + 64 * k] = 9;
  EXPECT_FALSE(changed_rects(b.data(), a.data(), all, rects, 4, &n));
  std::vector<uint8_t> c(a.size(), 5);
  machine::Rect many[600];
  EXPECT_FALSE(changed_rects(c.data(), a.data(), all, many, 600, &n));
}

// Stripes one page pixel wide, across (the top half) and down (the bottom
// half), at uneven scales: each light stripe must carry the same light.
// Stretched with nearest sampling, stripes would be 1 or 2 (2 or 3) pixels
// wide, so that their light would vary by up to 0.6 of a stripe.
TEST(WindowScaling, OnePixelStripesComeOutEquallyStrong) {
  std::vector<uint8_t> page(PF_WIDTH * PF_HEIGHT);
  for (int y = 0; y < PF_HEIGHT; ++y)
    for (int x = 0; x < PF_WIDTH; ++x)
      page[y * PF_WIDTH + x] = (y < PF_HEIGHT / 2 ? x % 2 : y % 2) ? 0 : 15;
  for (auto [w, h] : {std::pair{1067, 800}, {1250, 938}, {1170, 878}}) {
    view::Scaler s;
    view::scaler_setup(s, w, h);
    std::vector<uint32_t> out = draw_all(s, page, PAL);
    auto at = [&](int x, int y) { return static_cast<int>(out[static_cast<size_t>(y) * w + x] & 255); };
    // The light of the stripe at page column (row) n: the output pixels from
    // half a page pixel before it to half a page pixel after the dark one
    // that follows, in stripes; and the brightest of them.
    auto spread = [](int length, int page_len, int from, int to, auto sample) {
      double k = static_cast<double>(length) / page_len, lo = 1e9, hi = 0;
      int peak_min = 255;
      for (int n = from; n < to; n += 2) {
        int sum = 0, peak = 0;
        for (int i = static_cast<int>(std::ceil((n - 0.5) * k - 0.5));
             i < static_cast<int>(std::ceil((n + 1.5) * k - 0.5)); ++i) {
          sum += sample(i);
          peak = std::max(peak, sample(i));
        }
        lo = std::min(lo, sum / 255.0 / k);
        hi = std::max(hi, sum / 255.0 / k);
        peak_min = std::min(peak_min, peak);
      }
      EXPECT_LT(hi - lo, 0.25) << "light from " << lo << " to " << hi;
      EXPECT_GT(lo, 0.8);
      EXPECT_GE(peak_min, 200) << "blurred";  // every light stripe nearly full somewhere
    };
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    spread(w, PF_WIDTH, 20, PF_WIDTH - 20, [&](int i) { return at(i, h / 4); });
    spread(h, PF_HEIGHT, 186, PF_HEIGHT - 10, [&](int i) { return at(w / 2, i); });
  }
}

}  // namespace
