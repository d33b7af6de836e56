// The file host: what the machine's DOS files (dos_files.cpp) ask of the
// system, defined once per host (posix/, win32/, web/). An error is the
// system's own code (errno, GetLastError), 0 for none; the host maps it to
// the DOS critical-error code and to words.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace file_host {

using Handle = intptr_t;

// What tells one file from another, as long as it exists.
struct FileId {
  uint64_t volume = 0, index = 0;
  bool operator==(const FileId&) const = default;
};

// Codes of the host's own, never a system's.
enum {
  NOT_A_FILE = -1,  // open: the name leads to a folder, a device or a pipe
  BUSY = -2         // lock (or an open that waits for one): another holder keeps it
};

// Opens the existing regular file name, never creating or truncating it:
// for reading, or for writing and, where the file may be read, for reading
// too (*readable). Nothing that is no regular file holds the open up.
int open(const char* name, bool writer, Handle* h, bool* readable, FileId* id);
// Reads n bytes at offset at; *got is less than n only at the end.
int read(Handle h, int64_t at, void* buf, size_t n, size_t* got);
// Writes n bytes at offset at; *done of them reached the file, also on error.
int write_at(Handle h, int64_t at, const void* buf, size_t n, size_t* done);
int size(Handle h, int64_t* n);
// The room for the file to grow to length bytes, taken now (the file may
// grow to it), so that a full disk refuses a write before any byte moves.
int reserve(Handle h, int64_t length);
int set_length(Handle h, int64_t length);
// The file's bytes on the medium.
int sync(Handle h);
// Takes the lock on the whole file without waiting, shared or exclusive:
// 0 (also where the file system has no locks), BUSY, or an error.
int lock(Handle h, bool exclusive);
// Closes h, its lock let go; keep: the handle wrote and its bytes stand.
int close(Handle h, bool keep);

// The code of a full disk, for a write that took fewer bytes and gave no
// error.
int disk_full();
// The DOS critical-error code of a device fault that err names, or -1 for
// any other error (a missing, forbidden or locked file, a bad argument).
int dos_code(int err);
// err in words, as the system says it.
std::string words(int err);

}  // namespace file_host
