#pragma once
#include "platform/core/Dispatch.h"
#include "platform/core/PendingWork.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpTransport.h"
#include "tests/support/UntilItHappens.h"

#include <gtest/gtest.h>

#include <atomic>

namespace testsupport {

// How many requests the test holds back on its server (HeldAnswers) right now.
inline std::atomic<int>& requestsHeld() {
    static std::atomic<int> held = 0;
    return held;
}

// Nothing the running test started is still on its way back: no transfer unfinished, no page process
// request or process unreaped (PendingWork), no background work, no main-thread task queued. What earlier
// tests started does not count: the run loop's reset at each test's start ends their transfers and drops
// their answers. Read in this order, since each stage hands over to the next before it counts itself done.
inline bool isQuiet() {
    return platform::HttpTransport::shared().transfersUnfinished() == 0 &&
           platform::PendingWork::count() == 0 && platform::BackgroundQueue::shared().isIdle() &&
           !platform::RunLoop::main().hasPostedTasks();
}

// All that is still on its way are requests the test holds: only the test can end them.
inline bool onlyHeldRequestsOut() {
    const int held = requestsHeld().load();
    return held > 0 && platform::HttpTransport::shared().transfersUnfinished() == held &&
           platform::PendingWork::count() == 0 && platform::BackgroundQueue::shared().isIdle() &&
           !platform::RunLoop::main().hasPostedTasks();
}

// Runs main-thread work until isQuiet: every request sent so far has reached the server and its
// answer has been taken in. A request sent by mistake is then in the server's log, so checks that
// nothing was sent stand after this barrier. True once quiet; a wait that only requests the test
// still holds keep from ending fails at once rather than wait for the test program's time-out.
[[nodiscard]] inline bool waitUntilQuiet() {
    const bool settled = runUntilItHappens([] { return isQuiet() || onlyHeldRequestsOut(); });
    if (settled && isQuiet()) return true;
    ADD_FAILURE() << requestsHeld().load() << " held requests keep the network from being quiet";
    return false;
}

}  // namespace testsupport
