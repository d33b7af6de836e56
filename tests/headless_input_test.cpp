// What torix-headless does with input that is no command and with an
// output that nobody reads.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "support/game_script.h"
#include "support/headless.h"

namespace {

// A NUL byte or a line over 4,096 bytes is a malformed command: exit code
// 2, and the message echoes the line cut to 80 characters. 4,096 bytes are
// still a line.
TEST(HeadlessInput, NulByteOrOverlongLineIsMalformed) {
  const std::string x4096(4096, 'x');
  const struct {
    const char* name;
    std::string line;
    int exit_code;
    const char* message;  // in standard error
  } cases[] = {
      {"NUL byte", std::string("wait\0 1", 7), 2, "NUL byte in the line"},
      {"NUL byte in a comment", std::string("# \0", 3), 2, "NUL byte in the line"},
      {"4,097 bytes", "#" + x4096, 2, "line longer than 4096 bytes"},
      {"a million bytes", std::string(1000000, 'y'), 2, "line longer than 4096 bytes"},
      {"4,096 bytes of comment", "#" + x4096.substr(1), 3, "script ended"},
      {"4,096 bytes of a command", "wait 1" + std::string(4090, ' '), 3, "script ended"},
      {"unknown command of 4,096 bytes", x4096, 2, "unknown command"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayDir d;
    HeadlessRun r = run_headless(d, welcome_ok() + c.line + "\nwait 1\n");
    EXPECT_EQ(r.exit_code, c.exit_code) << r.err.substr(0, 300);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err.substr(0, 300);
    EXPECT_LE(r.err.size(), 300u) << "the message is not cut";
    if (c.exit_code == 2) {
      const std::string head = "torix-headless: line 3 \"";
      size_t end = r.err.find("\": ", head.size());
      if (r.err.compare(0, head.size(), head) != 0 || end == std::string::npos) {
        ADD_FAILURE() << "no line in the message: " << r.err.substr(0, 300);
        continue;
      }
      std::string echo = r.err.substr(head.size(), end - head.size());
      std::string want = c.line.substr(0, 80);
      for (char& ch : want)
        if (ch == '\0') ch = '?';
      EXPECT_EQ(echo, want);
    }
  }
}

// The game plays to its end with standard output closed at the far side:
// the farewell line cannot be written, and the exit code stays 0.
TEST(HeadlessInput, ClosedStandardOutputKeepsTheExitCode) {
  PlayDir d;
  const std::string script = START + BYE;
  int in[2], out[2];
  ASSERT_EQ(pipe(in), 0);
  ASSERT_EQ(pipe(out), 0);
  close(out[0]);  // nobody reads the game's standard output
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (chdir(d.path.c_str()) != 0) _exit(126);
    dup2(in[0], 0);
    dup2(out[1], 1);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    close(in[1]);
    std::signal(SIGPIPE, SIG_DFL);  // as a player's shell leaves it
    execl(TORIX_HEADLESS, TORIX_HEADLESS, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  std::signal(SIGPIPE, SIG_IGN);
  ASSERT_EQ(write(in[1], script.data(), script.size()), static_cast<ssize_t>(script.size()));
  close(in[1]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
