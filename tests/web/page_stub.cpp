// The page's side of the browser's files, for the DOS files' contract under
// Node (web.files_contract): the cube file is one that the page stores and
// holds from each open to its close, as js/files.js does; its storage takes
// every close. What the page itself does is tested in Chromium
// (storage.test.mjs).
#include <cstring>

#include "platform/web/web.h"

namespace {
int holds = 0;
}

extern "C" int torix_web_file_open(const char* name, int) {
  return std::strcmp(name, "torix.sav") == 0 ? ++holds : 0;
}
extern "C" int torix_web_file_close(int, int) { return 0; }

namespace web {
void show_page() {}
void record_hold() {}
}  // namespace web
