// The screen primitives report every change of the visible page: the window
// and the browser show only the reported tiles, so a change without a report
// would never reach the screen. torix-headless checks the reports at every
// mouse read (TORIX_CHECK_PAGE_REPORTS) through a game that visits every
// command and box.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ega640/ega640.h"
#include "platform/platform.h"
#include "platform/script/script.h"
#include "support/font_fixture.h"
#include "support/game_script.h"
#include "support/headless.h"
#include "video/video.h"

namespace {

// Each primitive on a patterned page, also partly or wholly off the screen:
// every changed pixel is reported, and no more than the area it may write.
struct PrimitiveCase {
  const char* what;
  void (*draw)();
  long max_reported;
};

const uint8_t PCY_RUNS[] = {0x80 | (4 << 3) | 1, 0x2C, 0x07 << 3 | 3, 0x80 | (2 << 3), 0x50};

TEST(PageReports, EachPrimitiveReportsWhatItWrites) {
  const PrimitiveCase cases[] = {
      {"SETPOINT", [] { SETPOINT(17, 300, 9); }, 1},
      {"SETPOINT off", [] { SETPOINT(640, 3, 9); }, 0},
      {"HLINE", [] { HLINE(600, 12, 3, 14); }, 598},
      {"HLINE clipped", [] { HLINE(-20, 349, 700, 2); }, 640},
      {"VLINE", [] { VLINE(639, 340, -5, 1); }, 341},
      {"ASSFENSTER", [] { ASSFENSTER(3, 4, 10, 6, 5); }, 64 * 42},
      {"ASSFENSTER clipped", [] { ASSFENSTER(78, 24, 90, 30, 6); }, 24 * 28},
      {"DISPLAY", [] { DISPLAY(5, 9, "Cancel Quit", 15); }, 88 * 12},
      {"DISPLAY at the edge", [] { DISPLAY(79, 25, "OK?", 12); }, 16 * 12},
      {"DRAWPCY", [] { DRAWPCY(PCY_RUNS, sizeof PCY_RUNS); }, 640 * 2},
      {"PCOPY restore", [] {
         PCOPY(3, 5, 1);
         ASSFENSTER(1, 3, 80, 5, 0);
         long unreported = 0, reported = 0;
         script_page_reports(&unreported, &reported);
         PCOPY(3, 5, 0);
       }, 640 * 44},
      {"PCOPY save", [] { PCOPY(3, 5, 1); }, 0},
      {"set mode", [] { pf_set_mode(0x10); }, 640 * 350},
  };
  load_test_font();
  for (const PrimitiveCase& c : cases) {
    SCOPED_TRACE(c.what);
    script_reset();
    for (int i = 0; i < PF_WIDTH * PF_HEIGHT; ++i) pf_page()[i] = static_cast<uint8_t>(i * 7 % 13);
    script_check_page_reports(true);
    c.draw();
    long unreported = 0, reported = 0;
    script_page_reports(&unreported, &reported);
    EXPECT_EQ(unreported, 0);
    EXPECT_LE(reported, c.max_reported);
  }
  script_check_page_reports(false);
}

const std::string HELP = click_cell(49, 3), ABOUT = click_cell(60, 5);
const std::string HELP_PAGES = click_cell(33, 22) + click_cell(29, 22) + click_cell(49, 22);
const std::string ABOUT_OK = click_cell(40, 19);
// Setup to 4 x 2 x 4 and 60 rotations: the cube drawn anew.
const std::string NEW_DIMENSIONS = SETUP + click_cell(30, 8) + click_cell(24, 10) +
                                   click_cell(30, 12) + click_cell(35, 16) + click_cell(33, 19);
const std::string DRAG = "press 90 160\nmove 110 160\nmove 130 160\nmove 175 160\nmove 130 160\n"
                         "release\n";

struct ReportCheck : ::testing::Test {
  void SetUp() override { setenv("TORIX_CHECK_PAGE_REPORTS", "1", 1); }
  void TearDown() override { unsetenv("TORIX_CHECK_PAGE_REPORTS"); }
};

TEST_F(ReportCheck, EveryCommandAndBoxReportsWhatItDraws) {
  PlayDir dir;
  std::string script = START + DRAG + UNDO + ROTATE + DRAG + QUIT + CANCEL + ABOUT + ABOUT_OK +
                       HELP + HELP_PAGES + RESET + OK + NEW_DIMENSIONS + DRAG + SAVE + BOX_OK +
                       LOAD + OK + BOX_OK + DRAG + UNDO + screen("end.bin") + BYE;
  HeadlessRun r = run_headless(dir, script);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "So long...\n\r");
  EXPECT_EQ(r.err.find("unreported"), std::string::npos) << r.err;
}

}  // namespace
