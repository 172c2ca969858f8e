#pragma once
#include <functional>

namespace testsupport {

// Runs main-thread work (network completions, background results) until `done` holds, with no wall limit
// of its own: on a busy machine background work may wait long for a core, and the test program's
// time-out ends a wait for what never comes. The loop looks at `done` again only when a task runs or
// something wakes it (RunLoop::wake), so what `done` reads must change through one of those. True once
// it holds.
[[nodiscard]] bool runUntilItHappens(const std::function<bool()>& done);

}  // namespace testsupport
