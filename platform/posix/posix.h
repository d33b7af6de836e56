// Internal to the platform layer: what the POSIX services offer the backends.
#pragma once
#include <cstdint>
#include <string>

// File operations that a test can make fail as a device would.
enum { PF_OP_OPEN, PF_OP_READ, PF_OP_WRITE, PF_OP_SEEK, PF_OP_CLOSE, PF_OP_COUNT };

// When set, asked before each operation on a file; a nonzero errno makes the
// operation fail with it instead of being carried out. For a write of n
// bytes (n is 0 for the other operations and a flush) the hook may set
// *reach, 0 when asked, to how many of them reach the file before it fails,
// as a full disk takes part of a write.
extern int (*pf_posix_fault)(int op, const char* name, uint16_t n, uint16_t* reach);

// Maps the errno of a failed operation to the DOS critical-error code, or -1
// when it is no device error (a missing or forbidden file).
int pf_posix_dos_code(int op, int err);

// When set, handed every text that pf_print writes, after it is written.
extern void (*pf_posix_print_hook)(const char* s);

// Clears the terminal when standard output is one.
void pf_posix_clear_terminal();

// A write past the process's file-size limit fails with EFBIG, a write
// fault that Save shows in its box, instead of ending the game (SIGXFSZ).
// Called once at the start of every program that runs the game.
void pf_posix_ignore_file_size_signal();

// Standard output or error a pipe whose reader has gone: what is written
// there is lost, and the game goes on (EPIPE instead of SIGPIPE). Called
// once at the start of every program that runs the game.
void pf_posix_ignore_pipe_signal();

// When set, handed what each pf_read that did not fail read: the file's
// name, its bytes, how many were read and how many were asked for.
extern void (*pf_posix_read_hook)(const char* name, const void* buf, int got, int asked);

// One line on standard error after a fatal stop whose MESSAGE the game has
// printed, telling what to do: for a file that cannot be opened, why, where
// it was looked for and how to start the game; for the display check, that
// no display could be opened and why, in the words of display_reason().
// Nothing for other messages.
void pf_posix_fatal_hint(const char* message, std::string (*display_reason)());

// A read hook: one warning line on standard error for a font file too short
// or a picture file too short or whose runs do not cover the screen.
void pf_posix_check_data(const char* name, const void* buf, int got, int asked);
