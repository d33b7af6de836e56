// The script backend: mouse, keyboard, clock and file faults driven by a
// script of command lines instead of a person. torix-headless reads them from
// standard input; in-process tests push them with script_push.
#pragma once

// Fresh backend state: no queued commands, commands taken from script_push
// (not standard input), pointer at the screen's centre, no button held,
// show counter -1, full-screen limits, no beeps, no reads, no faults, the
// real clock, an empty keyboard buffer, mouse and display present, no close
// handler, both pages black.
void script_reset();

// Queues one command line (as torix-headless reads them from standard input).
// When the queue is empty at a read that needs a command, the backend acts as
// at the script's end: "torix-headless: script ended" on stderr, exit 3.
void script_push(const char* line);

int script_pointer();   // the driver's show counter (0 = visible)
long script_beeps();    // pf_sound calls so far
long script_reads();    // pf_mouse_read calls so far

// ---- The screen primitives' reports (pf_page_changed). --------------------
// Checking on (also TORIX_CHECK_PAGE_REPORTS in the environment, for which
// torix-headless complains on standard error at each mouse read): from now
// on the reports are kept.
void script_check_page_reports(bool on);
// The pixels changed since the previous look without a report, and the
// pixels reported; then starts afresh.
void script_page_reports(long* unreported, long* reported_pixels);

// ---- Options of torix-headless, also for in-process use. -----------------
void script_set_mouse(bool present);     // false: pf_mouse_reset returns 0
void script_set_display(bool present);   // false: pf_display_check returns 0
void script_set_time(long seconds);      // the clock reads this from now on
void script_use_stdin();                 // take commands from standard input
// A recording from someone else: `shot`, `screen` and `state` write only
// plain file names in the current folder, never over a file there that is
// not a regular one or has another name (a hard link), nor over the game's
// own files (a script error, exit 2, otherwise), each written fresh and
// renamed over the name; `shot` writes the picture as the player saw it
// (script_write_picture), only into a name ending in .png. Lines after the
// game's end still run their `shot`, `screen` and `state`, on the last
// screen it showed, up to the first line that needed the game.
void script_set_replay(bool on);

// Writes the `state FILE` dump; returns false when the file cannot be
// written. torix-headless installs it; without one, `state` is refused.
void script_set_state_writer(bool (*fn)(const char* path));

// The visible page as PNG (default EGA palette) or as the raw 224,000 bytes.
bool script_write_png(const char* path);
// The visible page as a player's window shows it: 640 x 480, RGB PNG.
bool script_write_picture(const char* path);
bool script_write_screen(const char* path);
