#pragma once

namespace platform {

// Has every block of at least `kMappedOnTheirOwnBytes` (decoded pictures, map tiles, kept rasters) mapped
// on its own, so freeing one gives its pages back to the system at once. glibc otherwise raises its
// threshold for that each time such a block is freed, up to 32 MB; pictures then come from the heaps of
// the threads that decoded them, which keep the pages when the pictures go, and a long session ends
// holding many screens' worth. Call once, before the first pictures are made.
void mapLargeBlocksOnTheirOwn();

inline constexpr int kMappedOnTheirOwnBytes = 1 << 20;

}  // namespace platform
