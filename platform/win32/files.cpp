// DOS-like file handles over Windows file handles. Opens are read-only or
// write-only, never create or truncate (OPEN_EXISTING), and only files on a
// disk qualify (no console, pipe or device name). A device error reaches
// the registered disk-error callback with its DOS code, and the operation
// then returns its failure result.
//
// Two games in one folder never see each other's half-written file: every
// open takes a lock on the whole file (LockFileEx), shared for reading and
// exclusive for writing, held until the close. The share mode lets every
// other open through, so the lock alone decides, as on Linux.
//
// A write handle keeps what its writes replaced: when a write falls short
// or fails, or the flush or the close of the handle fails, the file is put
// back byte for byte and length for length as it was at the open. A write
// past the end sets the new length first, so that a full disk refuses it
// before any byte is written.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/machine/block.h"
#include "platform/platform.h"
#include "platform/win32/win32.h"

DWORD (*pf_win32_fault)(int op, const char* name) = nullptr;

namespace {

pf_disk_error_fn handler = nullptr;

struct Replaced {
  int64_t at;
  std::vector<char> bytes;
};

enum { MAX_FILES = 16, NAME_LEN = 64, FIRST_HANDLE = 5 };
struct Slot {
  HANDLE h = INVALID_HANDLE_VALUE;
  char name[NAME_LEN] = {};
  bool writer = false;
  bool readable = false;  // the old bytes can be read back before a write
  DWORD volume = 0, index_hi = 0, index_lo = 0;
  int64_t size_at_open = 0;
  std::vector<Replaced> replaced;  // by the writes since the open, oldest first
};
Slot files[MAX_FILES];

// Another game's lock is held for one short file operation; one held for
// longer than this belongs to something else, and the open gives up.
enum { LOCK_WAIT_MS = 10000, LOCK_POLL_MS = 2 };

Slot* slot_of(int16_t h) {
  int i = h - FIRST_HANDLE;
  if (i < 0 || i >= MAX_FILES || files[i].h == INVALID_HANDLE_VALUE) return nullptr;
  return &files[i];
}

int fail(int op, DWORD err) {
  int code = pf_win32_dos_code(op, err);
  if (code >= 0 && handler) handler(static_cast<uint16_t>(code), 0, 0, 0);
  return -1;
}

DWORD injected(int op, const char* name) {
  machine::before_block(false);
  return pf_win32_fault ? pf_win32_fault(op, name) : 0;
}

// False when another holder keeps the lock past LOCK_WAIT_MS. A file system
// without locks is used without them.
bool lock(HANDLE h, bool exclusive) {
  const DWORD how = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  for (DWORD start = GetTickCount();;) {
    OVERLAPPED at = {};
    if (LockFileEx(h, how, 0, MAXDWORD, MAXDWORD, &at)) return true;
    DWORD err = GetLastError();
    if (err != ERROR_LOCK_VIOLATION && err != ERROR_IO_PENDING) return true;
    if (GetTickCount() - start >= LOCK_WAIT_MS) return false;
    machine::before_block(true);
    Sleep(LOCK_POLL_MS);
  }
}

int64_t size_of(HANDLE h) {
  LARGE_INTEGER n;
  return GetFileSizeEx(h, &n) ? n.QuadPart : -1;
}

int64_t offset_of(HANDLE h) {
  LARGE_INTEGER zero = {}, now;
  return SetFilePointerEx(h, zero, &now, FILE_CURRENT) ? now.QuadPart : -1;
}

bool move_to(HANDLE h, int64_t at) {
  LARGE_INTEGER to;
  to.QuadPart = at;
  return SetFilePointerEx(h, to, nullptr, FILE_BEGIN) != 0;
}

bool set_length(HANDLE h, int64_t n) { return move_to(h, n) && SetEndOfFile(h); }

bool write_at(HANDLE h, const char* p, size_t n, int64_t at) {
  if (!move_to(h, at)) return false;
  DWORD w = 0;
  return WriteFile(h, p, static_cast<DWORD>(n), &w, nullptr) && w == n;
}

// Puts back what the handle's writes replaced, newest first, and the length
// the file had at the open; the offset is left where it was.
void put_back(HANDLE h, Slot& s) {
  DWORD saved = GetLastError();
  int64_t was = offset_of(h);
  for (size_t i = s.replaced.size(); i-- > 0;)
    write_at(h, s.replaced[i].bytes.data(), s.replaced[i].bytes.size(), s.replaced[i].at);
  if (size_of(h) > s.size_at_open) set_length(h, s.size_at_open);
  FlushFileBuffers(h);
  if (was >= 0) move_to(h, was);
  s.replaced.clear();
  SetLastError(saved);
}

bool same_file(HANDLE h, const Slot& s) {
  BY_HANDLE_FILE_INFORMATION info;
  return GetFileInformationByHandle(h, &info) && info.dwVolumeSerialNumber == s.volume &&
         info.nFileIndexHigh == s.index_hi && info.nFileIndexLow == s.index_lo;
}

HANDLE open_name(const char* name, DWORD access) {
  wchar_t wide[NAME_LEN];
  if (MultiByteToWideChar(CP_UTF8, 0, name, -1, wide, NAME_LEN) == 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  return CreateFileW(wide, access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The same after the handle has gone: through a new one on the same file,
// if the name still leads to it.
void put_back_closed(Slot& s) {
  HANDLE h = open_name(s.name, GENERIC_WRITE);
  if (h == INVALID_HANDLE_VALUE) return;
  if (same_file(h, s) && lock(h, true)) put_back(h, s);
  CloseHandle(h);
}

// Keeps the bytes that n bytes written at the current offset will replace,
// and sets the length a write past the end needs. Returns 0, or the error
// that refuses the write before any byte of it is written.
DWORD prepare_write(Slot& s, size_t n) {
  int64_t at = offset_of(s.h), size = size_of(s.h);
  if (at < 0 || size < 0) return GetLastError();
  Replaced r{at, {}};
  if (s.readable && at < size) {
    r.bytes.resize(static_cast<size_t>(std::min<int64_t>(size - at, static_cast<int64_t>(n))));
    DWORD got = 0;
    if (!ReadFile(s.h, r.bytes.data(), static_cast<DWORD>(r.bytes.size()), &got, nullptr) ||
        !move_to(s.h, at))
      return GetLastError();
    r.bytes.resize(got);
  }
  if (at + static_cast<int64_t>(n) > size) {
    if (!set_length(s.h, at + static_cast<int64_t>(n))) {
      DWORD err = GetLastError();
      if (size_of(s.h) > size) set_length(s.h, size);
      move_to(s.h, at);
      return err;
    }
    move_to(s.h, at);
  }
  s.replaced.push_back(std::move(r));
  return 0;
}

}  // namespace

void pf_set_disk_error_handler(pf_disk_error_fn fn) { handler = fn; }

int16_t pf_open(const char* name, int16_t access) {
  Slot* free_slot = nullptr;
  for (Slot& s : files)
    if (s.h == INVALID_HANDLE_VALUE) { free_slot = &s; break; }
  if (!free_slot || std::strlen(name) >= NAME_LEN) return -1;
  if (DWORD err = injected(PF_OP_OPEN, name)) return static_cast<int16_t>(fail(PF_OP_OPEN, err));
  // A file for writing is opened for reading too where it may be read, so
  // that its old bytes can be kept.
  const bool writer = access == PF_WRITE_ONLY;
  bool readable = true;
  HANDLE h = open_name(name, writer ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ);
  if (h == INVALID_HANDLE_VALUE && writer && GetLastError() == ERROR_ACCESS_DENIED) {
    h = open_name(name, GENERIC_WRITE);
    readable = false;
  }
  if (h == INVALID_HANDLE_VALUE) return static_cast<int16_t>(fail(PF_OP_OPEN, GetLastError()));
  // A read-only file refuses a writer even where the file system would let
  // it through (Wine run by root).
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
      (writer && (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY)) || !lock(h, writer)) {
    CloseHandle(h);
    return -1;
  }
  Slot& s = *free_slot;
  s.h = h;
  std::strcpy(s.name, name);
  s.writer = writer;
  s.readable = readable;
  s.volume = info.dwVolumeSerialNumber;
  s.index_hi = info.nFileIndexHigh;
  s.index_lo = info.nFileIndexLow;
  s.size_at_open = size_of(h);
  s.replaced.clear();
  return static_cast<int16_t>(FIRST_HANDLE + (&s - files));
}

int16_t pf_read(int16_t h, void* buf, uint16_t n) {
  Slot* s = slot_of(h);
  if (!s) return -1;
  if (DWORD err = injected(PF_OP_READ, s->name)) return static_cast<int16_t>(fail(PF_OP_READ, err));
  DWORD got = 0;
  if (!ReadFile(s->h, buf, n, &got, nullptr)) return static_cast<int16_t>(fail(PF_OP_READ, GetLastError()));
  return static_cast<int16_t>(got);  // fewer at the end of the file, no error
}

// All or nothing: a write that cannot take every byte leaves the file as
// it was at the open and fails.
int16_t pf_write(int16_t h, const void* buf, uint16_t n) {
  Slot* s = slot_of(h);
  if (!s) return -1;
  DWORD limit = n;
  DWORD err = injected(PF_OP_WRITE, s->name);
  if (err == ERROR_DISK_FULL) {
    limit = n / 2;  // a full disk takes part of the write
  } else if (err) {
    if (s->writer) put_back(s->h, *s);
    return static_cast<int16_t>(fail(PF_OP_WRITE, err));
  }
  if (s->writer) {
    if (DWORD refused = prepare_write(*s, n)) return static_cast<int16_t>(fail(PF_OP_WRITE, refused));
  }
  DWORD done = 0;
  DWORD write_err = 0;
  if (!WriteFile(s->h, buf, limit, &done, nullptr)) write_err = GetLastError();
  if (done < n) {
    if (!write_err) write_err = err ? err : ERROR_DISK_FULL;
    put_back(s->h, *s);
    return static_cast<int16_t>(fail(PF_OP_WRITE, write_err));
  }
  return static_cast<int16_t>(done);
}

int32_t pf_seek(int16_t h, int32_t offset) {
  Slot* s = slot_of(h);
  if (!s) return -1;
  if (DWORD err = injected(PF_OP_SEEK, s->name)) return fail(PF_OP_SEEK, err);
  if (offset < 0) return fail(PF_OP_SEEK, ERROR_NEGATIVE_SEEK);
  if (!move_to(s->h, offset)) return fail(PF_OP_SEEK, GetLastError());
  return offset;
}

int16_t pf_flush(int16_t h) {
  Slot* s = slot_of(h);
  if (!s) return -1;
  DWORD err = injected(PF_OP_WRITE, s->name);
  if (!err && s->writer && !FlushFileBuffers(s->h)) err = GetLastError();
  if (err) {
    if (s->writer) put_back(s->h, *s);
    return static_cast<int16_t>(fail(PF_OP_WRITE, err));
  }
  return 0;
}

int16_t pf_close(int16_t h) {
  Slot* s = slot_of(h);
  if (!s) return -1;
  DWORD err = injected(PF_OP_CLOSE, s->name);
  if (!CloseHandle(s->h) && !err) err = GetLastError();
  s->h = INVALID_HANDLE_VALUE;
  if (err && !s->replaced.empty()) put_back_closed(*s);
  s->name[0] = 0;
  s->replaced.clear();
  if (err) return static_cast<int16_t>(fail(PF_OP_CLOSE, err));
  return 0;
}
