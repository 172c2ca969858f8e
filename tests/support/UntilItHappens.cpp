/*
 * Gives the run loop an infinite limit, so no deadline set here ends the wait.
 */
#include "tests/support/UntilItHappens.h"

#include "platform/core/RunLoop.h"

#include <limits>

namespace testsupport {

bool runUntilItHappens(const std::function<bool()>& done) {
    return platform::RunLoop::main().runUntil(done, std::numeric_limits<double>::infinity());
}

}  // namespace testsupport
