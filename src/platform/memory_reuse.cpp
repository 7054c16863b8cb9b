#include "platform/memory_reuse.h"

#include <cstdlib> // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace bilvano {

void keepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  constexpr int kKeptBytes = 64 * 1024 * 1024;
  constexpr int kLargestHeapBlock = 32 * 1024 * 1024;
  mallopt(M_TRIM_THRESHOLD, kKeptBytes);
  mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
#endif
}

} // namespace bilvano
