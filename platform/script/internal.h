// State shared by the parts of the script backend.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace scr {

extern void (*close_handler)();

// A state command: the buttons become `buttons` (bit 0 left, 1 right,
// 2 middle), at (x, y) when `at`, else where the pointer is. Queued in the
// shared mouse driver, which keeps the pointer inside its limits.
void mouse_state(int16_t buttons, bool at, long x, long y);
// The buttons as the last state command left them.
int16_t mouse_buttons();
// A fresh driver, no reads, no close handler.
void mouse_reset();

// Runs the script up to the next state to be returned by a mouse read.
void script_advance();
// The script's next line as words (none for a blank line); false at its end.
bool next_words(std::vector<std::string>& words);
// Runs one line's words as a command.
void run_words(const std::vector<std::string>& words);

// Why a replay may not write the file name by command (shot, screen or
// state), or nullptr when it may.
const char* replay_refuses(const std::string& command, const std::string& name);
// A replay's lines after the game's end (the exit hook of a replay).
void after_the_end();

void sound_reset();
void display_reset();
void display_set_present(bool present);
// After the game's end: the visible page becomes the last one it showed
// before it set the text mode, which clears the page.
void show_last_screen();
// With TORIX_CHECK_PAGE_REPORTS in the environment: complains on standard
// error about every tile of the page that changed since the previous call
// without a pf_page_changed report (called at each mouse read, where the
// other backends show the page).
void check_page_reports();

// Writes the file `name` of the current folder by `write` on a fresh file,
// renamed over the name once whole; false (errno set) when that fails, the
// name then as it was.
bool write_fresh(const char* name, bool (*write)(const char*));

// The script's faults of the cube file (faults.cpp): the PF_OP_* of a
// word (open, read, write, seek, close), or -1; the errno a word names, or
// 0 with the names known in *known; the next `count` calls of op failing
// with err; none any more.
int file_op(const std::string& word);
int errno_named(const std::string& word, std::string* known);
void fail_cube_file(int op, int err, long count);
void forget_faults();

// The clock: fixed at seconds when fixed, else the real one.
void clock_fix(bool fixed, long seconds);

}  // namespace scr
