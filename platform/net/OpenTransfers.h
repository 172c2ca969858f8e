#pragma once
#include "platform/net/HttpTransport.h"

#include <mutex>
#include <unordered_set>

namespace platform {

// The transfers whose completion may still run. Cancelling takes a transfer out; a completion runs only
// if it takes its own transfer out first, so of the two whichever comes first wins, on any thread.
class OpenTransfers {
public:
    using TransferId = HttpTransport::TransferId;

    TransferId open();
    // False when the transfer had already been closed (cancelled or completed) or never was open.
    bool close(TransferId id);
    bool isOpen(TransferId id) const;

private:
    mutable std::mutex mutex_;
    TransferId last_ = 0;
    std::unordered_set<TransferId> open_;
};

}  // namespace platform
