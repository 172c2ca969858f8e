#pragma once

namespace platform {

// Has every block of at least `kMappedOnTheirOwnBytes` (decoded pictures, map tiles, kept rasters) mapped
// on its own, so freeing one gives its pages back to the system at once. glibc otherwise raises its
// threshold for that each time such a block is freed, up to 32 MB; pictures then come from the heaps of
// the threads that decoded them, which keep the pages when the pictures go, and a long session ends
// holding many screens' worth. Call before the first pictures are made; calling again changes nothing.
void mapLargeBlocksOnTheirOwn();

inline constexpr int kMappedOnTheirOwnBytes = 1 << 20;
// Free memory a heap keeps at its top before giving it back. A fixed mapping threshold also stops glibc
// raising this one from 128 kB, and working lists of a megabyte would then be given back each time they
// are freed and fault in page by page when next made; glibc keeps as much after its first large free.
inline constexpr int kKeptHeapTopBytes = 4 << 20;

}  // namespace platform
