// Buttons, the wait for a click and the standard box endings, in-process on
// the script backend: which presses select a button, that a box leaves the
// screen and the pointer as it found them, and the setup dialog's number
// field.
#include "support/dialog_fixture.h"

namespace dlg {
namespace {

// The quit question: window over columns 28..53 of rows 11..15, OK on
// columns 32..37 and Cancel on 42..49 of row 14.
const Cell OK{34, 14}, CANCEL{45, 14}, BESIDE{40, 14}, TEXT{31, 12};

TEST_F(Dialog, ConfirmationAnswersOnlyForAReleaseOnAButton) {
  struct Case {
    const char* what;
    std::vector<std::string> script;
    int16_t answer;
  } cases[] = {
      {"click on OK", {"press " + at(OK), "release"}, 1},
      {"click on Cancel", {"press " + at(CANCEL), "release"}, 0},
      {"release beside the buttons selects nothing",
       {"press " + at(BESIDE), "release", "press " + at(CANCEL), "release"}, 0},
      {"release on the box's text selects nothing",
       {"press " + at(TEXT), "release", "press " + at(CANCEL), "release"}, 0},
      {"press on OK released beside it selects nothing",
       {"press " + at(OK), "move " + at(BESIDE), "release", "press " + at(CANCEL), "release"}, 0},
      {"press beside dragged onto OK selects OK",
       {"press " + at(BESIDE), "move " + at(OK), "release"}, 1},
      // The tracking of Cancel ends one reading after it has seen the
      // pointer off the button; held longer, the next scan finds it on OK.
      {"press on Cancel dragged onto OK selects OK",
       {"press " + at(CANCEL), "move " + at(OK), "wait 2", "release"}, 1},
      {"press dragged out of the box and back onto Cancel",
       {"press " + at(OK), "move 5 5", "move " + at(CANCEL), "release"}, 0},
      {"second button on OK counts as the release",
       {"press " + at(OK), "both " + at(OK), "release"}, 1},
      {"second button on Cancel counts as the release",
       {"press " + at(CANCEL), "both " + at(CANCEL), "release"}, 0},
      {"both buttons from the start are no press",
       {"both " + at(OK), "release", "press " + at(CANCEL), "release"}, 0},
      {"the middle button is no press",
       {"middle " + at(OK), "release", "press " + at(CANCEL), "release"}, 0},
      {"the right button alone is a press", {"press " + at(OK) + " right", "release"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pattern_page();
    Page before = page();
    std::string box = dump("box");
    for (const std::string& line : c.script) push(line);
    long beeps = script_beeps();
    EXPECT_EQ(MQUIT(), c.answer);
    EXPECT_EQ(script_pointer(), 0);
    EXPECT_EQ(script_beeps(), beeps);
    EXPECT_TRUE(same_page(before, page()));
    // The box was there while it waited: green window, both buttons grey.
    Page shown = shot(box);
    EXPECT_EQ(pixel(shown, 8 * 27, 14 * 10), 2);
    EXPECT_EQ(pixel(shown, 8 * 31, 14 * 13), 7);
    EXPECT_EQ(pixel(shown, 8 * 41, 14 * 13), 7);
  }
}

// A box opened with the pointer hidden ends with it hidden: every hide has
// its show, whichever way the counter starts.
TEST_F(Dialog, ShowsAndHidesStayInBalance) {
  for (int start : {0, -1, -2}) {
    SCOPED_TRACE("show counter " + std::to_string(start));
    while (script_pointer() > start) MAUSOFF();
    click(BESIDE);
    push("press " + at(OK));
    push("move " + at(CANCEL));
    push("release");
    click(CANCEL);
    EXPECT_EQ(MQUIT(), 0);
    EXPECT_EQ(script_pointer(), start);
    while (script_pointer() < 0) MAUSON();
  }
}

TEST_F(Dialog, YesWaitsForItsOkAndPutsTheStripBack) {
  pattern_page();
  Page before = page();
  PCOPY(6, 20, 1);
  ASSFENSTER(5, 6, 70, 20, 3);
  MAUSOFF();
  std::string box = dump("box");
  click(Cell{34, 19});  // beside the button
  push("press " + at(Cell{40, 19}));
  push("move " + at(Cell{40, 18}));  // off it, above
  push("release");
  long reads = script_reads();
  click(Cell{43, 19});  // its last column
  YES(19, 6, 20);
  EXPECT_GT(script_reads() - reads, 6) << "the clicks beside the button were read";
  EXPECT_EQ(script_pointer(), 0);
  EXPECT_TRUE(same_page(before, page()));
  Page shown = shot(box);
  EXPECT_EQ(pixel(shown, 8 * 37, 14 * 18), 7) << "OK button on columns 38..43 of row 19";
  EXPECT_EQ(cells(shown, 39, 19, 41, 19), text_cells(39, 19, " OK", 0, 7));
}

// A table of three or more buttons outlives the wait, and the next wait
// scans the same buttons; tables of one or two go with their wait.
TEST_F(Dialog, WaitKeepsOnlyTablesOfThreeOrMore) {
  pattern_page();
  MAUSOFF();
  INIT_BUTTON(3);
  BUTTON(10, 5, 15, "One");
  BUTTON(20, 5, 25, "Two");
  BUTTON(30, 5, 35, "Three");
  click(Cell{32, 5});
  EXPECT_EQ(WO_BUTTON(3), 3);
  ASSERT_NE(BUT, nullptr);
  click(Cell{40, 5});  // no button there
  click(Cell{12, 5});
  EXPECT_EQ(WO_BUTTON(3), 1);
  click(Cell{25, 5});
  EXPECT_EQ(WO_BUTTON(3), 2);
  REL_BUTTON();

  INIT_BUTTON(2);
  BUTTON(10, 8, 15, "One");
  BUTTON(20, 8, 25, "Two");
  click(Cell{30, 5});  // where a button of the old table stood
  click(Cell{21, 8});
  EXPECT_EQ(WO_BUTTON(2), 2);
  EXPECT_EQ(BUT, nullptr);
  EXPECT_EQ(script_pointer(), -1) << "the wait hides the pointer again";
}

// Only the first anz buttons of the table are waited on.
TEST_F(Dialog, WaitIgnoresButtonsBeyondItsCount) {
  pattern_page();
  MAUSOFF();
  INIT_BUTTON(3);
  BUTTON(10, 5, 15, "One");
  BUTTON(20, 5, 25, "Two");
  BUTTON(30, 5, 35, "Three");
  click(Cell{32, 5});
  click(Cell{22, 5});
  EXPECT_EQ(WO_BUTTON(2), 2);
}

TEST_F(Dialog, ButtonIsAGreyRaisedCellRowWithItsCaptionOneColumnIn) {
  pattern_page();
  Page before = page();
  INIT_BUTTON(1);
  BUTTON(10, 5, 17, "Cancel");
  Page p = page();
  EXPECT_EQ(cells(p, 11, 5, 16, 5), text_cells(11, 5, "Cancel", 0, 7));
  EXPECT_EQ(cells(p, 10, 5, 10, 5), Page(8 * 14, 7)) << "first column left blank";
  EXPECT_EQ(cells(p, 17, 5, 17, 5), Page(8 * 14, 7));
  EXPECT_EQ(pixel(p, 72, 55), 15) << "raised frame: white top";
  EXPECT_EQ(pixel(p, 71, 60), 8) << "dark grey left";
  EXPECT_EQ(pixel(p, 70, 60), pixel(before, 70, 60)) << "nothing outside the frame";
  EXPECT_EQ(pixel(p, 137, 60), pixel(before, 137, 60));
  REL_BUTTON();
}

TEST_F(Dialog, NumberFieldShowsItsTextOnBlack) {
  struct Case {
    int16_t anz, z;
    const char* text;
  } cases[] = {{2, 5, " 5"}, {2, 10, "10"}, {2, 19, "19"}, {1, 3, "3"},
               {2, 20, "20"}, {2, 0, " 0"}, {1, 9, "9"},   {1, 0, "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    pattern_page();
    Page want_rest = page();
    Page want = text_cells(30, 5, c.text, 13, 0);
    DISZAHL(30, 5, c.anz, c.z, 13);
    Page got = page();
    EXPECT_EQ(cells(got, 30, 5, 30 + c.anz - 1, 5), want);
    // Nothing beside the field's cells changes.
    for (int y = 0; y < PF_HEIGHT; ++y)
      for (int x = 0; x < PF_WIDTH; ++x) {
        bool field = y >= 56 && y < 70 && x >= 232 && x < 232 + 8 * c.anz;
        if (!field && got[y * PF_WIDTH + x] != want_rest[y * PF_WIDTH + x]) {
          ADD_FAILURE() << "pixel (" << x << "," << y << ") changed";
          y = PF_HEIGHT;
          break;
        }
      }
  }
}

}  // namespace
}  // namespace dlg
