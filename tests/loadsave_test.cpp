// Load, Save and the error box, end to end: the real game in torix-headless
// on real cube files, with device errors injected by the script's `fail`
// command or made by the file system itself.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "ega640/ega640.h"
#include "menu/menu.h"
#include "mouse/mouse.h"
#include "platform/platform.h"
#include "platform/machine/dos_files.h"
#include "platform/script/script.h"
#include "shell/torix.h"
#include "support/error_box.h"
#include "support/game_script.h"
#include "support/headless.h"
#include "support/other_user.h"
#include "support/slots.h"
#include "video/video.h"

namespace fs = std::filesystem;

namespace {

// Setup dialog.
const std::string S_OK = click_cell(33, 19), LEN_UP = click_cell(30, 8), LEN_DOWN = click_cell(24, 8);
const std::string HGT_UP = click_cell(30, 10), HGT_DOWN = click_cell(24, 10);
const std::string DEP_UP = click_cell(30, 12), DEP_DOWN = click_cell(24, 12);
const std::string ROT_UP = click_cell(35, 16);

const std::string SCRAMBLE = ROTATE;  // at a counter of 0: no question

constexpr size_t SLOT_422 = 11768;

Bytes part(const Bytes& b, size_t at, size_t n = SLOT_SIZE) {
  return Bytes(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n));
}

void expect_quiet(const State& s) {
  EXPECT_EQ(one(s, "pointer"), 0) << "the pointer is hidden after the box";
  EXPECT_EQ(one(s, "G_ERR"), 0);
}

// ---- Save, Load and Cancel ------------------------------------------------

TEST(LoadSave, SaveResetLoadBringsTheCubeBackAndUndoGoesOn) {
  PlayDir d;
  HeadlessRun r = run_headless(
      d, START + SCRAMBLE + state("a.json") + screen("a.bin") + SAVE + state("saved.json") + UNDO +
             state("b.json") + RESET + OK + state("c.json") + LOAD + OK + state("d.json") +
             screen("d.bin") + UNDO + state("e.json") + BYE);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  State a = read_state(d.file("a.json")), b = read_state(d.file("b.json"));
  State c = read_state(d.file("c.json")), dd = read_state(d.file("d.json"));
  State e = read_state(d.file("e.json")), saved = read_state(d.file("saved.json"));
  ASSERT_EQ(one(a, "COUNT"), 50);
  ASSERT_EQ(one(a, "PTR_L"), 50);
  EXPECT_EQ(one(c, "COUNT"), 0) << "Reset did not clear the counter";
  EXPECT_NE(c.at("G_CU"), a.at("G_CU"));
  EXPECT_EQ(slot_image(saved), slot_image(a)) << "Save changed the cube in memory";
  expect_quiet(saved);

  EXPECT_EQ(slot_image(dd), slot_image(a)) << "Load did not bring back the saved cube";
  EXPECT_EQ(read_screen(d.file("d.bin")), read_screen(d.file("a.bin")));
  expect_quiet(dd);
  EXPECT_EQ(one(dd, "RW1.f"), -1);
  EXPECT_EQ(slot_image(e), slot_image(b)) << "Undo after Load differs from Undo after Save";

  // The shipped file had the header only: Save put the slot at its place.
  Bytes f = d.read("torix.sav");
  ASSERT_EQ(f.size(), 7988u);
  EXPECT_EQ(part(f, 0, 8), HEADER_333);
  EXPECT_EQ(part(f, SLOT_333), slot_image(a));
}

TEST(LoadSave, LoadCancelChangesNothing) {
  PlayDir d;
  d.write("torix.sav", full_file());
  HeadlessRun r = run_headless(d, START + SCRAMBLE + state("a.json") + screen("a.bin") + LOAD +
                                      CANCEL + state("b.json") + screen("b.bin") + BYE);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  State a = read_state(d.file("a.json")), b = read_state(d.file("b.json"));
  EXPECT_EQ(slot_image(b), slot_image(a));
  EXPECT_TRUE(read_screen(d.file("b.bin")) == read_screen(d.file("a.bin")))
      << "the screen after Cancel differs";
  EXPECT_EQ(one(b, "beeps"), one(a, "beeps"));
  expect_quiet(b);
  EXPECT_EQ(d.read("torix.sav"), full_file());
}

