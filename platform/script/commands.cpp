// The script: command lines taken one by one at the mouse reads. A state
// command (press, move, release, both, middle, buttons) is returned to at
// least one read before the next command is taken; every other command runs
// at the next read, before it returns.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <strings.h>
#include <vector>

#include "platform/machine/key_buffer.h"
#include "platform/platform.h"
#include "platform/posix/posix.h"
#include "platform/script/internal.h"
#include "platform/script/script.h"

namespace {

std::deque<std::string> queue;  // pushed lines, when not reading stdin
bool from_stdin = false;
long line_no = 0;               // of the last line taken
std::string line_text;          // that line
bool fresh = false;             // a new state not yet returned to a read
long wait_left = 0;             // reads still to return the current state
bool (*state_writer)(const char*) = nullptr;
bool replay = false;            // outputs only in the current folder


// A line longer than this is no command.
enum { MAX_LINE = 4096 };

// Input as an error message shows it: its first `len` bytes, control
// characters as '?', so that no input reaches the terminal raw.
std::string echoed(const std::string& line, size_t len) {
  std::string e = line.substr(0, len);
  for (char& c : e)
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) c = '?';
  return e;
}

[[noreturn]] void script_error(const std::string& what) {
  std::fflush(stdout);
  // The line is shown cut to 80 bytes; the message, which may quote a
  // word of it, to 160.
  std::fprintf(stderr, "torix-headless: line %ld \"%s\": %s\n", line_no,
               echoed(line_text, 80).c_str(), echoed(what, 160).c_str());
  std::exit(2);
}

[[noreturn]] void script_ended() {
  std::fflush(stdout);
  std::fputs("torix-headless: script ended\n", stderr);
  std::exit(3);
}

bool next_line(std::string& line) {
  if (!from_stdin) {
    if (queue.empty()) return false;
    line = queue.front();
    queue.pop_front();
    ++line_no;
    return true;
  }
  line.clear();
  int c;
  bool any = false;
  // Reading stops one byte past the longest line: what follows is not kept.
  while (line.size() <= MAX_LINE && (c = std::getc(stdin)) != EOF) {
    any = true;
    if (c == '\n') break;
    line.push_back(static_cast<char>(c));
  }
  if (!any) return false;
  ++line_no;
  return true;
}

// A NUL byte or a line over MAX_LINE bytes makes the line malformed.
void check_line(const std::string& line) {
  if (line.size() > MAX_LINE) script_error("line longer than 4096 bytes");
  if (line.find('\0') != std::string::npos) script_error("NUL byte in the line");
}

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::strchr(" \t\r\f\v", line[i])) ++i;
    size_t j = i;
    while (j < line.size() && !std::strchr(" \t\r\f\v", line[j])) ++j;
    if (j > i) words.push_back(line.substr(i, j - i));
    i = j;
  }
  return words;
}

long number(const std::string& word, long lo, long hi, const char* what) {
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(word.c_str(), &end, 10);
  if (word.empty() || *end != 0 || errno == ERANGE || v < lo || v > hi)
    script_error(std::string("bad ") + what + " '" + word + "' (" + std::to_string(lo) + ".." +
                 std::to_string(hi) + ")");
  return v;
}

void arity(const std::vector<std::string>& w, size_t lo, size_t hi, const char* usage) {
  if (w.size() < lo || w.size() > hi) script_error(std::string("usage: ") + usage);
}



void set_state(const std::vector<std::string>& w, int16_t buttons, bool at) {
  long x = at ? number(w[1], -32768, 32767, "x") : 0;
  long y = at ? number(w[2], -32768, 32767, "y") : 0;
  scr::mouse_state(buttons, at, x, y);
  fresh = true;
}

void output(const std::vector<std::string>& w, bool (*write)(const char*)) {
  arity(w, 2, 2, (w[0] + " FILE").c_str());
  if (!write) script_error("state: no state dump in this program");
  if (const char* why = replay ? scr::replay_refuses(w[0], w[1]) : nullptr)
    script_error(w[0] + " '" + w[1] + "': " + why);
  if (!(replay ? scr::write_fresh(w[1].c_str(), write) : write(w[1].c_str())))
    script_error("cannot write '" + w[1] + "': " + std::strerror(errno));
}

