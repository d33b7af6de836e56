#include "support/font_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "ega640/ega640.h"

void load_test_font() {
  static uint8_t* font = nullptr;
  if (!font) {
    font = static_cast<uint8_t*>(std::calloc(FONT_SIZE + 1, 1));
    std::FILE* f = std::fopen(TORIX_DATA_DIR "/torix.fnt", "rb");
    ASSERT_NE(f, nullptr) << "no built font in " TORIX_DATA_DIR;
    ASSERT_EQ(std::fread(font, 1, FONT_SIZE, f), static_cast<size_t>(FONT_SIZE));
    std::fclose(f);
  }
  FONT_PTR = font;
}