// A slot beyond the end of the file reads nothing: the cube stays, and the
// Load still counts as done, so the cube is redrawn and the counter shown.
TEST(LoadSave, SlotBeyondTheEndReadsNothingAndSaveGrowsTheFile) {
  PlayDir d;
  HeadlessRun r = run_headless(d, START + state("a.json") + screen("a.bin") + LOAD + OK +
                                      state("b.json") + screen("b.bin") + BYE);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  State a = read_state(d.file("a.json")), b = read_state(d.file("b.json"));
  EXPECT_EQ(slot_image(b), slot_image(a));
  expect_quiet(b);
  Bytes sa = read_screen(d.file("a.bin")), sb = read_screen(d.file("b.bin"));
  // Only the counter field (cells 58..62 of row 9) differs: it now shows 0.
  bool red = false;
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) {
      bool counter = x >= 456 && x < 496 && y >= 112 && y < 126;
      if (!counter) {
        ASSERT_EQ(pixel(sb, x, y), pixel(sa, x, y)) << x << "," << y;
      } else {
        red = red || pixel(sb, x, y) == 4;
      }
    }
  EXPECT_TRUE(red) << "the counter was not shown after the Load";
  EXPECT_EQ(d.read("torix.sav"), HEADER_333);

  HeadlessRun r2 = run_headless(d, START + SAVE + state("c.json") + BYE);
  ASSERT_EQ(r2.exit_code, 0) << r2.err;
  Bytes f = d.read("torix.sav");
  ASSERT_EQ(f.size(), 7988u);
  EXPECT_EQ(part(f, 0, 8), HEADER_333);
  EXPECT_EQ(part(f, SLOT_333), slot_image(read_state(d.file("c.json"))));
}

// Two slots stay apart; Quit rewrites the header and nothing else; the next
// start uses the header.
TEST(LoadSave, SlotsBelongToTheirDimensionsAndQuitWritesTheHeaderOnly) {
  PlayDir d;
  const Bytes before = full_file();
  d.write("torix.sav", before);
  HeadlessRun r = run_headless(
      d, START + SCRAMBLE + state("a.json") + SAVE +
             SETUP + LEN_UP + HGT_DOWN + DEP_DOWN + S_OK +  // 4 x 2 x 2
             SCRAMBLE + UNDO + state("b.json") + SAVE +
             SETUP + LEN_DOWN + HGT_UP + DEP_UP + S_OK +  // back to 3 x 3 x 3, solved
             state("c.json") + LOAD + OK + state("d.json") +
             SETUP + LEN_UP + DEP_DOWN + [] {  // 4 x 3 x 2 and 150 rotations
               std::string s;
               for (int i = 0; i < 10; ++i) s += ROT_UP;
               return s;
             }() + S_OK + BYE);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out.find("So long..."), 0u) << r.out;
  State a = read_state(d.file("a.json")), b = read_state(d.file("b.json"));
  State c = read_state(d.file("c.json")), dd = read_state(d.file("d.json"));
  EXPECT_EQ(one(b, "LAENGE") * 100 + one(b, "HOEHE") * 10 + one(b, "TIEFE"), 422);
  EXPECT_EQ(one(b, "COUNT"), 49);
  EXPECT_EQ(one(c, "COUNT"), 0);
  EXPECT_EQ(slot_image(dd), slot_image(a)) << "Load under 3x3x3 did not bring the 3x3x3 cube";

  Bytes f = d.read("torix.sav");
  ASSERT_EQ(f.size(), before.size());
  EXPECT_EQ(part(f, 0, 8), (Bytes{4, 0, 3, 0, 2, 0, 150, 0}));
  EXPECT_EQ(part(f, SLOT_333), slot_image(a));
  EXPECT_EQ(part(f, SLOT_422), slot_image(b));
  for (size_t i = 8; i < f.size(); ++i) {
    bool slot = (i >= SLOT_333 && i < SLOT_333 + SLOT_SIZE) || (i >= SLOT_422 && i < SLOT_422 + SLOT_SIZE);
    if (!slot) {
      ASSERT_EQ(f[i], before[i]) << "byte " << i;
    }
  }

  HeadlessRun r2 = run_headless(d, START + state("n.json") + BYE);
  ASSERT_EQ(r2.exit_code, 0) << r2.err;
  State n = read_state(d.file("n.json"));
  EXPECT_EQ(one(n, "LAENGE"), 4);
  EXPECT_EQ(one(n, "HOEHE"), 3);
  EXPECT_EQ(one(n, "TIEFE"), 2);
  EXPECT_EQ(one(n, "G_NR"), 150);
  EXPECT_EQ(part(d.read("torix.sav"), 8, FULL_FILE_SIZE - 8), part(f, 8, FULL_FILE_SIZE - 8));
}

