#pragma once
#include "platform/core/RunLoop.h"

#include <sys/types.h>

#include <map>

namespace platform {

// Ends child processes without waiting for them: each is killed at once and reaped when the system has
// taken it down, which the run loop hears through the process's descriptor. Main thread only.
class ChildReaper {
public:
    static ChildReaper& shared();

    // Kills the child (SIGKILL) and reaps it, now or once it has gone.
    void end(pid_t pid);
    // Children killed and not yet reaped (each counts as PendingWork meanwhile).
    int unreaped() const { return int(watched_.size()); }

private:
    ChildReaper() = default;
    void reaped(pid_t pid);

    std::map<pid_t, std::pair<int, WatchId>> watched_;  // pid -> (its descriptor, its watch)
};

}  // namespace platform
