/*
 * Counts a connection from the moment it is queued, before a thread takes it up, until its task
 * returns, both under one mutex.
 */
#include "tools/sample-server/CountedConnections.h"

#include <algorithm>

namespace sampleserver {

void CountedConnections::enqueue(std::function<void()> connection) {
    {
        std::lock_guard lock(count_.mutex);
        count_.mostAtOnce = std::max(count_.mostAtOnce, ++count_.open);
    }
    pool_.enqueue([connection = std::move(connection), &count = count_] {
        connection();
        std::lock_guard lock(count.mutex);
        --count.open;
    });
}

}  // namespace sampleserver
