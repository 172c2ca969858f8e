#include "platform/net/UnfinishedTransfers.h"

#include "platform/core/RunLoop.h"

namespace platform {

UnfinishedTransfers::Mark::Mark(std::shared_ptr<UnfinishedTransfers> transfers, std::uint64_t generation)
    : transfers_(std::move(transfers)), generation_(generation) {}

// Off the main loop's thread, a test waiting there for its transfers to end is woken to look again.
UnfinishedTransfers::Mark::~Mark() {
    transfers_->remove(generation_);
    if (!RunLoop::main().isLoopThread()) RunLoop::main().wake();
}

std::shared_ptr<UnfinishedTransfers::Mark> UnfinishedTransfers::mark(std::uint64_t generation) {
    {
        std::lock_guard lock(mutex_);
        ++counts_[generation];
    }
    return std::make_shared<Mark>(shared_from_this(), generation);
}

int UnfinishedTransfers::of(std::uint64_t generation) const {
    std::lock_guard lock(mutex_);
    const auto found = counts_.find(generation);
    return found == counts_.end() ? 0 : found->second;
}

void UnfinishedTransfers::remove(std::uint64_t generation) {
    std::lock_guard lock(mutex_);
    if (--counts_[generation] == 0) counts_.erase(generation);
}

}  // namespace platform
