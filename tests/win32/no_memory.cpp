// Linked into torix_no_memory.exe with malloc wrapped: the heap refuses the
// picture's buffer (the picture file's size and one byte), so the game
// stops with "Out of memory." once its window is up.
#include <cstddef>

#include "ega640/ega640.h"

extern "C" void* __real_malloc(size_t n);
extern "C" void* __wrap_malloc(size_t n) { return n == PCY_SIZE + 1 ? nullptr : __real_malloc(n); }
