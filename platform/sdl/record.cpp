// The session as a torix-headless script (TORIX_RECORD=FILE): every mouse
// read as the driver reported it, in order, and every clock value the game
// read, so that torix-headless replays it screen by screen and byte by byte
// from a copy of the cube file as it was at the start (FILE.sav).
//
// A read is written when the next one begins (or at the end), because a
// clock value read after it must be set at that read already: `time T` runs
// at the read of the line that follows it. Reads that return what the one
// before returned become `wait N`. While the game sleeps in a read, the
// file holds everything up to the read before, but for that `wait`.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/sdl.h"

namespace {

const char* const CUBE_FILE = "torix.sav";

std::FILE* out = nullptr;

struct Read {
  int16_t b = 0, x = 0, y = 0;
};

bool have_latest = false;          // a read not written yet
Read latest;                       // what it returned
std::string latest_line;           // its state line, empty when a repeat
std::vector<std::string> prefix;   // lines to run at it (clock values)
Read last;                         // what the script's state is after it
bool known = false;                // the script's state equals `last`
long waits = 0;                    // repeated reads not written yet

void put(const std::string& line) {
  std::fputs(line.c_str(), out);
  std::fputc('\n', out);
}

void put_waits() {
  if (waits > 0) put("wait " + std::to_string(waits));
  waits = 0;
}

// The script line that makes the state `now` after `before`, or "" when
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
  have_latest = false;
  if (!prefix.empty()) {
    put_waits();
    for (const std::string& l : prefix) put(l);
    prefix.clear();
  }
  if (latest_line.empty()) {
    ++waits;
  } else {
    put_waits();
    put(latest_line);
  }
  std::fflush(out);
}

bool copy_file(const char* from, const std::string& to) {
  std::FILE* in = std::fopen(from, "rb");
  if (!in) return false;
  std::FILE* o = std::fopen(to.c_str(), "wb");
  bool ok = o != nullptr;
  char buf[4096];
  size_t n;
  while (ok && (n = std::fread(buf, 1, sizeof buf, in)) > 0) ok = std::fwrite(buf, 1, n, o) == n;
  ok = ok && !std::ferror(in);
  if (o && std::fclose(o) != 0) ok = false;
  std::fclose(in);
  return ok;
}

std::string base_name(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

namespace sdl {

void record_start() {
  const char* file = std::getenv("TORIX_RECORD");
  if (!file || !*file) return;
  have_latest = false;
  prefix.clear();
  known = false;
  waits = 0;
  out = std::fopen(file, "w");
  if (!out) {
    std::fprintf(stderr, "torix: cannot record to %s: %s; playing without recording\n", file,
                 std::strerror(errno));
    return;
  }
  std::string copy = std::string(file) + ".sav";
  bool copied = copy_file(CUBE_FILE, copy);
  put("# A TORIX session, recorded with TORIX_RECORD.");
  if (copied) {
    put("# It starts from the cube file " + base_name(copy) + ", a copy of torix.sav as it was.");
    put("# To replay: copy " + base_name(copy) + " to torix.sav in a folder with torix.fnt");
    put("# and torix.pcy, and run torix-headless < " + base_name(file) + " there.");
  } else {
    std::fprintf(stderr, "torix: no copy of %s in %s: %s\n", CUBE_FILE, copy.c_str(),
                 std::strerror(errno));
    put("# The cube file torix.sav could not be copied at the start; a replay needs the");
    put("# torix.sav that the session started with.");
  }
  std::fflush(out);
}

void record_read_begins() { commit(); }

void record_read(int16_t b, int16_t x, int16_t y) {
  if (!out) return;
  latest = Read{b, x, y};
  latest_line = state_line(latest);
  last = latest;
  known = true;
  have_latest = true;
}

void record_placed() { known = false; }

void record_time(int32_t t) {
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

void record_close() {
  if (!out) return;
  commit();
  put_waits();
  put("close");
  std::fflush(out);
}

void record_end() {
  if (!out) return;
  commit();
  put_waits();
  std::fclose(out);
  out = nullptr;
}

}  // namespace sdl
