// Internal to the platform layer: what the POSIX services offer the backends.
#pragma once
#include <cstdint>

#include "platform/machine/file_host.h"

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


namespace posix_files {

// The file host's open over a descriptor (file_host::open's contract), and
// its close: shared by the desktop's file_open.cpp and the browser's files.
int open_existing(const char* name, bool writer, file_host::Handle* h, bool* readable, file_host::FileId* id);
int close_fd(file_host::Handle h);

}  // namespace posix_files
