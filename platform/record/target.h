// The files a recording writes: only a regular file or a new one, and never
// a file the game reads, whatever name leads to it (the same device and
// inode). Opening waits for nothing: a named pipe or a device is refused
// before it is opened.
#pragma once
#include <string>
#include <vector>

namespace record {

struct Target {
  std::string path;
  int fd = -1;
  bool made = false;  // the file did not exist before open_target
};

// Opens t.path for writing without truncating it. keep: the files that must
// not be written over (those that do not exist are skipped). Returns false
// with why set (a short reason, no file name) and nothing left behind.
bool open_target(Target& t, const std::vector<std::string>& keep, std::string& why);

// Closes the file and removes it when open_target made it.
void drop_target(Target& t);

}  // namespace record
