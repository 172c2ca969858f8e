#pragma once
#include <httplib.h>

#include <functional>
#include <mutex>

namespace sampleserver {

// The server's handler threads. httplib hands each accepted connection over as one task that lasts until
// the connection closes, so the tasks not yet finished are the connections open; the most seen at once
// is kept.
class CountedConnections : public httplib::TaskQueue {
public:
    struct Count {
        std::mutex mutex;
        int open = 0;
        int mostAtOnce = 0;
    };

    CountedConnections(size_t threads, Count& count) : pool_(threads), count_(count) {}

    void enqueue(std::function<void()> connection) override;
    void shutdown() override { pool_.shutdown(); }

private:
    httplib::ThreadPool pool_;
    Count& count_;
};

}  // namespace sampleserver
