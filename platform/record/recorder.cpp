// A read is written when the next one begins (or at the end), because a
// clock value read after it must be set at that read already: `time T` runs
// at the read of the line that follows it. Reads that return what the one
// before returned become `wait N`. While the game sleeps in a read, the
// file holds everything up to the read before, but for that `wait`.
#include "platform/record/recorder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/platform.h"
#include "platform/record/target.h"

namespace {

std::FILE* out = nullptr;

struct Read {
  int16_t b = 0, x = 0, y = 0;
};

void flush_out();

bool have_latest = false;          // a read not written yet
Read latest;                       // what it returned
std::string latest_line;           // its state line, empty when a repeat
std::vector<std::string> prefix;   // lines to run at it (clock values)
Read last;                         // what the script's state is after it
bool known = false;                // the script's state equals `last`
long waits = 0;                    // repeated reads not written yet

void add(std::string& text, const std::string& line) {
  text += line;
  text += '\n';
}

void add_waits(std::string& text, long& w) {
  if (w > 0) add(text, "wait " + std::to_string(w));
  w = 0;
}

// The lines that write the latest read, w being the repeated reads not
// written before it; w is left as the ones still not written.
std::string latest_text(long& w) {
  std::string text;
  if (!have_latest) return text;
  if (!prefix.empty()) {
    add_waits(text, w);
    for (const std::string& l : prefix) add(text, l);
  }
  if (latest_line.empty()) {
    ++w;
  } else {
    add_waits(text, w);
    add(text, latest_line);
  }
  return text;
}

void put(const std::string& line) {
  std::fputs(line.c_str(), out);
  std::fputc('\n', out);
}

void put_text(const std::string& text) { std::fputs(text.c_str(), out); }

void put_waits() {
  std::string text;
  add_waits(text, waits);
  put_text(text);
}

// The script line that makes the state `now` after `last`, or "" when
// nothing changes.
std::string state_line(const Read& now) {
  bool same_place = known && now.x == last.x && now.y == last.y;
  if (known && now.b == last.b && same_place) return "";
  std::string at = std::to_string(now.x) + " " + std::to_string(now.y);
  if (now.b == 0 && same_place) return "release";
  if (known && now.b == last.b) return "move " + at;
  switch (now.b) {
    case 1: return "press " + at;
    case 2: return "press " + at + " right";
    case 3: return "both " + at;
    case 4: return "middle " + at;
    default: return "buttons " + std::to_string(now.b) + " " + at;
  }
}

void commit() {
  if (!out || !have_latest) return;
  put_text(latest_text(waits));
  have_latest = false;
  prefix.clear();
  flush_out();
}

// The game's files: a recording never writes over one of them.
const std::vector<std::string> GAME_FILES = {pf_data_file(PF_CUBE_FILE), pf_data_file(PF_FONT_FILE),
                                             pf_data_file(PF_PICTURE_FILE)};

std::string file_name;   // of the recording, for its messages
long written = 0;        // the file's length after the last whole line

// Copies the cube file into fd; false with errno set when it cannot.
bool copy_cube_file(int fd) {
  std::FILE* in = std::fopen(pf_data_file(PF_CUBE_FILE), "rb");
  if (!in) return false;
  bool ok = ::ftruncate(fd, 0) == 0;
  char buf[4096];
  size_t n;
  while (ok && (n = std::fread(buf, 1, sizeof buf, in)) > 0) ok = ::write(fd, buf, n) == ssize_t(n);
  if (ok && std::ferror(in)) ok = false;
  int err = errno;
  std::fclose(in);
  errno = err;
  return ok;
}

std::string base_name(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool same_file(int a, int b) {
  struct stat sa, sb;
  return ::fstat(a, &sa) == 0 && ::fstat(b, &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// Opens the recording and its copy of the cube file, both or neither.
bool open_both(record::Target& rec, record::Target& copy) {
  std::string why;
  if (!record::open_target(rec, GAME_FILES, why)) {
    std::fprintf(stderr, "torix: cannot record to %s: %s; playing without recording\n",
                 rec.path.c_str(), why.c_str());
    return false;
  }
  if (record::open_target(copy, GAME_FILES, why)) {
    if (!same_file(rec.fd, copy.fd)) return true;
    why = "it is the recording itself";
    record::drop_target(copy);
  }
  std::fprintf(stderr,
               "torix: cannot record to %s: it needs %s for its copy of the cube file, and %s; "
               "playing without recording\n",
               rec.path.c_str(), copy.path.c_str(), why.c_str());
  record::drop_target(rec);
  return false;
}

// After a write: when the file could not take it (a full disk), says so
// once, cuts the file after its last whole line and records no more.
void check_written(int flushed) {
  if (!out) return;
  if (flushed == 0 && !std::ferror(out)) {
    written = std::ftell(out);
    return;
  }
  int err = errno;
  std::fprintf(stderr,
               "torix: the recording %s could not be written: %s; it ends here, and the game "
               "goes on\n",
               file_name.c_str(), std::strerror(err));
  if (::ftruncate(fileno(out), written) != 0) {
    // The file keeps what reached it; the message has said it ends here.
  }
  std::fclose(out);
  out = nullptr;
}

void flush_out() {
  if (out) check_written(std::fflush(out));
}

}  // namespace

namespace record {

bool start(const char* file, const char* title) {
  end();
  have_latest = false;
  prefix.clear();
  known = false;
  waits = 0;
  Target rec{file}, copy{std::string(file) + ".sav"};
  if (!open_both(rec, copy)) return false;
  bool copied = copy_cube_file(copy.fd);
  int copy_err = errno;
  if (::close(copy.fd) != 0 && copied) {
    copied = false;
    copy_err = errno;
  }
  if (!copied && copy.made) ::unlink(copy.path.c_str());
  if (::ftruncate(rec.fd, 0) != 0 || !(out = ::fdopen(rec.fd, "w"))) {
    std::fprintf(stderr, "torix: cannot record to %s: %s; playing without recording\n", file,
                 std::strerror(errno));
    ::close(rec.fd);
    return false;
  }
  file_name = file;
  written = 0;
  put(title);
  if (copied) {
    put("# It starts from the cube file " + base_name(copy.path) + ", a copy of torix.sav as it was.");
    put("# To replay: torix --replay " + base_name(file) + " (with " + base_name(copy.path) +
        " beside it), or copy");
    put("# " + base_name(copy.path) + " to torix.sav in a folder with torix.fnt and torix.pcy and run");
    put("# torix-headless --replay < " + base_name(file) + " there. Lines shot NAME.png take pictures.");
  } else {
    std::fprintf(stderr, "torix: no copy of %s in %s: %s\n", pf_data_file(PF_CUBE_FILE), copy.path.c_str(),
                 std::strerror(copy_err));
    put("# The cube file torix.sav could not be copied at the start; a replay needs the");
    put("# torix.sav that the session started with.");
  }
  flush_out();
  return on();
}

bool on() { return out != nullptr; }

void read_begins() { commit(); }

void read(int16_t b, int16_t x, int16_t y) {
  if (!out) return;
  latest = Read{b, x, y};
  latest_line = state_line(latest);
  last = latest;
  known = true;
  have_latest = true;
}

void placed() { known = false; }

void clock(int32_t t) {
  if (!out) return;
  std::string line = "time " + std::to_string(t);
  if (have_latest) {
    prefix.push_back(line);
  } else {
    // Before the first read (the game reads the mouse first): the script
    // sets the clock at that read.
    put(line);
  }
}

void close_request() {
  if (!out) return;
  commit();
  put_waits();
  put("close");
  flush_out();
}

std::string pending() {
  if (!out) return "";
  long w = waits;
  std::string text = latest_text(w);
  add_waits(text, w);
  return text;
}

void flush() { flush_out(); }

void end() {
  if (!out) return;
  commit();
  put_waits();
  flush_out();
  if (out) std::fclose(out);
  out = nullptr;
}

}  // namespace record
