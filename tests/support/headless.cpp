// Running torix-headless in a temporary play directory and reading back what
// it wrote.
#include "support/headless.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

Bytes slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

[[noreturn]] void sys_fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

}  // namespace

PlayDir::PlayDir() : ScratchDir("play") {
  for (const char* name : {"torix.fnt", "torix.pcy", "torix.sav"})
    fs::copy_file(fs::path(TORIX_DATA_DIR) / name, fs::path(path) / name);
}

Bytes PlayDir::read(const std::string& name) const { return slurp(file(name)); }

void PlayDir::write(const std::string& name, const Bytes& bytes) const {
  std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file(name));
}

void PlayDir::remove(const std::string& name) const { fs::remove(file(name)); }

HeadlessRun run_headless(const PlayDir& dir, const std::string& script,
                         const std::vector<std::string>& args) {
  // The program may end before it has read the whole script.
  std::signal(SIGPIPE, SIG_IGN);
  int in[2], out[2], err[2];
  if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC) || pipe2(err, O_CLOEXEC)) sys_fail("pipe");

  std::vector<std::string> argv_s = {TORIX_HEADLESS};
  argv_s.insert(argv_s.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argv_s) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = fork();
  if (pid < 0) sys_fail("fork");
  if (pid == 0) {
    if (chdir(dir.path.c_str()) != 0) _exit(126);
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    std::signal(SIGPIPE, SIG_DFL);  // as a player's shell leaves it
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);

  HeadlessRun run;
  size_t sent = 0;
  int fds[3] = {in[1], out[0], err[0]};
  std::string* sinks[3] = {nullptr, &run.out, &run.err};
  if (script.empty()) {
    close(fds[0]);
    fds[0] = -1;
  }
  // A run that hangs is cut off so that the test fails instead of stalling.
  const int limit_ms = 120000;
  int waited_ms = 0;
  bool killed = false;
  while (fds[1] >= 0 || fds[2] >= 0) {
    pollfd p[3];
    int n = 0;
    for (int i = 0; i < 3; ++i)
      if (fds[i] >= 0) p[n++] = {fds[i], static_cast<short>(i == 0 ? POLLOUT : POLLIN), 0};
    int r = poll(p, n, 1000);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) sys_fail("poll");
    if (r == 0) {
      waited_ms += 1000;
      if (waited_ms >= limit_ms && !killed) {
        kill(pid, SIGKILL);
        killed = true;
      }
      continue;
    }
    for (int k = 0; k < n; ++k) {
      if (!p[k].revents) continue;
      int i = 0;
      while (fds[i] != p[k].fd) ++i;
      if (i == 0) {
        ssize_t w = ::write(fds[0], script.data() + sent, script.size() - sent);
        if (w > 0) sent += static_cast<size_t>(w);
        if (w < 0 || sent == script.size()) {
          close(fds[0]);
          fds[0] = -1;
        }
      } else {
        char buf[4096];
        ssize_t got = ::read(fds[i], buf, sizeof buf);
        if (got > 0) {
          sinks[i]->append(buf, static_cast<size_t>(got));
        } else if (got == 0 || errno != EINTR) {
          close(fds[i]);
          fds[i] = -1;
        }
      }
    }
  }
  if (fds[0] >= 0) close(fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

// ---- The state dump: one object of numbers, lists of numbers and objects
// of numbers, as torix-headless writes it. ----------------------------------

namespace {

struct Parser {
  std::string s;
  size_t i = 0;

  [[noreturn]] void bad(const char* what) {
    throw std::runtime_error(std::string("state: ") + what + " at offset " + std::to_string(i));
  }
  void space() {
    while (i < s.size() && std::strchr(" \t\r\n", s[i])) ++i;
  }
  bool take(char c) {
    space();
    if (i < s.size() && s[i] == c) {
      ++i;
      return true;
    }
    return false;
  }
  void expect(char c) {
    if (!take(c)) bad((std::string("expected '") + c + "'").c_str());
  }
  std::string name() {
    expect('"');
    size_t end = s.find('"', i);
    if (end == std::string::npos) bad("unterminated name");
    std::string n = s.substr(i, end - i);
    i = end + 1;
    return n;
  }
  long number() {
    space();
    const char* start = s.c_str() + i;
    char* end = nullptr;
    long v = std::strtol(start, &end, 10);
    if (end == start) bad("expected a number");
    i += static_cast<size_t>(end - start);
    return v;
  }
  // Reads one value into state under key; objects give key.field entries.
  void value(State& st, const std::string& key) {
    space();
    if (take('[')) {
      std::vector<long>& v = st[key];
      if (take(']')) return;
      do v.push_back(number());
      while (take(','));
      expect(']');
    } else if (take('{')) {
      if (take('}')) return;
      do {
        std::string field = name();
        expect(':');
        value(st, key + "." + field);
      } while (take(','));
      expect('}');
    } else {
      st[key].push_back(number());
    }
  }
};

}  // namespace

State read_state(const std::string& path) {
  Bytes b = slurp(path);
  Parser p;
  p.s.assign(b.begin(), b.end());
  State st;
  p.expect('{');
  if (!p.take('}')) {
    do {
      std::string key = p.name();
      p.expect(':');
      p.value(st, key);
    } while (p.take(','));
    p.expect('}');
  }
  p.space();
  if (p.i != p.s.size()) p.bad("trailing text");
  return st;
}

Bytes read_screen(const std::string& path) {
  Bytes b = slurp(path);
  if (b.size() != size_t{PF_WIDTH} * PF_HEIGHT)
    throw std::runtime_error(path + ": " + std::to_string(b.size()) + " bytes, not a page");
  return b;
}

std::string click(int x, int y) {
  return "press " + std::to_string(x) + " " + std::to_string(y) + "\nrelease\n";
}

std::string welcome_ok() { return click(324, 188); }

std::string click_cell(int col, int row) { return click(8 * (col - 1) + 4, 14 * (row - 1) + 7); }
