#include "support/scratch_dir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <stdlib.h>

namespace fs = std::filesystem;

ScratchDir::ScratchDir(const std::string& tag) {
  const char* tmp = std::getenv("TMPDIR");
  std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/torix-" + tag + "-XXXXXX";
  if (!mkdtemp(templ.data()))
    throw std::runtime_error("mkdtemp " + templ + ": " + std::strerror(errno));
  path = templ;
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  if (!left_.empty()) fs::current_path(left_, ec);
  fs::remove_all(path, ec);
}

void ScratchDir::enter() {
  if (left_.empty()) left_ = fs::current_path().string();
  fs::current_path(path);
}

std::string ScratchDir::file(const std::string& name) const { return path + "/" + name; }
