// Who decides that the beep stays silent: TORIX_MUTE where it is set, the
// host's setting (the window file's "mute 1", ?mute in the browser) where
// it is not.
#include "platform/machine/mute.h"

#include <gtest/gtest.h>

#include <stdlib.h>

namespace {

TEST(Mute, TheEnvironmentOverTheSetting) {
  const struct {
    const char* env;  // nullptr: TORIX_MUTE not set
    bool setting, muted;
  } cases[] = {
      {nullptr, false, false}, {nullptr, true, true}, {"", false, false}, {"", true, true},
      {"1", false, true},      {"0", true, false},    {"yes", false, true}, {"0", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.env ? c.env : "(unset)") + (c.setting ? ", mute 1" : ", no setting"));
    if (c.env) setenv("TORIX_MUTE", c.env, 1);
    else unsetenv("TORIX_MUTE");
    view::note_mute_setting(c.setting);
    EXPECT_EQ(view::mute_setting(), c.setting);
    EXPECT_EQ(view::muted(), c.muted);
  }
  unsetenv("TORIX_MUTE");
  view::note_mute_setting(false);
}

}  // namespace
