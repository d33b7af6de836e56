// The version resource of a program as Windows reads it, for the Wine tests:
// show_version FILE prints the fixed part's file and product versions
// (four numbers each) and the FileVersion and ProductVersion texts, one a
// line.
#include <windows.h>

#include <cstdio>
#include <vector>

namespace {
void print_numbers(const char* what, DWORD high, DWORD low) {
  std::printf("%s %u.%u.%u.%u\n", what, unsigned(HIWORD(high)), unsigned(LOWORD(high)), unsigned(HIWORD(low)),
              unsigned(LOWORD(low)));
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: show_version FILE\n");
    return 2;
  }
  DWORD size = GetFileVersionInfoSizeW(argv[1], nullptr);
  std::vector<char> info(size);
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT len = 0;
  if (size == 0 || !GetFileVersionInfoW(argv[1], 0, size, info.data()) ||
      !VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &len) || len < sizeof *fixed) {
    std::fprintf(stderr, "show_version: no version resource (error %lu)\n", GetLastError());
    return 1;
  }
  print_numbers("fixed file", fixed->dwFileVersionMS, fixed->dwFileVersionLS);
  print_numbers("fixed product", fixed->dwProductVersionMS, fixed->dwProductVersionLS);
  for (const wchar_t* key : {L"FileVersion", L"ProductVersion"}) {
    wchar_t path[64];
    swprintf(path, 64, L"\\StringFileInfo\\040904B0\\%ls", key);
    wchar_t* text = nullptr;
    if (!VerQueryValueW(info.data(), path, reinterpret_cast<void**>(&text), &len)) {
      std::printf("%ls (none)\n", key);
      continue;
    }
    std::printf("%ls %ls\n", key, text);
  }
  return 0;
}
