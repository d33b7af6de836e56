// DOS-like file handles over the file host. Opens are read-only or
// write-only, never create or truncate, and only regular files qualify. A
// device error reaches the registered disk-error callback with its DOS
// code, and the operation then returns its failure result.
//
// Two games in one folder never see each other's half-written file: every
// open takes a lock on the whole file, shared for reading and exclusive for
// writing, held until the close.
//
// A write handle keeps what its writes replaced (undo.cpp): when a write
// falls short or fails, or the flush or the close of the handle fails, the
// file is put back byte for byte and length for length as it was at the
// open (the bytes only where the file may be read too).
#include "platform/machine/dos_files.h"

#include <algorithm>
#include <cstring>

#include "platform/machine/block.h"
#include "platform/machine/undo.h"
#include "platform/platform.h"

namespace dos_files {
int (*fault)(int op, const char* name, uint16_t n, uint16_t* reach) = nullptr;
void (*read_hook)(const char* name, const void* buf, int got, int asked) = nullptr;
}  // namespace dos_files

namespace {

using namespace dos_files;
using undo::Slot;

pf_disk_error_fn handler = nullptr;

enum { MAX_FILES = 16, NAME_LEN = 64, FIRST_HANDLE = 5 };
Slot files[MAX_FILES];

Slot* slot_of(int16_t h) {
  const int i = h - FIRST_HANDLE;
  return i >= 0 && i < MAX_FILES && files[i].open ? &files[i] : nullptr;
}

Failure failure;

// Keeps why an operation on the file name failed, reports err for op as the
// device would and gives the failure result. err 0: a reason of the
// platform's own, in why. An error that names no device fault is none at
// the open (a file that is not there, not allowed, not a file, or held by
// another program) and a general one after it.
int fail(int op, int err, const char* name, bool writing, const std::string& why = "") {
  failure = {name, writing, false, err, err ? file_host::words(err) : why};
  int code = err ? file_host::dos_code(err) : -1;
  if (code < 0 && op != PF_OP_OPEN) code = PF_ERR_GENERAL;
  if (code >= 0 && handler) handler(static_cast<uint16_t>(code), 0, 0, 0);
  return -1;
}
int fail(int op, int err, const Slot& s) { return fail(op, err, s.name.c_str(), s.writer); }

// Before each operation: what was drawn is shown, then the fault hook asked.
int injected(int op, const char* name, uint16_t n = 0, uint16_t* reach = nullptr) {
  machine::before_block(false);
  uint16_t none = 0;
  return fault ? fault(op, name, n, reach ? reach : &none) : 0;
}

}  // namespace

namespace dos_files {

const Failure& last_failure() { return failure; }
void forget_failure() { failure = {}; }

}  // namespace dos_files

void pf_set_disk_error_handler(pf_disk_error_fn fn) { handler = fn; }

int16_t pf_open(const char* name, int16_t access) {
  const bool writer = access == PF_WRITE_ONLY;
  Slot* s = std::find_if(files, files + MAX_FILES, [](const Slot& f) { return !f.open; });
  if (s == files + MAX_FILES) return static_cast<int16_t>(fail(PF_OP_OPEN, 0, name, writer, "too many files are open"));
  if (std::strlen(name) >= NAME_LEN) return static_cast<int16_t>(fail(PF_OP_OPEN, 0, name, writer, "its name is too long"));
  if (int err = injected(PF_OP_OPEN, name)) return static_cast<int16_t>(fail(PF_OP_OPEN, err, name, writer));
  file_host::Handle h;
  bool readable = false;
  file_host::FileId id;
  int err = file_host::open(name, writer, &h, &readable, &id);
  int64_t size = 0;
  if (!err) {
    err = undo::wait_for_lock(h, writer);
    if (!err) err = file_host::size(h, &size);
    if (err) file_host::close(h, false);
  }
  if (err == file_host::NOT_A_FILE) return static_cast<int16_t>(fail(PF_OP_OPEN, 0, name, writer, "it is not a regular file"));
  if (err == file_host::BUSY) {
    fail(PF_OP_OPEN, 0, name, writer,
         "another program has kept it locked for " + std::to_string(LOCK_WAIT_MS / 1000) + " s");
    failure.locked = true;
    return -1;
  }
  if (err) return static_cast<int16_t>(fail(PF_OP_OPEN, err, name, writer));
  failure = {};
  *s = Slot{};
  s->open = true;
  s->h = h;
  s->name = name;
  s->writer = writer;
  s->readable = readable;
  s->id = id;
  s->size_at_open = size;
  return static_cast<int16_t>(FIRST_HANDLE + (s - files));
}

