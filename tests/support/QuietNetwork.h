#pragma once
#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpTransport.h"
#include "tests/support/UntilItHappens.h"

namespace testsupport {

// Nothing the running test started is still on its way back: no transfer unfinished, no background
// work, no main-thread task queued. What earlier tests started does not count: the run loop's reset
// at each test's start ends their transfers and drops their answers. Read in this order, since each
// stage hands over to the next before it counts itself done.
inline bool isQuiet() {
    return platform::HttpTransport::shared().transfersUnfinished() == 0 &&
           platform::BackgroundQueue::shared().isIdle() && !platform::RunLoop::main().hasPostedTasks();
}

// Runs main-thread work until isQuiet: every request sent so far has reached the server and its
// answer has been taken in. A request sent by mistake is then in the server's log, so checks that
// nothing was sent stand after this barrier. True once quiet.
inline bool waitUntilQuiet() {
    return runUntilItHappens(isQuiet);
}

}  // namespace testsupport
