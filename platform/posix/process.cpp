// Break keys, standard output and the end of the process. The clock is each
// backend's own (the script backend's can be set).
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/platform.h"
#include "platform/posix/posix.h"

namespace {
struct sigaction saved_int, saved_quit;
bool silenced = false;
}  // namespace

// Ctrl-C and Ctrl-\ reach nothing while the graphics screen is up.
void pf_break_silence() {
  if (silenced) return;
  struct sigaction ign = {};
  ign.sa_handler = SIG_IGN;
  sigemptyset(&ign.sa_mask);
  sigaction(SIGINT, &ign, &saved_int);
  sigaction(SIGQUIT, &ign, &saved_quit);
  silenced = true;
}

void pf_break_restore() {
  if (!silenced) return;
  sigaction(SIGINT, &saved_int, nullptr);
  sigaction(SIGQUIT, &saved_quit, nullptr);
  silenced = false;
}

void pf_posix_open_standard_descriptors() {
  // In order: an open takes the lowest free number, the closed one itself.
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    int null = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (null >= 0 && null != fd) {
      dup2(null, fd);
      close(null);
    }
  }
}

void pf_posix_ignore_file_size_signal() { std::signal(SIGXFSZ, SIG_IGN); }

void pf_posix_ignore_pipe_signal() { std::signal(SIGPIPE, SIG_IGN); }

void (*pf_posix_print_hook)(const char* s) = nullptr;

void pf_print(const char* s) {
  std::fputs(s, stdout);
  std::fflush(stdout);
  if (pf_posix_print_hook) pf_posix_print_hook(s);
}

void pf_posix_clear_terminal() {
  if (isatty(STDOUT_FILENO)) pf_print("\033[H\033[2J");
}

void (*pf_posix_exit_hook)() = nullptr;

[[noreturn]] void pf_exit(int16_t code) {
  std::fflush(stdout);
  if (pf_posix_exit_hook) pf_posix_exit_hook();
  // Nothing typed during the game reaches the shell.
  if (isatty(STDIN_FILENO)) tcflush(STDIN_FILENO, TCIFLUSH);
  std::exit(code);
}
