/*
 * Hands out ids counting up from 1 and tracks the open ones under one mutex, so just one close()
 * per id succeeds.
 */
#include "platform/net/OpenTransfers.h"

namespace platform {

OpenTransfers::TransferId OpenTransfers::open() {
    std::lock_guard lock(mutex_);
    open_.insert(++last_);
    return last_;
}

bool OpenTransfers::close(TransferId id) {
    std::lock_guard lock(mutex_);
    return open_.erase(id) > 0;
}

bool OpenTransfers::isOpen(TransferId id) const {
    std::lock_guard lock(mutex_);
    return open_.contains(id);
}

}  // namespace platform
