/*
 * Lends curl handles through leases: a semaphore limits how many are out, and a mutex guards the
 * list of spares.
 */
#include "platform/net/BlockingHandles.h"

namespace platform {

BlockingHandles::Lease::Lease(BlockingHandles& handles)
    : handles_(handles), easy_(nullptr, curl_easy_cleanup) {
    handles_.free_.acquire();
    easy_ = handles_.spareOrNew();
}

BlockingHandles::Lease::~Lease() {
    // Put back before the semaphore is released, so the caller this lets in can find the spare.
    if (easy_) handles_.keep(std::move(easy_));
    handles_.free_.release();
}

EasyHandle BlockingHandles::spareOrNew() {
    std::lock_guard lock(mutex_);
    if (spare_.empty()) return newEasyHandle();
    EasyHandle easy = std::move(spare_.back());
    spare_.pop_back();
    return easy;
}

void BlockingHandles::keep(EasyHandle easy) {
    std::lock_guard lock(mutex_);
    spare_.push_back(std::move(easy));
}

}  // namespace platform
