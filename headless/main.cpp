// torix-headless: the game with the script backend. Runs MAIN in the current
// directory with the mouse, keyboard and clock driven by the script on
// standard input.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/posix/posix.h"
#include "platform/script/script.h"
#include "headless/state_json.h"
#include "shell/torix.h"

namespace {
const char usage_line[] = "usage: torix-headless [--replay] [--no-mouse] [--no-display] [--time T] < script\n";

[[noreturn]] void usage(const char* why) {
  std::fprintf(stderr, "torix-headless: %s\n%s", why, usage_line);
  std::exit(2);
}

[[noreturn]] void help() {
  std::fputs(usage_line, stdout);
  std::fputs(
      "Runs TORIX in the current folder (torix.sav, torix.fnt and torix.pcy) with the mouse,\n"
      "keyboard and clock driven by the script on standard input; docs/headless.md lists its commands.\n"
      "  --replay       for a recording from someone else: shot, screen and state write\n"
      "                 only plain file names here, shot as the player saw it (640 x 480)\n"
      "  --no-mouse     no pointing device\n"
      "  --no-display   no screen\n"
      "  --time T       the clock reads T seconds\n",
      stdout);
  std::exit(0);
}
}  // namespace

int main(int argc, char** argv) {
  pf_posix_open_standard_descriptors();
  pf_posix_ignore_file_size_signal();
  // A reader of standard output that has gone is no fault of the game's:
  // the writes fail and the exit code stays the game's own.
  pf_posix_ignore_pipe_signal();
  script_reset();
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      help();
    } else if (std::strcmp(argv[i], "--replay") == 0) {
      script_set_replay(true);
    } else if (std::strcmp(argv[i], "--no-mouse") == 0) {
      script_set_mouse(false);
    } else if (std::strcmp(argv[i], "--no-display") == 0) {
      script_set_display(false);
    } else if (std::strcmp(argv[i], "--time") == 0) {
      if (i + 1 == argc) usage("--time needs a number of seconds");
      char* end = nullptr;
      errno = 0;
      long t = std::strtol(argv[++i], &end, 10);
      if (*argv[i] == 0 || *end != 0 || errno == ERANGE || t < INT32_MIN || t > INT32_MAX)
        usage("--time needs a number of seconds");
      script_set_time(t);
    } else {
      std::fprintf(stderr, "torix-headless: unknown option '%s'\n", argv[i]);
      usage("the game takes no other arguments");
    }
  }
  script_set_state_writer(script_write_state);
  script_use_stdin();
  MAIN();
  return 0;
}
