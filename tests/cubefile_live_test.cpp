// The cube file changed under the running program: removed, replaced by a
// directory or a pipe, made unreadable, cut shorter than its header. The
// test acts between two script lines of a live torix-headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "menu/menu.h"
#include "support/error_box.h"
#include "support/game_script.h"
#include "support/headless.h"
#include "support/live_run.h"
#include "support/other_user.h"
#include "support/slots.h"

namespace fs = std::filesystem;

namespace {

struct Change {
  const char* name;
  std::function<void(const PlayDir&)> make;
  bool as_other_user;  // permissions do not stop root
  bool boxes;          // Load and Save show "Can't open file TORIX.SAV"; Quit ends with it
  int save_code;       // the code Save's box shows
};

// After the change: Load, Save, Undo, Quit. Where the file cannot be opened
// each command shows its box once and the game goes on, and Quit stops with
// the message and exit code 1; nothing is created or changed.
TEST(CubeFileLive, FileThatCannotBeOpenedAnyMore) {
  const Change changes[] = {
      {"removed", [](const PlayDir& d) { d.remove("torix.sav"); }, false, true, 3},
      {"replaced by a directory",
       [](const PlayDir& d) {
         d.remove("torix.sav");
         fs::create_directory(d.file("torix.sav"));
       },
       false, true, 3},
      {"made unreadable and unwritable",
       [](const PlayDir& d) { chmod(d.file("torix.sav").c_str(), 0); }, true, true, 3},
      // A pipe that no program writes or reads must not hang the game. Save
      // meets a pipe without a reader, a device that is not ready.
      {"replaced by a named pipe",
       [](const PlayDir& d) {
         d.remove("torix.sav");
         mkfifo(d.file("torix.sav").c_str(), 0666);
       },
       false, true, 2},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> prefix;
    if (c.as_other_user && geteuid() == 0) {
      if (!have_setpriv()) {
        ADD_FAILURE() << "running as root and setpriv (util-linux) is missing: case not run";
        continue;
      }
      prefix = as_nobody();
    }
    PlayDir d;
    fs::permissions(d.path, fs::perms::all);  // the other user writes its dumps here
    const Bytes before = d.read("torix.sav");
    LiveRun run(d, prefix);
    run.send(START + ROTATE);
    if (!run.mark("a.json")) {
      HeadlessRun r = run.finish();
      if (!prefix.empty() && r.err.find("setpriv:") != std::string::npos) {
        std::cout << "[ SKIPPED  ] " << c.name << ": setpriv cannot change the user: " << r.err;
        continue;
      }
      FAIL() << "the game did not start: " << r.err;
    }
    c.make(d);
    HeadlessRun r =
        run.finish(LOAD + OK + screen("load.bin") + BOX_OK + state("b.json") + SAVE +
                       screen("save.bin") + BOX_OK + state("c.json") + UNDO + state("e.json") + BYE,
                   10000);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_EQ(r.out, "Can't open file TORIX.SAV\n\a");
    ASSERT_TRUE(fs::exists(d.file("e.json"))) << "the game did not go on: " << r.err;
    State a = read_state(d.file("a.json")), b = read_state(d.file("b.json"));
    State s = read_state(d.file("c.json")), e = read_state(d.file("e.json"));
    EXPECT_TRUE(box_is(read_screen(d.file("load.bin")), 3)) << "Load";
    EXPECT_TRUE(box_is(read_screen(d.file("save.bin")), c.save_code)) << "Save";
    EXPECT_EQ(one(b, "beeps") - one(a, "beeps"), 1);
    EXPECT_EQ(one(s, "beeps") - one(b, "beeps"), 1);
    for (const State* x : {&b, &s}) {
      EXPECT_EQ(one(*x, "G_ERR"), 0);
      EXPECT_EQ(one(*x, "pointer"), 0);
    }
    EXPECT_EQ(slot_image(b), slot_image(a)) << "Load changed the cube";
    EXPECT_EQ(one(e, "COUNT"), 49) << "Undo after the boxes";

    fs::file_status st = fs::symlink_status(d.file("torix.sav"));
    if (std::string(c.name) == "removed") {
      EXPECT_FALSE(fs::exists(st)) << "the cube file was created";
    } else if (std::string(c.name) == "replaced by a directory") {
      EXPECT_TRUE(fs::is_directory(st) && fs::is_empty(d.file("torix.sav")));
    } else if (std::string(c.name) == "replaced by a named pipe") {
      EXPECT_EQ(st.type(), fs::file_type::fifo);
    } else {
      chmod(d.file("torix.sav").c_str(), 0644);
      EXPECT_TRUE(d.read("torix.sav") == before) << "the cube file changed";
    }
  }
}

// A file cut to 5 bytes under the running game is still a file: Load reads
// nothing and keeps the cube (and redraws it), Save puts its slot at its
// place and so lengthens the file, Quit writes the whole header.
TEST(CubeFileLive, FileCutShorterThanItsHeader) {
  PlayDir d;
  LiveRun run(d);
  run.send(START + ROTATE + screen("a.bin"));
  ASSERT_TRUE(run.mark("a.json"));
  fs::resize_file(d.file("torix.sav"), 5);
  run.send(LOAD + OK + screen("b.bin"));
  ASSERT_TRUE(run.mark("b.json"));
  run.send(SAVE);
  ASSERT_TRUE(run.mark("c.json"));
  const Bytes saved = d.read("torix.sav");
  HeadlessRun r = run.finish(UNDO + state("e.json") + BYE);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "So long...\n\r");
  State a = read_state(d.file("a.json")), b = read_state(d.file("b.json"));
  State c = read_state(d.file("c.json")), e = read_state(d.file("e.json"));
  EXPECT_EQ(one(b, "beeps"), one(a, "beeps")) << "Load of a short file is no error";
  EXPECT_EQ(one(c, "beeps"), one(a, "beeps")) << "Save to a short file is no error";
  EXPECT_EQ(slot_image(b), slot_image(a));
  EXPECT_TRUE(read_screen(d.file("b.bin")) == read_screen(d.file("a.bin")));
  for (const State* x : {&b, &c}) {
    EXPECT_EQ(one(*x, "G_ERR"), 0);
    EXPECT_EQ(one(*x, "pointer"), 0);
  }
  EXPECT_EQ(one(e, "COUNT"), 49);