void run(const std::vector<std::string>& w) {
  const std::string& c = w[0];
  if (c == "press") {
    arity(w, 3, 4, "press X Y [left|right]");
    int16_t b = 1;
    if (w.size() == 4) {
      if (w[3] == "right") b = 2;
      else if (w[3] != "left") script_error("press: unknown button '" + w[3] + "' (left, right)");
    }
    set_state(w, b, true);
  } else if (c == "move") {
    arity(w, 3, 3, "move X Y");
    set_state(w, scr::mouse_buttons(), true);
  } else if (c == "release") {
    arity(w, 1, 1, "release");
    set_state(w, 0, false);
  } else if (c == "both") {
    arity(w, 3, 3, "both X Y");
    set_state(w, 3, true);
  } else if (c == "middle") {
    arity(w, 3, 3, "middle X Y");
    set_state(w, 4, true);
  } else if (c == "buttons") {
    arity(w, 4, 4, "buttons N X Y");
    set_state({w[0], w[2], w[3]}, static_cast<int16_t>(number(w[1], 0, 7, "buttons")), true);
  } else if (c == "wait") {
    arity(w, 2, 2, "wait N");
    wait_left = number(w[1], 0, 1000000000L, "count");
  } else if (c == "key") {
    arity(w, 2, 2, "key N");
    key_buffer::push(static_cast<uint16_t>(number(w[1], 0, 65535, "key code")));
  } else if (c == "time") {
    arity(w, 2, 2, "time T");
    scr::clock_fix(true, number(w[1], INT32_MIN, INT32_MAX, "time"));
  } else if (c == "fail") {
    arity(w, 3, 4, "fail OP ERR [N]");
    const int op = scr::file_op(w[1]);
    if (op < 0) script_error("unknown file operation '" + w[1] + "' (open, read, write, seek, close)");
    std::string known;
    const int err = scr::errno_named(w[2], &known);
    if (!err) script_error("unknown error '" + w[2] + "' (" + known + ")");
    scr::fail_cube_file(op, err, w.size() == 4 ? number(w[3], 0, 1000000000L, "count") : 1);
  } else if (c == "close") {
    arity(w, 1, 1, "close");
    if (scr::close_handler) scr::close_handler();
  } else if (c == "shot") {
    output(w, replay ? script_write_picture : script_write_png);
  } else if (c == "screen") {
    output(w, script_write_screen);
  } else if (c == "state") {
    output(w, state_writer);
  } else {
    script_error("unknown command '" + c + "'");
  }
}

}  // namespace

bool scr::next_words(std::vector<std::string>& words) {
  if (!next_line(line_text)) return false;
  check_line(line_text);
  words = split(line_text);
  return true;
}

void scr::run_words(const std::vector<std::string>& words) { run(words); }

void scr::script_advance() {
  for (;;) {
    if (fresh) {
      fresh = false;
      return;
    }
    if (wait_left > 0) {
      --wait_left;
      return;
    }
    std::vector<std::string> words;
    if (!next_words(words)) script_ended();
    if (words.empty() || words[0][0] == '#') continue;
    run(words);
  }
}

void script_reset() {
  queue.clear();
  from_stdin = false;
  line_no = 0;
  fresh = false;
  wait_left = 0;
  replay = false;
  scr::forget_faults();
  pf_posix_exit_hook = nullptr;
  scr::mouse_reset();
  key_buffer::clear();
  scr::sound_reset();
  scr::clock_fix(false, 0);
  scr::display_reset();
}

void script_push(const char* line) { queue.emplace_back(line); }
void script_use_stdin() { from_stdin = true; }
void script_set_display(bool present) { scr::display_set_present(present); }
void script_set_state_writer(bool (*fn)(const char*)) { state_writer = fn; }
void script_set_replay(bool on) {
  replay = on;
  pf_posix_exit_hook = on ? scr::after_the_end : nullptr;
}
