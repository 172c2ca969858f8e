// The calling thread's own processor time: on a busy machine its wall time would count other threads'
// turns, and work that other threads do for it (a server, a transfer's reading) is not its own.
#pragma once
#include <ctime>

namespace bench {

inline double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

}  // namespace bench
