// The rotation counter and the undo journal.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ega640/ega640.h"
#include "menu/menu.h"
#include "platform/platform.h"
#include "platform/script/script.h"
#include "shell/torix.h"
#include "support/cube_pixels.h"
#include "support/font_fixture.h"

namespace {

// The counter field, text cells 58..62 of row 9.
std::vector<uint8_t> counter_field() {
  std::vector<uint8_t> px;
  for (int y = 112; y <= 125; y++)
    for (int x = 456; x <= 495; x++) px.push_back(pf_page()[y * 640 + x]);
  return px;
}

// What the field shows for a text written from column 58.
std::vector<uint8_t> field_showing(const char* text, int col = 58) {
  std::vector<uint8_t> saved(pf_page(), pf_page() + 640 * 350);
  ASSFENSTER(58, 9, 62, 9, 0);
  DISPLAY(static_cast<int16_t>(col), 9, text, 4);
  std::vector<uint8_t> px = counter_field();
  std::memcpy(pf_page(), saved.data(), saved.size());
  return px;
}

class Journal : public testing::Test {
 protected:
  void SetUp() override {
    script_reset();
    load_test_font();
    layout(5, 5, 5);
    COUNT = 0;
    PTR_L = 0;
    std::memset(LISTE, 0, sizeof LISTE);
  }
};

TEST_F(Journal, OneRotationIsCountedShownAndJournalled) {
  DIR_FORW(2, 1, 3);
  EXPECT_EQ(COUNT, 1);
  EXPECT_EQ(PTR_L, 1);
  EXPECT_EQ(LISTE[1], 43);
  EXPECT_EQ(counter_field(), field_showing("    1"));
  EXPECT_EQ(counter_field(), field_showing("1", 62));
  DIR_FORW(0, 0, 0);
  DIR_FORW(1, 1, 4);
  EXPECT_EQ(LISTE[2], 0);
  EXPECT_EQ(LISTE[3], 28);
}

TEST_F(Journal, UndoTakesBackNewestFirstUntilTheJournalIsEmpty) {
  uint8_t start[150];
  std::memcpy(start, G_CU, 150);
  DIR_FORW(1, 1, 2);  // the first rotation, which 50 Undos cannot reach
  uint8_t after_first[150];
  std::memcpy(after_first, G_CU, 150);
  for (int i = 0; i < 50; i++) DIR_FORW(static_cast<int16_t>(i % 3), static_cast<int16_t>(i % 2), static_cast<int16_t>(i % 5));
  EXPECT_EQ(COUNT, 51);
  EXPECT_EQ(PTR_L, 50);
  long beeps = script_beeps();
  for (int i = 0; i < 50; i++) DIR_BACK();
  EXPECT_EQ(COUNT, 1);
  EXPECT_EQ(script_beeps(), beeps);
  EXPECT_EQ(0, std::memcmp(after_first, G_CU, 150));
  DIR_BACK();
  EXPECT_EQ(script_beeps(), beeps + 1);
  EXPECT_EQ(COUNT, 1);
  EXPECT_EQ(0, std::memcmp(after_first, G_CU, 150));
  EXPECT_EQ(counter_field(), field_showing("    1"));
}

TEST_F(Journal, AFullJournalDropsItsOldestEntry) {
  for (int i = 0; i < 50; i++) DIR_FORW(0, 0, static_cast<int16_t>(i % 5));
  std::vector<uint8_t> fifty(LISTE + 1, LISTE + 51);
  EXPECT_EQ(PTR_L, 50);
  DIR_FORW(2, 1, 4);
  EXPECT_EQ(PTR_L, 50);
  EXPECT_EQ(LISTE[50], 2 * 16 + 8 + 4);
  EXPECT_EQ(std::vector<uint8_t>(LISTE, LISTE + 50), fifty);  // moved down by one
}

TEST_F(Journal, InitClearsCounterAndJournalAndShowsZero) {
  DIR_FORW(1, 0, 0);
  DIR_INIT();
  EXPECT_EQ(COUNT, 0);
  EXPECT_EQ(PTR_L, 0);
  EXPECT_EQ(counter_field(), field_showing("0", 62));
  long beeps = script_beeps();
  DIR_BACK();
  EXPECT_EQ(script_beeps(), beeps + 1);
}

TEST_F(Journal, FiveDigitsFillTheField) {
  COUNT = 12344;
  DIR_FORW(0, 1, 0);
  EXPECT_EQ(counter_field(), field_showing("12345"));
  COUNT = 65535;
  DIR_FORW(0, 1, 0);
  EXPECT_EQ(COUNT, 0);  // past 65535 the counter wraps
}

// A journal loaded from a file may hold anything: an entry that is no
// rotation of this cuboid is refused like an empty journal, and no count
// reaches past LISTE[50].
TEST_F(Journal, EntriesThatAreNoRotationAreRefused) {
  layout(2, 1, 1);
  const uint8_t bad[] = {0x30, 0xF0, 0x01 /* depth 1: slice 1 */, 0x12 /* length 2: slice 2 */,
                         0x21 /* height 1: slice 1 */, 0x07};
  for (uint8_t e : bad) {
    SCOPED_TRACE(testing::Message() << "entry " << int(e));
    PTR_L = 1;
    LISTE[1] = e;
    COUNT = 5;
    uint8_t before[150];
    std::memcpy(before, G_CU, 150);
    long beeps = script_beeps();
    DIR_BACK();
    EXPECT_EQ(script_beeps(), beeps + 1);
    EXPECT_EQ(COUNT, 5);
    EXPECT_EQ(PTR_L, 1);
    EXPECT_EQ(0, std::memcmp(before, G_CU, 150));
  }
  PTR_L = 200;
  std::memset(LISTE, 0, sizeof LISTE);  // entry 0: axis 0, slice 0, valid
  DIR_BACK();
  EXPECT_EQ(PTR_L, 49);
  PTR_L = 255;
  DIR_FORW(1, 1, 1);
  EXPECT_EQ(PTR_L, 50);
  EXPECT_EQ(LISTE[50], 16 + 8 + 1);
}

}  // namespace
