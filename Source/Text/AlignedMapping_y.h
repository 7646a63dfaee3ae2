#pragma once
// Fresh memory straight from the system at an aligned address, for the line
// records and text packs of big documents.

#include <cstddef>

// Bytes of zeroed memory at a multiple of Alignment (a power of two), from
// mmap with Protection; given back with munmap. With Large, advised into
// large pages before its first touch (refused advice leaves small pages).
// Running out of address space is a fatal stop.
void *MapAligned(size_t Bytes, size_t Alignment, int Protection, bool Large);
