/*
 * Counts the processors in the calling thread's affinity mask, or the machine's when that query
 * fails, and at least one.
 */
#include "platform/core/Processors.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace platform {

unsigned usableProcessorCount() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return unsigned(std::max(CPU_COUNT(&allowed), 1));
    return std::max(std::thread::hardware_concurrency(), 1u);
}

}  // namespace platform
