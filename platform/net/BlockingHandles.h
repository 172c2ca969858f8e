#pragma once
#include "platform/net/ConnectionSlots.h"
#include "platform/net/CurlTransfer.h"

#include <mutex>
#include <semaphore>
#include <vector>

namespace platform {

// The curl handles of callers that wait for their answer on their own thread: a host's worth of them,
// each keeping its connection open for the next caller, so that callers past them wait for one to come
// back rather than open more.
class BlockingHandles {
public:
    // One handle, waited for and held while the lease lives.
    class Lease {
    public:
        explicit Lease(BlockingHandles& handles);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        // Empty when curl could make no handle.
        EasyHandle take() { return std::move(easy_); }
        // A handle whose transfer ended, kept with its connection for the next caller.
        void giveBack(EasyHandle easy) { easy_ = std::move(easy); }

    private:
        BlockingHandles& handles_;
        EasyHandle easy_;
    };

private:
    EasyHandle spareOrNew();
    void keep(EasyHandle easy);

    std::counting_semaphore<> free_{kConnectionsPerHost};
    std::mutex mutex_;
    std::vector<EasyHandle> spare_;
};

}  // namespace platform