// ---- The error box ----------------------------------------------------------

// The box covers x 199..440, y 139..210, frame included.
void expect_box(const Bytes& got, const Bytes& want, const std::string& what) {
  for (int y = 139; y <= 210; ++y)
    for (int x = 199; x <= 440; ++x)
      ASSERT_EQ(pixel(got, x, y), pixel(want, x, y)) << what << ": pixel " << x << "," << y;
}

struct FaultCase {
  const char* fail;  // the script's fail command
  bool save;         // Save, else Load
  int code;          // the message shown
  bool loaded;       // the Load applied the slot despite the box
};

// A failed Save leaves the cube file byte for byte as it was, also after a
// full disk took part of the write or the close failed after the flush.
TEST(LoadSave, DeviceErrorsShowTheirBoxOnceAndTheGameGoesOn) {
  const FaultCase cases[] = {
      {"fail open EROFS", true, 1, false},
      {"fail write EROFS", true, 1, false},
      {"fail write ENODEV", true, 2, false},
      {"fail seek ENXIO", true, 2, false},
      {"fail write EIO", true, 3, false},
      {"fail open ENOENT", true, 3, false},
      {"fail write ENOSPC", true, 3, false},  // a full disk: short write
      {"fail close EIO", true, 3, false},     // written and flushed first
      {"fail open EROFS", false, 1, false},
      {"fail open ENODEV", false, 2, false},
      {"fail open EACCES", false, 3, false},
      {"fail seek EIO", false, 3, false},
      {"fail read EIO", false, 3, false},
      {"fail read ENOMEDIUM", false, 2, false},
      {"fail close EIO", false, 3, true},  // the slot had arrived whole
  };
  for (const FaultCase& c : cases) {
    std::string what = std::string(c.save ? "Save, " : "Load, ") + c.fail;
    SCOPED_TRACE(what);
    PlayDir d;
    const Bytes before = full_file();
    d.write("torix.sav", before);
    std::string command = c.save ? SAVE : LOAD + OK;
    HeadlessRun r = run_headless(d, START + SCRAMBLE + state("a.json") + c.fail + "\n" + command +
                                        screen("box.bin") + BOX_OK + state("b.json") + UNDO +
                                        state("c.json") + BYE);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out.find("So long..."), 0u);
    State a = read_state(d.file("a.json")), b = read_state(d.file("b.json"));
    State after_undo = read_state(d.file("c.json"));
    EXPECT_EQ(one(b, "beeps") - one(a, "beeps"), 1) << "one beep per box";
    expect_quiet(b);
    expect_box(read_screen(d.file("box.bin")), expected_box(c.code), what);
    EXPECT_EQ(slot_image(b), c.loaded ? stored_cube() : slot_image(a));
    // The game goes on: Undo still takes a rotation back.
    EXPECT_EQ(one(after_undo, "COUNT"), one(b, "COUNT") - (c.loaded ? 0 : 1));

    EXPECT_TRUE(d.read("torix.sav") == before) << "the cube file changed";
  }
}

// ---- Real files that cannot be used --------------------------------------

struct StagedRun {
  int exit_code = -1;
  std::string out, err;
};

std::string slurp(const fs::path& p) {
  FILE* f = fopen(p.c_str(), "rb");
  if (!f) return {};
  char buf[4096];
  size_t n;
  std::string s;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
  fclose(f);
  return s;
}

