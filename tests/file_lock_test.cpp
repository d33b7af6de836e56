// Two games in one folder: each open of the cube file takes an advisory
// lock, shared to read and exclusive to write, so that no Load ever applies
// a slot that another game is half-way through saving, and no Save writes
// under a Load.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <map>
#include <poll.h>
#include <string>
#include <sys/file.h>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>

#include "menu/menu.h"
#include "support/game_script.h"
#include "support/headless.h"
#include "support/live_run.h"
#include "support/slots.h"

namespace {

// The opens and closes of one file by any process, from inotify.
struct FileWatch {
  int fd = -1;
  explicit FileWatch(const std::string& path) {
    fd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (fd >= 0 && inotify_add_watch(fd, path.c_str(), IN_OPEN | IN_CLOSE) < 0) {
      close(fd);
      fd = -1;
    }
  }
  ~FileWatch() {
    if (fd >= 0) close(fd);
  }
  // True once an event of mask has come, false after timeout_ms. Events
  // read with it and not yet asked for are kept for the next call.
  bool wait_for(uint32_t mask, int timeout_ms) {
    for (;;) {
      while (!pending.empty()) {
        uint32_t m = pending.front();
        pending.erase(pending.begin());
        if (m & mask) return true;
      }
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, timeout_ms) != 1) return false;
      alignas(inotify_event) char buf[4096];
      ssize_t n = read(fd, buf, sizeof buf);
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
        pending.push_back(e->mask);
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    }
  }
  std::vector<uint32_t> pending;
};

// The other game, as this test plays it: holds the lock on the cube file
// and changes the 3 x 3 x 3 slot in two halves, or only reads, while the
// game under test runs a Load or a Save. The game opens the file and waits
// for the lock: it does not close the file again within two seconds (a game
// that did not wait would have read or written it by then), and what it
// finally reads or writes is whole.
TEST(FileLock, LoadWaitsForAWriterAndSaveForAReader) {
  const struct {
    const char* name;
    bool other_writes;  // the other game saves (exclusive), else loads (shared)
  } cases[] = {{"Load while another game saves", true}, {"Save while another game loads", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayDir d;
    const Bytes before = full_file();
    d.write("torix.sav", before);
    LiveRun run(d);
    run.send(START + ROTATE);
    ASSERT_TRUE(run.mark("a.json"));
    const Bytes mine = slot_image(read_state(d.file("a.json")));

    int other = open(d.file("torix.sav").c_str(), c.other_writes ? O_RDWR : O_RDONLY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, c.other_writes ? LOCK_EX : LOCK_SH), 0);
    FileWatch watch(d.file("torix.sav"));
    ASSERT_GE(watch.fd, 0) << "no inotify here";
    Bytes theirs = stored_cube();
    theirs[0] = 2;  // another cube than the file holds
    theirs[130] = 9;
    if (c.other_writes) {
      ASSERT_EQ(pwrite(other, theirs.data(), 105, SLOT_333), 105);
    }

    run.send(c.other_writes ? LOAD + OK : SAVE);
    ASSERT_TRUE(watch.wait_for(IN_OPEN, 60000)) << "the game never opened the cube file";
    EXPECT_FALSE(watch.wait_for(IN_CLOSE, 2000)) << "the game did not wait for the lock";
    if (c.other_writes) {
      ASSERT_EQ(pwrite(other, theirs.data() + 105, 105, SLOT_333 + 105), 105);
    } else {
      EXPECT_TRUE(d.read("torix.sav") == before) << "Save wrote while another game read";
    }
    flock(other, LOCK_UN);
    close(other);

    ASSERT_TRUE(run.mark("b.json"));
    HeadlessRun r = run.finish(BYE);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const Bytes got = slot_image(read_state(d.file("b.json")));
    if (c.other_writes) {
      EXPECT_EQ(got, theirs) << "the Load did not wait for the other game's Save";
    } else {
      Bytes f = d.read("torix.sav");
      EXPECT_EQ(Bytes(f.begin() + SLOT_333, f.begin() + SLOT_333 + SLOT_SIZE), mine);
    }
  }
}

std::map<long, int> colour_counts(const State& s) {
  std::map<long, int> n;
  for (long v : s.at("G_CU")) ++n[v];
  return n;
}

// Setup to 4 x 2 x 4: its slot, bytes 12,188 to 12,397, runs over a page
// boundary of the file, where a torn read is likeliest.
const std::string DIMENSIONS_424 = SETUP + click_cell(30, 8) + click_cell(24, 10) +
                                   click_cell(30, 12) + click_cell(33, 19);

// One game saves new scrambles of the 4 x 2 x 4 cube over and over while
// another loads that slot over and over: every cube loaded has the colour
// counts of a saved one (a slot of two halves would not).
TEST(FileLock, TwoGamesHammeringOneSlotNeverTearIt) {
  PlayDir d;
  d.write("torix.sav", full_file());
  LiveRun saver(d), loader(d);
  saver.send(START + DIMENSIONS_424 + ROTATE + SAVE);
  ASSERT_TRUE(saver.mark("saved.json"));
  const State saved = read_state(d.file("saved.json"));
  ASSERT_EQ(one(saved, "LAENGE") * 100 + one(saved, "HOEHE") * 10 + one(saved, "TIEFE"), 424);
  loader.send(START + DIMENSIONS_424);
  ASSERT_TRUE(loader.mark("start.json"));

  const int LOADS = 300;
  std::map<Bytes, int> seen;
  for (int i = 0; i < LOADS; ++i) {
    saver.send("time " + std::to_string(2000 + i) + "\n" + ROTATE + OK + SAVE);
    loader.send(LOAD + OK);
    const std::string name = "l" + std::to_string(i % 2) + ".json";
    ASSERT_TRUE(loader.mark(name));
    const State s = read_state(d.file(name));
    ASSERT_EQ(colour_counts(s), colour_counts(saved)) << "load " << i << " applied a torn slot";
    ++seen[slot_image(s)];
  }
  HeadlessRun r = loader.finish(BYE);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  r = saver.finish(BYE, 300000);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_GE(seen.size(), 2u) << "the loads never met a new save: the two games did not overlap";
}

}  // namespace
