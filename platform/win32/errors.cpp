// The DOS critical-error codes of the Windows errors that a file operation
// meets, as the POSIX layer gives them for its errno values.
#include "platform/platform.h"
#include "platform/win32/win32.h"

#ifndef ERROR_DISK_QUOTA_EXCEEDED
#define ERROR_DISK_QUOTA_EXCEEDED 1295L  // not in every SDK's winerror.h
#endif

int pf_win32_dos_code(int op, DWORD err) {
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
    default: break;
  }
  // A file that is not there, not allowed, not a file, or held by another
  // program is no device error.
  if (op == PF_OP_OPEN) return -1;
  return PF_ERR_GENERAL;
}
