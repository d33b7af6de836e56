// Internal to the platform layer: what the POSIX services offer the backends.
#pragma once
#include <cstdint>

// File operations that a test can make fail as a device would.
enum { PF_OP_OPEN, PF_OP_READ, PF_OP_WRITE, PF_OP_SEEK, PF_OP_CLOSE, PF_OP_COUNT };

// When set, asked before each operation on a file; a nonzero errno makes the
// operation fail with it instead of being carried out (a short write for
// ENOSPC on write, where some bytes may reach the file first).
extern int (*pf_posix_fault)(int op, const char* name);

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
