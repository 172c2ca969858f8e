/*
 * Sets two glibc malloc thresholds, which apply to the whole process.
 */
#include "platform/core/LargeBlocks.h"

#include <malloc.h>

namespace platform {

void mapLargeBlocksOnTheirOwn() {
    mallopt(M_MMAP_THRESHOLD, kMappedOnTheirOwnBytes);
    mallopt(M_TRIM_THRESHOLD, kKeptHeapTopBytes);
}

}  // namespace platform
