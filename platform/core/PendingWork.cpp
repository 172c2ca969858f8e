#include "platform/core/PendingWork.h"

#include "platform/core/RunLoop.h"

namespace platform {

namespace {

int& pending() {
    static int count = 0;
    return count;
}

}  // namespace

void PendingWork::begin(int count) {
    pending() += count;
}

// A wait for the work's end looks at its condition again.
void PendingWork::end(int count) {
    pending() -= count;
    RunLoop::main().wake();
}

int PendingWork::count() {
    return pending();
}

}  // namespace platform