  ASSERT_EQ(saved.size(), SLOT_333 + SLOT_SIZE);
  EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 5), (Bytes{3, 0, 3, 0, 3}));
  EXPECT_EQ(Bytes(saved.begin() + SLOT_333, saved.end()), slot_image(a));
  Bytes f = d.read("torix.sav");
  ASSERT_EQ(f.size(), saved.size());
  EXPECT_EQ(Bytes(f.begin(), f.begin() + 8), (Bytes{3, 0, 3, 0, 3, 0, 50, 0}));
  EXPECT_EQ(Bytes(f.begin() + 8, f.end()), Bytes(saved.begin() + 8, saved.end()));
}

// A named pipe in place of one of the three files at start: the program
// stops with that file's message instead of waiting for a writer.
TEST(CubeFileLive, NamedPipeAtStartStopsWithItsMessage) {
  const struct {
    const char* file;
    const char* message;
  } cases[] = {{"torix.sav", "Can't open file TORIX.SAV\n\a"},
               {"torix.fnt", "Can't open file TORIX.FNT\n\a"},
               {"torix.pcy", "Can't open file TORIX.PCY\n\a"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    PlayDir d;
    d.remove(c.file);
    ASSERT_EQ(mkfifo(d.file(c.file).c_str(), 0666), 0);
    LiveRun run(d);
    HeadlessRun r = run.finish(START + BYE, 10000);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_EQ(r.out, c.message);
  }
}

}  // namespace
