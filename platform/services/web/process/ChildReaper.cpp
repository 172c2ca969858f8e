#include "platform/services/web/process/ChildReaper.h"

#include "platform/core/PendingWork.h"
#include "platform/core/RunLoop.h"

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace platform {

ChildReaper& ChildReaper::shared() {
    static auto* reaper = new ChildReaper;  // never destroyed: a child may still go at exit
    return *reaper;
}

void ChildReaper::end(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    if (waitpid(pid, nullptr, WNOHANG) != 0) return;  // reaped, or not ours to reap
    const int descriptor = int(syscall(SYS_pidfd_open, pid, 0));
    if (descriptor < 0 || !RunLoop::main().isLoopThread()) {
        // Killed, it goes within moments; without a descriptor to hear it by, those are waited for.
        if (descriptor >= 0) close(descriptor);
        waitpid(pid, nullptr, 0);
        return;
    }
    const WatchId watch = RunLoop::main().watch(descriptor, POLLIN, [this, pid](short) { reaped(pid); });
    watched_[pid] = {descriptor, watch};
    PendingWork::begin();
}

void ChildReaper::reaped(pid_t pid) {
    const auto found = watched_.find(pid);
    if (found == watched_.end()) return;
    if (waitpid(pid, nullptr, WNOHANG) == 0) return;  // not yet; the descriptor stays ready until it is
    RunLoop::main().unwatch(found->second.second);
    close(found->second.first);
    watched_.erase(found);
    PendingWork::end();
}

}  // namespace platform
