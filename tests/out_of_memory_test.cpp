// The three heap blocks of the game (the font, the picture buffer, a
// dialog's button table): when the heap refuses one, the game stops with
// "Out of memory." and exit code 1 instead of writing through a null
// pointer. The executable is linked with malloc and calloc wrapped
// (tests/CMakeLists.txt), so a test can make the game's next request fail.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>

#include "ega640/ega640.h"
#include "mouse/mouse.h"
#include "platform/script/script.h"
#include "support/scratch_dir.h"
#include "video/video.h"

namespace {
bool refuse = false;  // the next malloc or calloc returns null
}  // namespace

extern "C" void* __real_malloc(size_t n);
extern "C" void* __real_calloc(size_t n, size_t size);
extern "C" void* __wrap_malloc(size_t n) { return refuse ? nullptr : __real_malloc(n); }
extern "C" void* __wrap_calloc(size_t n, size_t size) {
  return refuse ? nullptr : __real_calloc(n, size);
}

namespace {

namespace fs = std::filesystem;

struct Case {
  const char* name;
  void (*call)();
};

class OutOfMemory : public testing::TestWithParam<Case> {};

TEST_P(OutOfMemory, IsAFatalStop) {
  ScratchDir dir("oom");
  for (const char* f : {"torix.fnt", "torix.pcy"})
    fs::copy_file(fs::path(TORIX_DATA_DIR) / f, dir.file(f));
  dir.enter();
  script_reset();
  ASSERT_EQ(CHECK_MAUS(), 1);
  SETVIDEO(0x10);
  // ENDE prints on standard output; the death test matches standard error.
  EXPECT_EXIT(
      {
        dup2(2, 1);
        refuse = true;
        GetParam().call();
        refuse = false;
        std::_Exit(0);  // the game went on
      },
      testing::ExitedWithCode(1), "Out of memory\\.");
}

const Case CASES[] = {
    {"Font", [] { LOADFONT(); }},
    {"Picture", [] { SHOWPCY(); }},
    {"ButtonTable",
     [] {
       INIT_BUTTON(27);
       BUTTON(10, 10, 15, "OK");
     }},
};

INSTANTIATE_TEST_SUITE_P(Heap, OutOfMemory, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<Case>& i) { return i.param.name; });

}  // namespace
