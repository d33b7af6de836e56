// torix-headless fed its script while it runs, so that a test can act
// between two commands: change or remove the cube file, limit the size of
// the files the program may write.
#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

#include "support/headless.h"

class LiveRun {
 public:
  // Starts torix-headless in dir, behind prefix if any (e.g. setpriv to run
  // it as another user), with args, with every signal as a player's shell
  // leaves it. Standard output and standard error are collected.
  explicit LiveRun(const PlayDir& dir, const std::vector<std::string>& prefix = {},
                   const std::vector<std::string>& args = {});
  ~LiveRun();  // a program still running is killed
  LiveRun(const LiveRun&) = delete;
  LiveRun& operator=(const LiveRun&) = delete;

  // Sends script lines (each ended by a line end).
  void send(const std::string& lines);

  // Sends `state NAME` and waits until the dump is whole in the play
  // directory. The program then waits in its next mouse read for the next
  // line, so the files may be changed safely. False if the program ended
  // first or timeout_ms passed.
  bool mark(const std::string& name, int timeout_ms = 60000);

  // The largest file size the program may write (RLIMIT_FSIZE), from now
  // on; -1 lifts the limit. Returns false if the limit could not be set.
  bool limit_file_size(long bytes);

  // Sends rest, ends the script and waits for the program's end; after
  // timeout_ms it is killed (exit code 128 + 9).
  HeadlessRun finish(const std::string& rest = "", int timeout_ms = 60000);

 private:
  bool reap(bool block);
  const PlayDir& dir_;
  pid_t pid_ = -1;
  int in_ = -1;
  int status_ = 0;
  bool ended_ = false;
  struct Readers;
  Readers* readers_ = nullptr;
};
