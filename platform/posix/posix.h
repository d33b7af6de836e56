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

// When set, called before each file operation with waiting false, and with
// waiting true every few milliseconds while an open waits for another
// holder's lock: a window shows what was drawn before the game blocks, and
// stays drawn while it waits.
extern void (*pf_posix_block_hook)(bool waiting);

// Maps the errno of a failed operation to the DOS critical-error code, or -1
// when it is no device error (a missing or forbidden file).
int pf_posix_dos_code(int op, int err);

// When set, handed every text that pf_print writes, after it is written.
extern void (*pf_posix_print_hook)(const char* s);

// When set, called by pf_exit once standard output is flushed, just before
// the process ends with the game's exit code.
extern void (*pf_posix_exit_hook)();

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

// Every one of standard input, output and error that is closed is opened
// on /dev/null, so that no file the game opens later takes its number and
// gets what is written there (the farewell into the display's connection,
// a warning into a recording). Called first of all in every program that
// runs the game.
void pf_posix_open_standard_descriptors();

// When set, handed what each pf_read that did not fail read: the file's
// name, its bytes, how many were read and how many were asked for.
extern void (*pf_posix_read_hook)(const char* name, const void* buf, int got, int asked);

// The file operation that failed last, since the last successful open or
// pf_posix_forget_failure(): the file's name as the game gave it (empty
// when none failed), whether it was open or being opened for writing, its
// errno (EWOULDBLOCK: another program kept its lock; 0: it is no regular
// file) and why, in words.
struct PosixFailure {
  std::string name;
  bool writing = false;
  int err = 0;
  std::string why;
};
const PosixFailure& pf_posix_last_failure();
// For a backend where a failure can no longer be the cause of a fatal
// stop: the game has gone on after it (it read the mouse).
void pf_posix_forget_failure();

// The last failure in words, for the hint after a fatal stop: "cannot read
// NAME in FOLDER: WHY" or "cannot write ...", FOLDER the working directory
// the name was looked up in. Empty when no operation failed.
std::string pf_posix_failure_text();

// A read hook: one warning line on standard error for a font file too short
// or a picture file too short or whose runs do not cover the screen.
void pf_posix_check_data(const char* name, const void* buf, int got, int asked);
