#include "CommonFile/LargeAllocations.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void KeepLargeAllocationsOnHeap()
{
#if defined(__GLIBC__)
    // Blocks up to 64 MiB come from the heap; freed memory is given back only once
    // 128 MiB of it lie at the heap's top.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
}
