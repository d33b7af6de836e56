// What a recording from someone else may do: write plain files of the
// current folder only, pictures only as .png, and take its pictures after
// the game's end (where a player puts the last one, after the Quit).
#include <cstring>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <vector>

#include "platform/platform.h"
#include "platform/script/internal.h"

const char* scr::replay_refuses(const std::string& command, const std::string& name) {
  if (name.find('/') != std::string::npos || name == "." || name == "..")
    return "a replay writes only into the current folder: a plain file name, no path";
  for (int16_t game : {PF_CUBE_FILE, PF_FONT_FILE, PF_PICTURE_FILE})
    if (strcasecmp(name.c_str(), pf_data_file(game)) == 0) return "a replay never writes over the game's files";
  struct stat st;
  if (lstat(name.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode))
      return "a replay writes only regular files (not a link, a pipe, a device or a folder)";
    if (st.st_nlink > 1) return "a replay writes only regular files with no other name (a hard link)";
  }
  // Only a .png is copied out of a replay's scratch folder.
  if (command == "shot" && (name.size() < 5 || name.compare(name.size() - 4, 4, ".png") != 0))
    return "a replay's picture is named NAME.png";
  return nullptr;
}

// The lines after the game has ended: a picture taken after the recorded
// Quit shows the last screen the game showed. They run up to the first
// line that needed the game (a recording that goes on past a game that
// stopped early).
void scr::after_the_end() {
  show_last_screen();
  std::vector<std::string> words;
  while (next_words(words)) {
    if (words.empty() || words[0][0] == '#' || words[0] == "wait" || words[0] == "time") continue;
    if (words[0] != "shot" && words[0] != "screen" && words[0] != "state") return;
    run_words(words);
  }
}
