// DOS-like files in the page's working directory, a folder in memory. The
// handles are those of platform/posix/files.cpp, built here with its
// pf_open, pf_close and pf_set_disk_error_handler renamed to web_posix_*
// (see web.cmake). The cube file is the one the browser stores for every
// tab of the site (js/files.js): an open of it first takes its lock and
// copies the stored file in, the close of a handle that wrote stores the
// bytes it changed and returns only when that is done, so a Save or a Quit
// survives a reload and leaves what other tabs wrote. Storage that does
// not take it is a write fault of the medium, the stored file unchanged.
#include "platform/machine/block.h"
#include "platform/platform.h"
#include "platform/web/web.h"

int16_t web_posix_open(const char* name, int16_t access);
int16_t web_posix_close(int16_t h);
void web_posix_set_disk_error_handler(pf_disk_error_fn fn);

namespace {

// The handles on a stored file, with the page's hold of it.
struct Held {
  int16_t h;
  int id;
  bool writer;
};
enum { MAX_HELD = 16 };
Held held[MAX_HELD];
int held_count = 0;
pf_disk_error_fn handler = nullptr;

void report(uint16_t code) {
  if (handler) handler(code, 0, 0, 0);
}

}  // namespace

void pf_set_disk_error_handler(pf_disk_error_fn fn) {
  handler = fn;
  web_posix_set_disk_error_handler(fn);
}

// The page is shown before every step that may wait for the storage or for
// another tab's lock. A lock that another tab keeps too long fails the open
// as on the desktop, with no device error; storage that cannot be read is
// a drive that is not ready.
int16_t pf_open(const char* name, int16_t access) {
  const bool writer = access == PF_WRITE_ONLY;
  machine::before_block(false);
  const int id = torix_web_file_open(name, writer ? 1 : 0);
  if (id == WEB_FILE_LOCKED) return -1;
  if (id < 0) {
    report(PF_ERR_NOT_READY);
    return -1;
  }
  const int16_t h = web_posix_open(name, access);
  if (id == 0) return h;
  if (h >= 0 && held_count < MAX_HELD) {
    held[held_count++] = Held{h, id, writer};
    return h;
  }
  if (h >= 0) web_posix_close(h);
  torix_web_file_close(id, 0);
  return -1;
}

int16_t pf_close(int16_t h) {
  Held k{-1, 0, false};
  for (int i = 0; i < held_count; ++i)
    if (held[i].h == h) {
      k = held[i];
      held[i] = held[--held_count];
      break;
    }
  const int16_t r = web_posix_close(h);
  if (k.id == 0) return r;
  machine::before_block(false);
  const bool wrote = k.writer && r == 0;
  if (torix_web_file_close(k.id, wrote ? 1 : 0) != 0 && wrote) {
    report(PF_ERR_WRITE_FAULT);
    return -1;
  }
  return r;
}