// Runs torix-headless (behind prefix, if any) on first; once it has written
// the state dump `marker`, calls between() while the game waits for its next
// command, then gives it rest.
StagedRun run_staged(const PlayDir& d, const std::vector<std::string>& prefix, const std::string& first,
               const std::string& marker, const std::function<void()>& between,
               const std::string& rest) {
  std::signal(SIGPIPE, SIG_IGN);
  fs::path out = fs::path(d.path).concat(".out"), err = fs::path(d.path).concat(".err");
  int in[2];
  if (pipe2(in, O_CLOEXEC) != 0) return StagedRun{};
  std::vector<std::string> args = prefix;
  args.push_back(TORIX_HEADLESS);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (o < 0 || e < 0 || chdir(d.path.c_str()) != 0) _exit(126);
    dup2(in[0], 0);
    dup2(o, 1);
    dup2(e, 2);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(in[0]);
  auto send = [&](const std::string& s) {
    size_t done = 0;
    while (done < s.size()) {
      ssize_t w = ::write(in[1], s.data() + done, s.size() - done);
      if (w <= 0) break;
      done += static_cast<size_t>(w);
    }
  };
  send(first);
  StagedRun r;
  int status = 0;
  bool ended = marker.empty();
  const fs::path m = fs::path(d.path) / marker;
  for (int i = 0; !ended && i < 6000; ++i) {  // up to a minute
    std::string s = slurp(m);
    if (s.size() > 2 && s.substr(s.size() - 2) == "}\n") break;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      ended = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!ended) {
    between();
    send(rest);
    close(in[1]);
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  } else {
    close(in[1]);
    if (marker.empty())
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
  }
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.out = slurp(out);
  r.err = slurp(err);
  fs::remove(out);
  fs::remove(err);
  return r;
}

