#pragma once
#include "platform/core/RunLoop.h"

#include <mutex>
#include <vector>

// Hands the results of background work that runs side by side to the main thread together: each
// piece counts from when it may start until its result is in, and the last of those to finish posts
// every result gathered as one task. The main thread then wakes once for all of them instead of once
// for each, and pieces still waiting for a start do not hold the others back.
class HandBackBatch {
public:
    // A piece may start: results that come in before it finishes wait for its result too.
    void started();
    // The piece's hand-back, run on the main thread after those gathered before it. A hand-back is
    // destroyed only once every one gathered with it has run, so what it holds (a place in a queue)
    // is let go when the main thread has taken all the results.
    void finished(platform::Task handBack);

private:
    std::mutex mutex_;
    int running_ = 0;
    std::vector<platform::Task> gathered_;
};
