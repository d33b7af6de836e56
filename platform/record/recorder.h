// The session as a torix-headless script, written by the backends that
// record one (TORIX_RECORD on the desktop, ?record in the browser): every
// mouse read as the driver reported it, in order, and every clock value the
// game read, so that torix-headless replays it screen by screen and byte by
// byte from a copy of the cube file as it was at the start (FILE.sav).
#pragma once
#include <cstdint>
#include <string>

namespace record {

// Starts writing to file, with torix.sav of the working directory copied to
// FILE.sav; title is the script's first line (a comment). When file cannot
// be written, says so on standard error, records nothing and returns false.
bool start(const char* file, const char* title);
bool on();
// A mouse read begins; the one before it is written.
void read_begins();
// What the read returned to the game.
void read(int16_t buttons, int16_t x, int16_t y);
// The game placed the pointer.
void placed();
// The game read the clock.
void clock(int32_t seconds);
// pf_mouse_read and the placing of pf_mouse_set_position over the machine's
// read step and mouse driver, recorded (read.cpp).
void mouse_read(int16_t* buttons, int16_t* x, int16_t* y);
void place(int16_t x, int16_t y);
// A close request is handed to the game.
void close_request();
// The lines that end() would still add to the file: with them, the file is
// the session up to now. Empty when nothing is recorded.
std::string pending();
// The file holds every line written so far.
void flush();
// Everything written and the file closed.
void end();

}  // namespace record