// Load and Save on a cube file that has gone away or become a directory:
// each shows "Can't open file TORIX.SAV" once, and nothing is created.
TEST(LoadSave, VanishedCubeFileIsReportedAndNeverCreated) {
  struct Case {
    const char* name;
    bool directory;
  } cases[] = {{"removed", false}, {"replaced by a directory", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayDir d;
    StagedRun r = run_staged(
        d, {}, START + SCRAMBLE + state("a.json"), "a.json",
        [&] {
          d.remove("torix.sav");
          if (c.directory) fs::create_directory(d.file("torix.sav"));
        },
        LOAD + OK + screen("load.bin") + BOX_OK + state("b.json") + SAVE + screen("save.bin") +
            BOX_OK + state("c.json") + UNDO + state("e.json") + BYE);
    // Quit cannot write the header either: the program ends as it must.
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_NE(r.out.find("Can't open file TORIX.SAV"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("So long..."), std::string::npos);
    State a = read_state(d.file("a.json")), b = read_state(d.file("b.json"));
    State s = read_state(d.file("c.json")), e = read_state(d.file("e.json"));
    Bytes want = expected_box(3);
    expect_box(read_screen(d.file("load.bin")), want, "Load");
    expect_box(read_screen(d.file("save.bin")), want, "Save");
    EXPECT_EQ(one(b, "beeps") - one(a, "beeps"), 1);
    EXPECT_EQ(one(s, "beeps") - one(b, "beeps"), 1);
    expect_quiet(b);
    expect_quiet(s);
    EXPECT_EQ(slot_image(b), slot_image(a));
    EXPECT_EQ(one(e, "COUNT"), 49) << "the game does not go on after the boxes";
    if (c.directory) {
      EXPECT_TRUE(fs::is_directory(d.file("torix.sav")));
      EXPECT_TRUE(fs::is_empty(d.file("torix.sav")));
    } else {
      EXPECT_FALSE(fs::exists(d.file("torix.sav"))) << "the cube file was created";
    }
  }
}

// A cube file that may be read but not written: Load works, Save shows the
// box, the file keeps every byte.
TEST(LoadSave, ReadOnlyCubeFile) {
  std::vector<std::string> prefix;
  if (geteuid() == 0) {
    // Permissions do not stop root: the game runs as nobody instead.
    if (!have_setpriv()) GTEST_SKIP() << "running as root and setpriv (util-linux) is missing";
    prefix = as_nobody();
  }
  PlayDir d;
  const Bytes before = full_file();
  d.write("torix.sav", before);
  fs::permissions(d.file("torix.sav"), fs::perms::owner_read | fs::perms::group_read |
                                           fs::perms::others_read);
  fs::permissions(d.path, fs::perms::all);  // nobody writes its dumps here
  StagedRun r = run_staged(d, prefix,
                     START + SCRAMBLE + state("a.json") + SAVE + screen("save.bin") + BOX_OK +
                         state("b.json") + LOAD + OK + state("c.json") + BYE,
                     "", [] {}, "");
  if (!prefix.empty() && r.err.find("setpriv:") != std::string::npos)
    GTEST_SKIP() << "setpriv cannot change the user here: " << r.err;
  EXPECT_EQ(r.exit_code, 1) << r.err;  // nor can Quit write the header
  EXPECT_NE(r.out.find("Can't open file TORIX.SAV"), std::string::npos) << r.out;
  State a = read_state(d.file("a.json")), b = read_state(d.file("b.json"));
  State c = read_state(d.file("c.json"));
  expect_box(read_screen(d.file("save.bin")), expected_box(3), "Save");
  EXPECT_EQ(one(b, "beeps") - one(a, "beeps"), 1);
  expect_quiet(b);
  EXPECT_EQ(slot_image(c), stored_cube()) << "Load of a read-only file failed";
  expect_quiet(c);
  EXPECT_EQ(d.read("torix.sav"), before);
}

// ---- MLOAD's result, in-process -----------------------------------------------

// 1 with the pointer left hidden for the caller's redraw once the slot is in;
// 0 with the pointer shown after Cancel or an error box.
TEST(LoadResult, OneOnlyWhenTheSlotArrived) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;  // script before the confirmation's clicks
    bool confirm;
    int16_t result;
    bool loaded;
  } cases[] = {
      {"Cancel", {}, false, 0, false},
      {"OK", {}, true, 1, true},
      {"read error", {"fail read EIO"}, true, 0, false},
      {"seek error", {"fail seek ENODEV"}, true, 0, false},
      {"open error", {"fail open EROFS"}, true, 0, false},
      {"close error after a whole slot", {"fail close EIO"}, true, 1, true},
  };
  PlayDir d;
  d.write("torix.sav", full_file());
  fs::path old = fs::current_path();
  fs::current_path(d.path);
  script_reset();
  ASSERT_EQ(CHECK_MAUS(), 1);
  if (FONT_PTR == nullptr) LOADFONT();
  SETVIDEO(0x10);
  pf_set_disk_error_handler(HANDLER);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LAENGE = HOEHE = TIEFE = 3;
    std::memcpy(MY_F, ST_F, 6);
    DIR_INIT();
    CALC();
    Bytes mine(G_CU, G_CU + 150);
    while (script_pointer() < 0) MAUSON();
    for (const std::string& l : c.lines) script_push(l.c_str());
    auto push_click = [](int col, int row) {
      script_push(("press " + std::to_string(8 * (col - 1) + 4) + " " +
                   std::to_string(14 * (row - 1) + 7)).c_str());
      script_push("release");
    };
    push_click(c.confirm ? 34 : 45, 14);
    if (c.result == 0 && c.confirm) push_click(40, 14);      // the error box
    if (c.result == 1 && !c.lines.empty()) push_click(40, 14);
    long beeps = script_beeps();
    EXPECT_EQ(MLOAD(), c.result);
    EXPECT_EQ(script_pointer(), c.result == 1 ? -1 : 0);
    EXPECT_EQ(G_ERR, 0);
    EXPECT_EQ(script_beeps() - beeps, c.lines.empty() ? 0 : 1);
    Bytes cube(G_CU, G_CU + 150), want = stored_cube();
    EXPECT_EQ(cube, c.loaded ? Bytes(want.begin(), want.begin() + 150) : mine);
    if (c.loaded) {
      EXPECT_EQ(COUNT, 7);
    }
    while (script_pointer() < 0) MAUSON();
  }
  dos_files::fault = nullptr;
  fs::current_path(old);
}

}  // namespace
