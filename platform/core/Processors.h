#pragma once

namespace platform {

// The processors the calling thread may run on (its affinity, as `taskset` or a container limits it),
// at least one: the machine may have more than the process is given.
unsigned usableProcessorCount();

}  // namespace platform
