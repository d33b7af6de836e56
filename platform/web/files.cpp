// DOS-like files in the page's working directory, a folder that the browser
// keeps in its storage (IndexedDB). The handles are those of
// platform/posix/files.cpp, built here with its pf_open, pf_close and
// pf_set_disk_error_handler renamed to web_posix_* (see web.cmake): a file
// that was open for writing is written out to the browser's storage when it
// is closed, and the close returns only when that is done, so a Save or a
// Quit survives a reload of the page. Storage that fails to take it is a
// write fault of the medium.
#include "platform/platform.h"
#include "platform/web/web.h"

int16_t web_posix_open(const char* name, int16_t access);
int16_t web_posix_close(int16_t h);
void web_posix_set_disk_error_handler(pf_disk_error_fn fn);

namespace {

enum { MAX_WRITERS = 16 };
int16_t writers[MAX_WRITERS];  // handles open for writing; -1 free
int writer_count = 0;
pf_disk_error_fn handler = nullptr;

bool forget_writer(int16_t h) {
  for (int i = 0; i < writer_count; ++i)
    if (writers[i] == h) {
      writers[i] = writers[--writer_count];
      return true;
    }
  return false;
}

}  // namespace

void pf_set_disk_error_handler(pf_disk_error_fn fn) {
  handler = fn;
  web_posix_set_disk_error_handler(fn);
}

int16_t pf_open(const char* name, int16_t access) {
  int16_t h = web_posix_open(name, access);
  if (h >= 0 && access == PF_WRITE_ONLY) {
    forget_writer(h);
    if (writer_count < MAX_WRITERS) writers[writer_count++] = h;
  }
  return h;
}

int16_t pf_close(int16_t h) {
  bool written = forget_writer(h);
  int16_t r = web_posix_close(h);
  if (!written || r != 0) return r;
  web::record_hold();
  if (torix_web_sync() != 0) {
    if (handler) handler(PF_ERR_WRITE_FAULT, 0, 0, 0);
    return -1;
  }
  return 0;
}
