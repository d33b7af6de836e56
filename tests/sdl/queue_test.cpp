// SDL's event queue is trusted to be empty only while nothing can have come:
// whatever SDL queues, by itself or from another thread, and every stir
// make the next look take SDL's queue again.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "platform/sdl/sdl.h"

namespace {

class Queue : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    sdl::watch_events();
    SDL_Event ev;
    while (sdl::next_event(&ev)) {}
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  static bool quiet() { return sdl::events_quiet(); }
  // The present quiet spell, noted.
  static sdl::QuietSpell spell_now() {
    EXPECT_TRUE(quiet());
    sdl::QuietSpell spell;
    sdl::same_quiet_spell(&spell);
    return spell;
  }
  // Quiet now, and still in the spell noted in *spell.
  static bool same_spell(sdl::QuietSpell* spell) {
    EXPECT_TRUE(quiet());
    return sdl::same_quiet_spell(spell);
  }
  // The types of the events that the queue gives until it is empty.
  static std::vector<Uint32> take_all() {
    std::vector<Uint32> types;
    SDL_Event ev;
    while (sdl::next_event(&ev)) types.push_back(ev.type == SDL_WINDOWEVENT ? ev.window.event : ev.type);
    return types;
  }
};

TEST_F(Queue, EmptyStaysQuietUntilSomethingComes) {
  sdl::QuietSpell spell = spell_now();
  SDL_Event ev;
  EXPECT_FALSE(sdl::next_event(&ev));
  EXPECT_TRUE(same_spell(&spell));

  SDL_Event user{};
  user.type = SDL_USEREVENT;
  ASSERT_EQ(SDL_PushEvent(&user), 1);
  EXPECT_FALSE(quiet());
  EXPECT_EQ(take_all(), std::vector<Uint32>{SDL_USEREVENT});
  EXPECT_FALSE(same_spell(&spell));

  spell = spell_now();
  sdl::events_stirred();
  EXPECT_FALSE(quiet());
  EXPECT_TRUE(take_all().empty());
  EXPECT_FALSE(same_spell(&spell));
}

// SDL's own events (here the size change that a resize queues) pass the
// watch too, and so does the change of what SDL knows of the window.
TEST_F(Queue, SdlsOwnEventsEndTheQuiet) {
  SDL_Window* win = SDL_CreateWindow("queue", 0, 0, 320, 200, 0);
  ASSERT_NE(win, nullptr) << SDL_GetError();
  take_all();
  sdl::QuietSpell spell = spell_now();
  SDL_SetWindowSize(win, 400, 300);
  EXPECT_FALSE(quiet());
  std::vector<Uint32> got = take_all();
  EXPECT_NE(std::find(got.begin(), got.end(), static_cast<Uint32>(SDL_WINDOWEVENT_SIZE_CHANGED)),
            got.end());
  EXPECT_FALSE(same_spell(&spell));
  SDL_DestroyWindow(win);
}

TEST_F(Queue, AnotherThreadsEventEndsTheQuiet) {
  ASSERT_TRUE(quiet());
  std::thread([] {
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    SDL_PushEvent(&user);
  }).join();
  EXPECT_FALSE(quiet());
  EXPECT_EQ(take_all(), std::vector<Uint32>{SDL_USEREVENT});
}

}  // namespace
