/*
 * Reads the calling thread's nice value and raises it, addressing the thread by its kernel id.
 */
#include "platform/core/ThreadPriority.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

int currentThreadNiceness() {
    // -1 is also a real nice value, so only a cleared errno can show a failure.
    errno = 0;
    return getpriority(PRIO_PROCESS, id_t(gettid()));
}

bool lowerCurrentThreadToBackground() {
    const int target = currentThreadNiceness() + kBackgroundNiceness;  // threads start with their maker's
    return setpriority(PRIO_PROCESS, id_t(gettid()), target) == 0;
}

}  // namespace platform
