// The mouse driver that every backend shares, alone: what reads report
// after the pointer moved, clicked or sent a burst of changes between them,
// the show counter, the limits.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/machine/mouse_driver.h"
#include "platform/platform.h"

namespace {

struct Read {
  int16_t b, x, y;
  bool operator==(const Read&) const = default;
};

void PrintTo(const Read& r, std::ostream* os) { *os << "{" << r.b << ", " << r.x << ", " << r.y << "}"; }

Read read_once() {
  mouse_driver::take_change();
  Read r{};
  mouse_driver::report(&r.b, &r.x, &r.y);
  return r;
}

// Reads until the queue is empty, as the game's loop does.
std::vector<Read> drain() {
  std::vector<Read> got;
  while (!mouse_driver::queue_empty()) got.push_back(read_once());
  return got;
}

class MouseDriver : public ::testing::Test {
 protected:
  void SetUp() override { mouse_driver::clear(); }
};

// What the pointer does between reads ('m' a movement, 'p' a press of the
// left button, 'r' its release, each at x, y; 'b' the game blocks) and what
// the reads then give until the queue is empty. A movement that a button
// change follows before the next read is no reading of its own: a pointer
// dragged off a field and released there between two readings is seen
// released, never held off it. During a block (a file operation, the tone)
// the buttons change and the pointer moves, but no press or release is
// counted: the first read sees the state as it is at the end; what came
// before the block keeps its own entries.
TEST_F(MouseDriver, ReadsBetweenChanges) {
  struct Step {
    char what;
    int x, y;
  };
  const struct {
    const char* name;
    bool held;  // the game has read a press at (5, 5) first
    std::vector<Step> steps;
    std::vector<Read> reads;
  } cases[] = {
      {"two moves are one read", false, {{'m', 10, 20}, {'m', 30, 40}}, {{0, 30, 40}}},
      {"a drag off and a release", true, {{'m', 50, 60}, {'r', 52, 62}}, {{0, 52, 62}}},
      {"moves while held, then the release", true,
       {{'m', 50, 60}, {'m', 70, 80}, {'r', 71, 81}}, {{0, 71, 81}}},
      {"a move and a click", false, {{'m', 50, 60}, {'p', 51, 61}, {'r', 52, 62}},
       {{1, 51, 61}, {0, 52, 62}}},
      {"a click, a move, a click", false,
       {{'p', 1, 1}, {'r', 2, 2}, {'m', 9, 9}, {'p', 3, 3}, {'r', 4, 4}},
       {{1, 1, 1}, {0, 2, 2}, {1, 3, 3}, {0, 4, 4}}},
      {"a move after the last change is read", false, {{'p', 1, 1}, {'r', 2, 2}, {'m', 9, 9}},
       {{1, 1, 1}, {0, 2, 2}, {0, 9, 9}}},
      {"a drag with nothing after it is read held", true, {{'m', 50, 60}}, {{1, 50, 60}}},
      {"a release and a move back", true, {{'r', 50, 60}, {'m', 5, 5}}, {{0, 50, 60}, {0, 5, 5}}},
      {"two clicks during the block", false,
       {{'b', 0, 0}, {'p', 1, 1}, {'r', 2, 2}, {'m', 3, 3}, {'p', 4, 4}, {'r', 5, 5}},
       {{0, 5, 5}}},
      {"a press held at the end", false, {{'b', 0, 0}, {'p', 1, 1}, {'r', 2, 2}, {'p', 3, 3}},
       {{1, 3, 3}}},
      {"a release of the press read before", true, {{'b', 0, 0}, {'r', 8, 8}, {'p', 9, 9}, {'r', 7, 7}},
       {{0, 7, 7}}},
      {"only moves during the block", true, {{'b', 0, 0}, {'m', 3, 3}, {'m', 4, 4}}, {{1, 4, 4}}},
      {"a click before the block stays a click", false,
       {{'p', 1, 1}, {'r', 2, 2}, {'b', 0, 0}, {'p', 3, 3}, {'r', 4, 4}},
       {{1, 1, 1}, {0, 2, 2}, {0, 4, 4}}},
      {"a move before the block joins it", false,
       {{'m', 9, 9}, {'b', 0, 0}, {'p', 3, 3}, {'r', 4, 4}}, {{0, 4, 4}}},
      {"a press before, its release during", false, {{'p', 1, 1}, {'b', 0, 0}, {'r', 2, 2}},
       {{1, 1, 1}, {0, 2, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mouse_driver::clear();
    if (c.held) {
      mouse_driver::queue_buttons(1, 5, 5);
      ASSERT_EQ(read_once(), (Read{1, 5, 5}));
    }
    for (const Step& s : c.steps) {
      if (s.what == 'b') mouse_driver::block_begins();
      else if (s.what == 'm') mouse_driver::queue_move(s.x, s.y);
      else ASSERT_TRUE(mouse_driver::queue_buttons(s.what == 'p' ? 1 : 0, s.x, s.y));
    }
    mouse_driver::block_ends();  // the read after the block
    EXPECT_EQ(drain(), c.reads);
    EXPECT_EQ(read_once(), c.reads.back()) << "an empty queue repeats the state";
  }
  EXPECT_FALSE(mouse_driver::queue_buttons(0, 1, 1)) << "no change, nothing queued";
  EXPECT_TRUE(mouse_driver::queue_empty());
}

// A block long enough for a thousand clicks queues one change, and the
// clicks after it count again.
TEST_F(MouseDriver, ALongBlockQueuesOneChange) {
  mouse_driver::block_begins();
  for (int i = 0; i < 1000; ++i) mouse_driver::queue_buttons(static_cast<int16_t>(i % 2 == 0), i % 600, i % 300);
  mouse_driver::block_ends();
  EXPECT_EQ(drain(), (std::vector<Read>{{0, 399, 99}}));
  mouse_driver::queue_buttons(1, 1, 2);
  mouse_driver::queue_buttons(0, 3, 4);
  EXPECT_EQ(drain(), (std::vector<Read>{{1, 1, 2}, {0, 3, 4}}));
}

TEST_F(MouseDriver, ShowCounterRisesToZeroOnly) {
  const struct {
    void (*call)();
    int counter;
  } steps[] = {{pf_mouse_show, 0}, {pf_mouse_hide, -1}, {[] { pf_mouse_reset(); }, -1},
               {pf_mouse_show, 0}, {pf_mouse_show, 0},
               {pf_mouse_hide, -1}, {pf_mouse_hide, -2}, {pf_mouse_show, -1},
               {pf_mouse_show, 0}, {[] { pf_mouse_reset(); }, -1}};
  for (const auto& s : steps) {
    s.call();
    EXPECT_EQ(mouse_driver::show_counter(), s.counter);
    EXPECT_EQ(mouse_driver::pointer_shown(), s.counter == 0);
  }
}

TEST_F(MouseDriver, LimitsKeepThePointerInsideAtOnceAndResetFreesThem) {
  EXPECT_EQ(pf_mouse_reset(), -1);
  pf_mouse_set_position(600, 10);
  pf_mouse_x_limits(636, 3);  // the wrong way round: swapped
  pf_mouse_y_limits(20, 346);
  EXPECT_EQ(read_once(), (Read{0, 600, 20})) << "brought inside the new limits";
  pf_mouse_x_limits(0, 100);
  pf_mouse_x_limits(0, 639);
  EXPECT_EQ(read_once(), (Read{0, 100, 20})) << "wider limits do not give an old position back";
  pf_mouse_x_limits(3, 636);
  mouse_driver::queue_move(-50, 1000);
  EXPECT_EQ(read_once(), (Read{0, 3, 346})) << "a movement past the edge stops there";
  mouse_driver::queue_buttons(1, 700, 0);
  pf_mouse_set_position(2000, 200);
  EXPECT_EQ(read_once(), (Read{1, 636, 200})) << "a queued press happens where the pointer was put";
  EXPECT_EQ(pf_mouse_reset(), -1);
  EXPECT_EQ(read_once(), (Read{1, PF_WIDTH / 2, PF_HEIGHT / 2})) << "the hand still holds it";
  pf_mouse_set_position(639, 349);
  EXPECT_EQ(read_once(), (Read{1, 639, 349})) << "reset frees the limits";
  mouse_driver::set_present(false);
  EXPECT_EQ(pf_mouse_reset(), 0) << "no pointing device";
}

// Clicks faster than the game reads: `changes` button changes (press,
// release, press, ...) between two reads, each at a position of its own,
// with a movement before every press when `moves`. The game must end with
// the hand's final buttons at the final position, and every change it sees
// is a real one in the hand's order.
TEST_F(MouseDriver, BurstBetweenTwoReadsEndsInTheHandsState) {
  const struct {
    int changes;
    bool moves;
    bool held;  // the game has seen a press when the burst begins
  } cases[] = {{10, false, false},  {255, false, false}, {256, false, false},
               {300, false, false}, {10000, false, false}, {301, true, false},
               {300, true, true},   {10001, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.changes << " changes" << (c.moves ? ", moves" : "")
                                      << (c.held ? ", held" : ""));
    mouse_driver::clear();
    int16_t hand = 0;
    if (c.held) {
      mouse_driver::queue_buttons(1, 5, 5);
      read_once();
      hand = 1;
    }
    int entries = 0, x = 0, y = 0;
    for (int i = 0; i < c.changes; ++i) {
      x = i % 640;
      y = (i / 640) % 350;
      if (c.moves && hand == 0) mouse_driver::queue_move(x, (y + 1) % 350);
      hand = static_cast<int16_t>(hand ^ 1);
      ASSERT_TRUE(mouse_driver::queue_buttons(hand, x, y));
      ++entries;
    }
    std::vector<Read> got = drain();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back(), (Read{hand, static_cast<int16_t>(x), static_cast<int16_t>(y)}))
        << "not the hand's final state";
    EXPECT_LE(got.size(), 256u);
    if (entries <= 256) {
      EXPECT_EQ(static_cast<int>(got.size()), entries) << "a queue with room merges nothing";
    }
    int16_t seen = c.held ? 1 : 0;
    bool first_change = true;
    for (const Read& r : got) {
      if (r.b == seen) continue;
      if (first_change && c.held) {
        EXPECT_EQ(r.b, 0) << "the first change is the release owed";
      }
      first_change = false;
      seen = r.b;
    }
    for (size_t i = 1; i < got.size(); ++i)
      ASSERT_NE(got[i].b, got[i - 1].b) << "a read without a change, at " << i;
    EXPECT_EQ(read_once().b, hand) << "the state stays after the queue is empty";
  }
}

}  // namespace
