// torix-headless with one addition, for the window tests' reference screens:
//   open_screen_probe FILE < script
// writes the visible page, 224,000 bytes as `screen` does, to FILE at each
// open of the cube file, as it is when the open is asked for (Save's and
// Load's wait boxes, which no mouse read ever sees).
#include <cstdio>
#include <cstring>

#include "menu/menu.h"
#include "platform/platform.h"
#include "platform/machine/dos_files.h"
#include "platform/script/script.h"
#include "shell/torix.h"

namespace {

const char* out = nullptr;

int page_at_open(int op, const char* name, uint16_t, uint16_t*) {
  if (op == PF_OP_OPEN && std::strcmp(name, SAV_NAME) == 0) script_write_screen(out);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  out = argv[1];
  script_reset();
  script_use_stdin();
  dos_files::fault = page_at_open;
  MAIN();
  return 0;
}
