// A read is written when the next one begins (or at the end), because a
// clock value read after it must be set at that read already: `time T` runs
// at the read of the line that follows it. Reads that return what the one
// before returned become `wait N`. While the game sleeps in a read, the
// file holds everything up to the read before, but for that `wait`.
// recording_file.cpp opens the file and writes it.
#include "platform/record/recorder.h"

#include <vector>

#include "platform/record/recording_file.h"

namespace record {
namespace {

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
  if (!file_is_open() || !have_latest) return;
  put_text(latest_text(waits));
  have_latest = false;
  prefix.clear();
  flush_file();
}

}  // namespace

bool start(const char* file, const char* title) {
  end();
  have_latest = false;
  prefix.clear();
  known = false;
  waits = 0;
  return open_file(file, title);
}

bool on() { return file_is_open(); }

void read_begins() { commit(); }

void read(int16_t b, int16_t x, int16_t y) {
  if (!file_is_open()) return;
  latest = Read{b, x, y};
  latest_line = state_line(latest);
  last = latest;
  known = true;
  have_latest = true;
}

void placed() { known = false; }

void clock(int32_t t) {
  if (!file_is_open()) return;
  std::string line = "time " + std::to_string(t);
  if (have_latest) {
    prefix.push_back(line);
  } else {
    // Before the first read (the game reads the mouse first): the script
    // sets the clock at that read.
    put_line(line);
  }
}

void close_request() {
  if (!file_is_open()) return;
  commit();
  put_waits();
  put_line("close");
  flush_file();
}

std::string pending() {
  if (!file_is_open()) return "";
  long w = waits;
  std::string text = latest_text(w);
  add_waits(text, w);
  return text;
}

void flush() { flush_file(); }

void end() {
  if (!file_is_open()) return;
  commit();
  put_waits();
  close_file();
}

}  // namespace record
