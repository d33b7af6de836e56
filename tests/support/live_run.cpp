#include "support/live_run.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

[[noreturn]] void sys_fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Reads a pipe to its end into a string, on a thread of its own, so that a
// program that writes much never blocks on a full pipe.
struct Drain {
  std::string text;
  std::thread thread;
  void start(int fd) {
    thread = std::thread([this, fd] {
      char buf[4096];
      for (;;) {
        ssize_t got = ::read(fd, buf, sizeof buf);
        if (got > 0) text.append(buf, static_cast<size_t>(got));
        else if (got == 0 || errno != EINTR) break;
      }
      ::close(fd);
    });
  }
};

bool whole_dump(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return s.size() > 2 && s.compare(s.size() - 2, 2, "}\n") == 0;
}

}  // namespace

struct LiveRun::Readers {
  Drain out, err;
};

LiveRun::LiveRun(const PlayDir& dir, const std::vector<std::string>& prefix,
                 const std::vector<std::string>& args)
    : dir_(dir) {
  std::signal(SIGPIPE, SIG_IGN);  // the program may end before its script does
  int in[2], out[2], err[2];
  if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC) || pipe2(err, O_CLOEXEC)) sys_fail("pipe");
  std::vector<std::string> argv_s = prefix;
  argv_s.push_back(TORIX_HEADLESS);
  argv_s.insert(argv_s.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argv_s) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_ = fork();
  if (pid_ < 0) sys_fail("fork");
  if (pid_ == 0) {
    if (chdir(dir.path.c_str()) != 0) _exit(126);
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    std::signal(SIGPIPE, SIG_DFL);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  in_ = in[1];
  readers_ = new Readers;
  readers_->out.start(out[0]);
  readers_->err.start(err[0]);
}

LiveRun::~LiveRun() {
  if (!ended_) {
    kill(pid_, SIGKILL);
    reap(true);
  }
  if (in_ >= 0) ::close(in_);
  if (readers_) {
    if (readers_->out.thread.joinable()) readers_->out.thread.join();
    if (readers_->err.thread.joinable()) readers_->err.thread.join();
    delete readers_;
  }
}

bool LiveRun::reap(bool block) {
  if (ended_) return true;
  for (;;) {
    pid_t r = waitpid(pid_, &status_, block ? 0 : WNOHANG);
    if (r == pid_) {
      ended_ = true;
      return true;
    }
    if (r < 0 && errno == EINTR) continue;
    return false;
  }
}

void LiveRun::send(const std::string& lines) {
  size_t done = 0;
  while (in_ >= 0 && done < lines.size()) {
    ssize_t w = ::write(in_, lines.data() + done, lines.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) break;  // the program has ended
    done += static_cast<size_t>(w);
  }
}

bool LiveRun::mark(const std::string& name, int timeout_ms) {
  const std::string path = dir_.file(name);
  ::unlink(path.c_str());
  send("state " + name + "\n");
  for (int waited = 0; waited < timeout_ms; waited += 5) {
    if (whole_dump(path)) return true;
    if (reap(false)) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

bool LiveRun::limit_file_size(long bytes) {
  // Only the soft limit moves, so that it can be lifted again without
  // privileges.
  struct rlimit r;
  if (prlimit(pid_, RLIMIT_FSIZE, nullptr, &r) != 0) return false;
  r.rlim_cur = bytes < 0 ? r.rlim_max : static_cast<rlim_t>(bytes);
  return prlimit(pid_, RLIMIT_FSIZE, &r, nullptr) == 0;
}

HeadlessRun LiveRun::finish(const std::string& rest, int timeout_ms) {
  send(rest);
  if (in_ >= 0) ::close(in_);
  in_ = -1;
  for (int waited = 0; !reap(false); waited += 5) {
    if (waited >= timeout_ms) {
      kill(pid_, SIGKILL);
      reap(true);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  readers_->out.thread.join();
  readers_->err.thread.join();
  HeadlessRun run;
  run.exit_code = WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
  run.out = readers_->out.text;
  run.err = readers_->err.text;
  return run;
}
