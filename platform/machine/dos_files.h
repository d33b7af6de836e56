// The DOS files of every host (dos_files.cpp defines pf_open ... pf_close
// and pf_set_disk_error_handler over the file host, file_host.h): DOS-like
// handles, the bytes each write replaced, all-or-nothing writes, the locks,
// and the record of what failed last, for the hint after a fatal stop.
#pragma once
#include <cstdint>
#include <string>

// File operations that a test can make fail as a device would.
enum { PF_OP_OPEN, PF_OP_READ, PF_OP_WRITE, PF_OP_SEEK, PF_OP_CLOSE, PF_OP_COUNT };

namespace dos_files {

// When set, asked before each operation on a file (a flush is a write); a
// nonzero host error code makes the operation fail with it instead of being
// carried out. For a write of n bytes (n is 0 for the other operations) it
// may set *reach, 0 when asked, to how many of them reach the file before
// it fails, as a full disk takes part of a write.
extern int (*fault)(int op, const char* name, uint16_t n, uint16_t* reach);

// When set, handed what each pf_read that did not fail read: the file's
// name, its bytes, how many were read and how many were asked for.
extern void (*read_hook)(const char* name, const void* buf, int got, int asked);

// Another game's lock is held for one short file operation; one held for
// longer than this belongs to something else, and the open gives up.
enum { LOCK_WAIT_MS = 10000 };

// The file operation that failed last, since the last successful open or
// forget_failure(): the file's name as the game gave it (empty when none
// failed), whether it was open or being opened for writing, whether another
// program kept its lock, the host's error code (0 where the reason is none
// of the system's: no regular file, a lock kept) and why, in words.
struct Failure {
  std::string name;
  bool writing = false;
  bool locked = false;
  int err = 0;
  std::string why;
};
const Failure& last_failure();
// The game has gone on after a failure (it read the mouse): the failure can
// no longer be the cause of a fatal stop.
void forget_failure();

// The last failure in words: "cannot read NAME in FOLDER: WHY" or "cannot
// write ...", FOLDER the current folder, where the name was looked up.
// Empty when no operation failed.
std::string failure_text();

// What to do after a fatal stop, in one line, from the last failure: ""
// when none. missing: how to start the game where its files are, said
// after the names of the files when one could not be had.
std::string failure_hint(const std::string& missing);

// A read hook: one warning line on standard error for a font file too short
// or a picture file too short or whose runs do not cover the screen.
void check_data(const char* name, const void* buf, int got, int asked);

}  // namespace dos_files
