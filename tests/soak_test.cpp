// A long random session of the real procedures: presses, crossings and
// releases handled by the main loop's own drag_square and drag_end (the
// congratulation box replaced by a stand-in that needs no OK), Undos
// (DIR_BACK), scramble rotations (DIR_FORW) and changes of the dimensions
// (CALC), checked after every step.
//
// TORIX_SOAK_STEPS (default 1,000,000), TORIX_SOAK_SECONDS (default 25, 40
// under the sanitizers; whichever comes first ends the run) and
// TORIX_SOAK_SEED (default 1) steer it.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "menu/menu.h"
#include "mouse/mouse.h"
#include "platform/platform.h"
#include "platform/script/script.h"
#include "shell/torix.h"
#include "support/font_fixture.h"
#include "video/video.h"

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_SANITIZED 1
#endif
#endif

namespace {

using Cube = std::array<uint8_t, 150>;

long env_long(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

Cube cube() {
  Cube c;
  std::memcpy(c.data(), G_CU, 150);
  return c;
}

bool on_cuboid(int f, int x, int y) {
  int nx = f % 3 == 1 ? TIEFE : LAENGE, ny = f % 3 == 2 ? TIEFE : HOEHE;
  return f >= 0 && f < 6 && x >= 0 && x < nx && y >= 0 && y < ny;
}
bool on_cuboid(int i) { return on_cuboid(i / 25, i % 25 / 5, i % 5); }

std::array<long, 256> colours() {
  std::array<long, 256> n{};
  for (int i = 0; i < 150; ++i)
    if (on_cuboid(i)) ++n[G_CU[i]];
  return n;
}

bool valid_entry(uint8_t e) {
  int achse = e >> 4, wo = e & 7;
  int size = achse == 0 ? TIEFE : achse == 1 ? LAENGE : achse == 2 ? HOEHE : 0;
  return wo < size;
}

class Soak {
 public:
  explicit Soak(uint32_t seed) : rnd_(seed) {
    running_ = this;
    congratulate = congratulate_at_once;
  }
  ~Soak() {
    congratulate = MCONGR;
    running_ = nullptr;
  }

  // Runs until `steps` steps or `seconds` have passed; returns the first
  // broken rule, or "" if none.
  std::string run(long steps, double seconds) {
    const auto start = std::chrono::steady_clock::now();
    new_dimensions();
    for (step_ = 0; step_ < steps; ++step_) {
      if ((step_ & 1023) == 0 &&
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds)
        break;
      std::string e = one_step();
      if (e.empty()) e = check();
      if (!e.empty()) return where() + e;
    }
    std::string e = end_of_dimensions();
    return e.empty() ? e : where() + e;
  }

  long steps() const { return step_; }
  long moves = 0, undos = 0, refused = 0, full_undos = 0, dimensions = 0, congratulations = 0;

 private:
  std::mt19937 rnd_;
  long step_ = 0;
  bool held_ = false;
  bool congratulated_ = false;
  int px_ = 0, py_ = 0;
  std::string action_;
  std::array<long, 256> colours_{};
  Cube initial_{};
  std::deque<Cube> before_;  // the cube before each journalled rotation, oldest first

  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rnd_); }

  std::string where() const {
    std::ostringstream s;
    s << "step " << step_ << " (" << action_ << ", " << LAENGE << "x" << HOEHE << "x" << TIEFE
      << ", pointer " << px_ << "," << py_ << "): ";
    return s.str();
  }

  // Stands in for the congratulation box: given after ten rotations or more,
  // as MCONGR gives it, without waiting for its OK.
  static int16_t congratulate_at_once() {
    if (COUNT < 10) return 0;
    running_->before_.clear();
    running_->congratulated_ = true;
    ++running_->congratulations;
    return 1;
  }
  static Soak* running_;

  void pointer_at(int x, int y) {
    px_ = x < 0 ? 0 : x > 639 ? 639 : x;
    py_ = y < 0 ? 0 : y > 349 ? 349 : y;
    G_MX = static_cast<int16_t>(px_);
    G_MY = static_cast<int16_t>(py_);
  }

  // Somewhere on either view, a little beyond its box now and then.
  void anywhere_on_the_cube() {
    int v = pick(0, 1) * 4;
    pointer_at(pick(KS[v] - 6, KS[v + 2] + 6), pick(KS[v + 1] - 6, KS[v + 3] + 6));
  }

  void release() {
    held_ = false;
    drag_end();
  }

  // Records what a step did to the journal; "" or the broken rule.
  std::string journal(const Cube& was, uint16_t count) {
    if (congratulated_) {
      congratulated_ = false;
      return COUNT == 0 && PTR_L == 0 ? "" : "the congratulation did not clear the journal";
    }
    if (COUNT == static_cast<uint16_t>(count + 1)) {
      ++moves;
      before_.push_back(was);
      if (before_.size() > 50) before_.pop_front();
    } else if (COUNT != count) {
      return "the counter moved by other than one";
    }
    return "";
  }

  std::string undo() {
    release();
    const Cube was = cube();
    const uint16_t count = COUNT;
    const uint8_t entries = PTR_L;
    const long beeps = script_beeps();
    DIR_BACK();
    if (script_beeps() != beeps) {
      ++refused;
      if (entries != 0) return "Undo refused with a journal of valid entries";
      if (cube() != was || COUNT != count || PTR_L != entries) return "a refused Undo changed something";
      return "";
    }
    ++undos;
    if (entries == 0) return "Undo with an empty journal did not beep";
    if (before_.empty() || cube() != before_.back())
      return "Undo did not restore the cube as it was before the rotation";
    before_.pop_back();
    if (COUNT != static_cast<uint16_t>(count - 1) || PTR_L != entries - 1)
      return "Undo did not count down";
    return "";
  }