int16_t pf_read(int16_t h, void* buf, uint16_t n) {
  Slot* s = slot_of(h);
  if (!s) return -1;
  if (int err = injected(PF_OP_READ, s->name.c_str())) return static_cast<int16_t>(fail(PF_OP_READ, err, *s));
  size_t got = 0;
  if (int err = file_host::read(s->h, s->at, buf, n, &got)) return static_cast<int16_t>(fail(PF_OP_READ, err, *s));
  s->at += static_cast<int64_t>(got);  // fewer bytes at the end of the file, no error
  if (read_hook) read_hook(s->name.c_str(), buf, static_cast<int>(got), n);
  return static_cast<int16_t>(got);
}

// All or nothing: a write that cannot take every byte leaves the file as
// it was at the open and fails.
int16_t pf_write(int16_t h, const void* buf, uint16_t n) {
  Slot* s = slot_of(h);
  if (!s) return -1;
  uint16_t reach = 0;
  int err = injected(PF_OP_WRITE, s->name.c_str(), n, &reach);
  size_t limit = err ? std::min(reach, n) : n;
  // A write refused before any byte moves still undoes the handle's earlier
  // writes: the file is as it was at the open, whichever write failed.
  if (s->writer && (!err || limit > 0)) {
    if (int refused = undo::prepare_write(*s, n)) err = refused, limit = 0;
  }
  size_t done = 0;
  int write_err = limit > 0 ? file_host::write_at(s->h, s->at, buf, limit, &done) : 0;
  s->at += static_cast<int64_t>(done);
  if (done == n && !err && !write_err) return static_cast<int16_t>(done);
  if (!write_err) write_err = err ? err : file_host::disk_full();
  if (s->writer) undo::put_back(s->h, *s);
  return static_cast<int16_t>(fail(PF_OP_WRITE, write_err, *s));
}

int32_t pf_seek(int16_t h, int32_t offset) {
  Slot* s = slot_of(h);
  if (!s) return -1;
  if (int err = injected(PF_OP_SEEK, s->name.c_str())) return fail(PF_OP_SEEK, err, *s);
  if (offset < 0) return fail(PF_OP_SEEK, 0, s->name.c_str(), s->writer, "a seek before the start");
  s->at = offset;
  return offset;
}

int16_t pf_flush(int16_t h) {
  Slot* s = slot_of(h);
  if (!s) return -1;
  int err = injected(PF_OP_WRITE, s->name.c_str());
  if (!err && s->writer) err = file_host::sync(s->h);
  if (!err) return 0;
  if (s->writer) undo::put_back(s->h, *s);
  return static_cast<int16_t>(fail(PF_OP_WRITE, err, *s));
}

int16_t pf_close(int16_t h) {
  Slot* s = slot_of(h);
  if (!s) return -1;
  int err = injected(PF_OP_CLOSE, s->name.c_str());
  const int closed = file_host::close(s->h, s->writer && !err);
  if (!err) err = closed;
  s->open = false;
  if (err && !s->replaced.empty()) undo::put_back_closed(*s);
  if (err) fail(PF_OP_CLOSE, err, *s);
  *s = Slot{};
  return err ? -1 : 0;
}
