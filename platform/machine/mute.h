// The beep silenced at the player's wish, on every host alike. The
// environment's TORIX_MUTE decides where it is set ("0": the beep sounds,
// anything else: silence); otherwise the host's settings do (the line
// "mute 1" of the window's settings file, ?mute in the browser's address).
// Without either the beep sounds.
#pragma once

namespace view {

// What the host's settings say, noted once they are read.
void note_mute_setting(bool on);
// That note, for a host that writes its settings back.
bool mute_setting();
// Whether the tone stays silent: machine::tone_starts asks.
bool muted();

}  // namespace view