  std::string one_step() {
    const Cube was = cube();
    const uint16_t count = COUNT;
    const int r = pick(0, 999);
    if (r < 2) {
      action_ = "new dimensions";
      std::string e = end_of_dimensions();
      if (!e.empty()) return e;
      new_dimensions();
      return "";
    }
    if (r < 150) {
      action_ = "undo";
      return undo();
    }
    if (r < 200) {
      action_ = "scramble rotation";
      release();
      const int16_t achse = static_cast<int16_t>(pick(0, 2));
      const int size = achse == 0 ? TIEFE : achse == 1 ? LAENGE : HOEHE;
      MAUSOFF();
      DIR_FORW(achse, static_cast<int16_t>(pick(0, 1)), static_cast<int16_t>(pick(0, size - 1)));
      MAUSON();
    } else if (r < 280 || !held_) {
      action_ = "press";
      if (held_) release();
      held_ = true;
      anywhere_on_the_cube();
      drag_square(WHERE_IS());
    } else if (r < 360) {
      action_ = "release";
      release();
    } else {
      action_ = "crossing";
      if (pick(0, 9) == 0) {
        anywhere_on_the_cube();
      } else {
        const int reach = G_A > G_B ? G_A : G_B;
        pointer_at(px_ + pick(-reach, reach), py_ + pick(-reach, reach));
      }
      drag_square(WHERE_IS());
    }
    return journal(was, count);
  }

  std::string check() {
    if (colours() != colours_) return "the number of squares of a colour changed";
    for (int i = 0; i < 150; ++i)
      if (!on_cuboid(i) && G_CU[i] != initial_[i]) return "a byte outside the cuboid changed";
    if (PTR_L > 50) return "PTR_L above 50";
    if (PTR_L != before_.size()) return "the journal does not hold the rotations made";
    for (int k = 1; k <= PTR_L; ++k)
      if (!valid_entry(LISTE[k])) return "journal entry " + std::to_string(k) + " is no rotation";
    if (script_pointer() != 0) return "the pointer is not shown";
    if (RW1.f != RW2.f) return "RW1 and RW2 disagree outside a crossing";
    if (RW2.f != -1 && !on_cuboid(RW2.f, RW2.x, RW2.y))
      return "the picked square is not on the cuboid";
    return "";
  }

  // Before the dimensions change: the screen equals a fresh drawing (every
  // frame removed, every ring redrawn in its new colours), and Undo
  // of the whole journal brings back the cube before its oldest rotation.
  std::string end_of_dimensions() {
    release();
    // The page holds nothing but the cube and the counter.
    std::vector<uint8_t> page(pf_page(), pf_page() + PF_WIDTH * PF_HEIGHT);
    MAUSOFF();
    std::memset(pf_page(), 0, page.size());
    DRAWCUBE();
    DIS_COUNT();
    MAUSON();
    if (std::memcmp(page.data(), pf_page(), page.size()) != 0)
      return "the screen differs from a fresh drawing of the cube and the counter";
    if (before_.empty()) return "";
    const Cube oldest = before_.front();
    while (PTR_L > 0) {
      std::string e = undo();
      if (!e.empty()) return e;
    }
    if (cube() != oldest) return "Undo of the whole journal did not restore the cube";
    ++full_undos;
    return check();
  }

  void new_dimensions() {
    LAENGE = static_cast<int16_t>(pick(2, 5));
    HOEHE = static_cast<int16_t>(pick(1, 5));
    TIEFE = static_cast<int16_t>(pick(1, 5));
    // Face colours not always the standard ones, sometimes two alike.
    for (int f = 0; f < 6; ++f) MY_F[f] = pick(0, 3) == 0 ? static_cast<uint8_t>(pick(0, 15)) : ST_F[f];
    MAUSOFF();
    SETVIDEO(0x10);
    CALC();
    DIR_INIT();
    MAUSON();
    drag_forget();
    held_ = false;
    before_.clear();
    colours_ = colours();
    initial_ = cube();
    ++dimensions;
  }
};

Soak* Soak::running_ = nullptr;

TEST(Soak, RandomSessionKeepsEveryRule) {
  script_reset();
  load_test_font();
  ASSERT_EQ(CHECK_MAUS(), 1);
  MAUSON();
#ifdef SOAK_SANITIZED
  const double default_seconds = 40;
#else
  const double default_seconds = 25;
#endif
  const long steps = env_long("TORIX_SOAK_STEPS", 1000000);
  const double seconds = static_cast<double>(env_long("TORIX_SOAK_SECONDS", 0)) > 0
                             ? static_cast<double>(env_long("TORIX_SOAK_SECONDS", 0))
                             : default_seconds;
  const uint32_t seed = static_cast<uint32_t>(env_long("TORIX_SOAK_SEED", 1));

  // Every refused Undo beeps on standard error; the run makes thousands.
  std::fflush(stderr);
  const int saved_err = dup(2);
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, 2);
  close(null);
  const auto start = std::chrono::steady_clock::now();
  Soak soak(seed);
  const std::string broken = soak.run(steps, seconds);
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::fflush(stderr);
  dup2(saved_err, 2);
  close(saved_err);

  std::printf("soak: seed %u, %ld steps in %.1f s: %ld rotations, %ld undos, %ld refused, "
              "%ld whole-journal undos, %ld dimension triples, %ld congratulations\n",
              seed, soak.steps(), took, soak.moves, soak.undos, soak.refused, soak.full_undos,
              soak.dimensions, soak.congratulations);
  RecordProperty("steps", std::to_string(soak.steps()));
  EXPECT_EQ(broken, "") << "seed " << seed;
  EXPECT_GT(soak.full_undos, 0);
  EXPECT_GT(soak.moves, 0);
}

}  // namespace
