// torix-headless: the game with the script backend. Runs MAIN in the current
// directory with the mouse, keyboard and clock driven by the script on
// standard input.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/script/script.h"
#include "platform/script/state_json.h"
#include "shell/torix.h"

namespace {
[[noreturn]] void usage(const char* why) {
  std::fprintf(stderr,
               "torix-headless: %s\n"
               "usage: torix-headless [--no-mouse] [--no-display] [--time T] < script\n",
               why);
  std::exit(2);
}
}  // namespace

int main(int argc, char** argv) {
  script_reset();
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-mouse") == 0) {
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
