/*
 * Keeps one flag for the host's setting; muted looks up the environment at each call, an empty
 * value counting as unset.
 */
#include "platform/machine/mute.h"

#include <cstdlib>
#include <cstring>

namespace view {
namespace {

bool setting = false;

}  // namespace

void note_mute_setting(bool on) { setting = on; }

bool mute_setting() { return setting; }

bool muted() {
  const char* asked = std::getenv("TORIX_MUTE");
  if (asked && asked[0] != '\0') return std::strcmp(asked, "0") != 0;
  return setting;
}

}  // namespace view
