// A fresh directory for the files a test or fuzz run writes, under $TMPDIR
// (or /tmp where it is unset), removed with everything in it when the
// object goes.
#pragma once
#include <string>

struct ScratchDir {
  explicit ScratchDir(const std::string& tag);  // $TMPDIR/torix-<tag>-XXXXXX
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  // Makes it the working directory; the previous one comes back when the
  // object goes.
  void enter();

  std::string path;
  std::string file(const std::string& name) const;  // path + "/" + name

 private:
  std::string left_;  // the working directory before enter(), or ""
};
