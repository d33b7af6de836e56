// The last failed file operation in words, and what a player is to do after
// a fatal stop that it caused.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/machine/dos_files.h"
#include "platform/platform.h"

namespace {

std::string utf8(const std::filesystem::path& p) {
  const std::u8string s = p.u8string();
  return std::string(s.begin(), s.end());
}

// The current folder, where the game looks its files up; with name, the
// path of that file there.
std::string here(const char* name = nullptr) {
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::current_path(ec);
  if (ec) return name ? name : "the current folder";
  return utf8(name ? p / name : p);
}

}  // namespace

namespace dos_files {

std::string failure_text() {
  const Failure& f = last_failure();
  if (f.name.empty()) return "";
  return (f.writing ? "cannot write " : "cannot read ") + f.name + " in " + here() + ": " + f.why;
}

std::string failure_hint(const std::string& missing) {
  const std::string what = failure_text();
  if (what.empty()) return "";
  const Failure& f = last_failure();
  if (f.writing) return f.name == pf_data_file(PF_CUBE_FILE) ? what + "; the settings were not saved" : what;
  if (f.locked) return what;  // another game in that folder: the file is there
  return what + "; the game needs " + pf_data_file(PF_CUBE_FILE) + ", " + pf_data_file(PF_FONT_FILE) +
         " and " + pf_data_file(PF_PICTURE_FILE) + " in its folder: " + missing;
}

}  // namespace dos_files

namespace dos_files {

void check_data(const char* name, const void* buf, int got, int asked) {
  // The file's path is looked up only for a warning: a sound file costs
  // no lookup of the current folder.
  auto where = [name] { return here(name); };
  if (std::strcmp(name, pf_data_file(PF_FONT_FILE)) == 0) {
    if (got < asked)
      std::fprintf(stderr,
                   "torix: warning: %s has %d of the font's %d bytes; the glyphs it lacks are drawn "
                   "blank\n",
                   where().c_str(), got, asked);
    return;
  }
  if (std::strcmp(name, pf_data_file(PF_PICTURE_FILE)) != 0) return;
  if (got < asked) {
    std::fprintf(stderr,
                 "torix: warning: %s has %d of the picture's %d bytes; only the part read is drawn\n",
                 where().c_str(), got, asked);
    return;
  }
  // The runs of a sound picture cover the screen exactly.
  const long pixels = pf_picture_pixels(static_cast<const uint8_t*>(buf), static_cast<uint16_t>(got));
  const long screen = long{PF_WIDTH} * PF_HEIGHT;
  if (pixels != screen)
    std::fprintf(stderr,
                 "torix: warning: %s is damaged: its runs cover %ld of the screen's %ld pixels; the "
                 "picture is drawn as it stands\n",
                 where().c_str(), pixels, screen);
}

}  // namespace dos_files
