#include "platform/record/recording_file.h"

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
std::string file_name;  // of the recording, for its messages
long written = 0;       // the file's length after the last whole line

// The game's files: a recording never writes over one of them.
const std::vector<std::string> GAME_FILES = {pf_data_file(PF_CUBE_FILE), pf_data_file(PF_FONT_FILE),
                                             pf_data_file(PF_PICTURE_FILE)};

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

}  // namespace

namespace record {

bool open_file(const char* file, const char* title) {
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
  put_line(title);
  if (copied) {
    put_line("# It starts from the cube file " + base_name(copy.path) + ", a copy of torix.sav as it was.");
    put_line("# To replay: torix --replay " + base_name(file) + " (with " + base_name(copy.path) +
             " beside it), or copy");
    put_line("# " + base_name(copy.path) + " to torix.sav in a folder with torix.fnt and torix.pcy and run");
    put_line("# torix-headless --replay < " + base_name(file) + " there. Lines shot NAME.png take pictures.");
  } else {
    std::fprintf(stderr, "torix: no copy of %s in %s: %s\n", pf_data_file(PF_CUBE_FILE), copy.path.c_str(),
                 std::strerror(copy_err));
    put_line("# The cube file torix.sav could not be copied at the start; a replay needs the");
    put_line("# torix.sav that the session started with.");
  }
  flush_file();
  return file_is_open();
}

bool file_is_open() { return out != nullptr; }

void put_text(const std::string& text) { std::fputs(text.c_str(), out); }

void put_line(const std::string& line) {
  std::fputs(line.c_str(), out);
  std::fputc('\n', out);
}

void flush_file() {
  if (out) check_written(std::fflush(out));
}

void close_file() {
  flush_file();
  if (out) std::fclose(out);
  out = nullptr;
}

}  // namespace record
