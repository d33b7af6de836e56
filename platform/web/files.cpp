// The browser's file host: the POSIX host's files over the page's working
// directory, a folder in memory (posix/file_host.cpp), with the opens, the
// locks and the closes of the files the browser stores. The cube file is
// the one the browser stores for every tab of the site (js/files.js): an
// open of it first takes its lock and copies the stored file in, the close
// of a handle that wrote stores the bytes it changed and returns only when
// that is done, so a Save or a Quit survives a reload and leaves what other
// tabs wrote. Storage that does not take it is a write fault of the medium,
// the stored file unchanged.
#include <cerrno>

#include "platform/machine/file_host.h"
#include "platform/posix/posix.h"
#include "platform/web/web.h"

namespace {

// The handles on a stored file, with the page's hold of it.
struct Held {
  file_host::Handle h;
  int id;
};
enum { MAX_HELD = 16 };
Held held[MAX_HELD];
int held_count = 0;

}  // namespace

namespace file_host {

// The page is shown before every step that may wait for the storage or for
// another tab's lock. A lock that another tab keeps too long fails the open
// as on the desktop, with no device error; storage that cannot be read is
// a drive that is not ready.
int open(const char* name, bool writer, Handle* h, bool* readable, FileId* id) {
  web::show_page();
  web::record_hold();
  const int hold = torix_web_file_open(name, writer ? 1 : 0);
  if (hold == WEB_FILE_LOCKED) return BUSY;
  if (hold < 0) return ENODEV;
  int err = posix_files::open_existing(name, writer, h, readable, id);
  if (hold == 0) return err;
  if (!err && held_count < MAX_HELD) {
    held[held_count++] = Held{*h, hold};
    return 0;
  }
  if (!err) posix_files::close_fd(*h);
  torix_web_file_close(hold, 0);
  return err ? err : EMFILE;
}

// The stored file's lock is the page's, had at the open.
int lock(Handle, bool) { return 0; }

int close(Handle h, bool keep) {
  int hold = 0;
  for (int i = 0; i < held_count; ++i)
    if (held[i].h == h) {
      hold = held[i].id;
      held[i] = held[--held_count];
      break;
    }
  const int err = posix_files::close_fd(h);
  if (hold == 0) return err;
  web::show_page();
  web::record_hold();
  if (torix_web_file_close(hold, keep && !err ? 1 : 0) != 0 && keep) return ENOSPC;
  return err;
}

}  // namespace file_host
