#pragma once
// The C library hands out blocks above its mmap threshold (128 KiB at first, then
// raised by whatever large block was freed last) as fresh mappings, paid for in
// page faults on every use. A program that loads big tables again and again calls
// this once at start, so such blocks come from the heap and their pages are
// reused, whatever was allocated before.
void KeepLargeAllocationsOnHeap();
