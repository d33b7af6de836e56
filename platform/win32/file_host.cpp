// The file host over Windows file handles (machine/file_host.h). Opens
// never create or truncate (OPEN_EXISTING), and only files on a disk
// qualify (no folder, console, pipe or device name). The share mode lets
// every other open through, so the lock alone decides, as on Linux.
#include "platform/machine/file_host.h"

#include <windows.h>

#include "platform/platform.h"

#ifndef ERROR_DISK_QUOTA_EXCEEDED
#define ERROR_DISK_QUOTA_EXCEEDED 1295L  // not in every SDK's winerror.h
#endif

namespace file_host {

namespace {

HANDLE of(Handle h) { return reinterpret_cast<HANDLE>(h); }

int last() { return static_cast<int>(GetLastError()); }

OVERLAPPED at_offset(int64_t at) {
  OVERLAPPED o = {};
  o.Offset = static_cast<DWORD>(at);
  o.OffsetHigh = static_cast<DWORD>(at >> 32);
  return o;
}

HANDLE open_name(const char* name, DWORD access) {
  wchar_t wide[MAX_PATH];
  if (MultiByteToWideChar(CP_UTF8, 0, name, -1, wide, MAX_PATH) == 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  return CreateFileW(wide, access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

// A file for writing is opened for reading too where it may be read, so
// that its old bytes can be kept. A read-only file refuses a writer even
// where the file system would let it through (Wine run by root).
int open(const char* name, bool writer, Handle* h, bool* readable, FileId* id) {
  *readable = true;
  HANDLE f = open_name(name, writer ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ);
  if (f == INVALID_HANDLE_VALUE && writer && GetLastError() == ERROR_ACCESS_DENIED) {
    f = open_name(name, GENERIC_WRITE);
    *readable = false;
  }
  if (f == INVALID_HANDLE_VALUE) return last();
  BY_HANDLE_FILE_INFORMATION info;
  int err = 0;
  if (GetFileType(f) != FILE_TYPE_DISK) err = NOT_A_FILE;
  else if (!GetFileInformationByHandle(f, &info)) err = last();
  else if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) err = NOT_A_FILE;
  else if (writer && (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY)) err = ERROR_ACCESS_DENIED;
  if (err) {
    CloseHandle(f);
    return err;
  }
  *h = reinterpret_cast<Handle>(f);
  *id = {info.dwVolumeSerialNumber, uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow};
  return 0;
}

int read(Handle h, int64_t at, void* buf, size_t n, size_t* got) {
  *got = 0;
  while (*got < n) {
    OVERLAPPED o = at_offset(at + static_cast<int64_t>(*got));
    DWORD k = 0;
    if (!ReadFile(of(h), static_cast<char*>(buf) + *got, static_cast<DWORD>(n - *got), &k, &o))
      return GetLastError() == ERROR_HANDLE_EOF ? 0 : last();
    if (k == 0) break;
    *got += k;
  }
  return 0;
}

int write_at(Handle h, int64_t at, const void* buf, size_t n, size_t* done) {
  OVERLAPPED o = at_offset(at);
  DWORD k = 0;
  const bool ok = WriteFile(of(h), buf, static_cast<DWORD>(n), &k, &o);
  *done = k;
  return ok ? 0 : last();
}

int size(Handle h, int64_t* n) {
  LARGE_INTEGER s;
  if (!GetFileSizeEx(of(h), &s)) return last();
  *n = s.QuadPart;
  return 0;
}

int set_length(Handle h, int64_t length) {
  FILE_END_OF_FILE_INFO end = {};
  end.EndOfFile.QuadPart = length;
  return SetFileInformationByHandle(of(h), FileEndOfFileInfo, &end, sizeof end) ? 0 : last();
}

// The new length is set first: the file system takes the room for it.
int reserve(Handle h, int64_t length) { return set_length(h, length); }

int sync(Handle h) { return FlushFileBuffers(of(h)) ? 0 : last(); }

int lock(Handle h, bool exclusive) {
  const DWORD how = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  OVERLAPPED whole = {};
  if (LockFileEx(of(h), how, 0, MAXDWORD, MAXDWORD, &whole)) return 0;
  const DWORD err = GetLastError();
  // A file system without locks is used without them.
  return err == ERROR_LOCK_VIOLATION || err == ERROR_IO_PENDING ? BUSY : 0;
}

int close(Handle h, bool) { return CloseHandle(of(h)) ? 0 : last(); }

int disk_full() { return ERROR_DISK_FULL; }

int dos_code(int err) {
  switch (err) {
    case ERROR_WRITE_PROTECT: return PF_ERR_WRITE_PROTECT;
    case ERROR_NOT_READY:
    case ERROR_NO_MEDIA_IN_DRIVE:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_DEVICE_NOT_CONNECTED:
    case ERROR_UNRECOGNIZED_MEDIA: return PF_ERR_NOT_READY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_QUOTA_EXCEEDED:
    case ERROR_FILE_TOO_LARGE:
    case ERROR_WRITE_FAULT: return PF_ERR_WRITE_FAULT;
    case ERROR_READ_FAULT:
    case ERROR_CRC:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE: return PF_ERR_GENERAL;
    default: return -1;
  }
}

// The system's message, without its full stop and line end; its number
// where it has none.
std::string words(int err) {
  char buf[256];
  const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  DWORD n = FormatMessageA(flags, nullptr, static_cast<DWORD>(err), MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT),
                           buf, sizeof buf, nullptr);
  if (n == 0) n = FormatMessageA(flags, nullptr, static_cast<DWORD>(err), 0, buf, sizeof buf, nullptr);
  std::string s(buf, n);
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == '.' || s.back() == ' ')) s.pop_back();
  return s.empty() ? "Windows error " + std::to_string(err) : s;
}

}  // namespace file_host
