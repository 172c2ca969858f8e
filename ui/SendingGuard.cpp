/*
 * Allows one sending at a time through state that each End holds only weakly, so an End may
 * outlive the guard.
 */
#include "ui/SendingGuard.h"

#include "platform/core/RunLoop.h"

bool SendingGuard::isSending() const {
    return state_->sending || platform::RunLoop::main().now() < state_->begunAt + kSecondTapSeconds;
}

SendingGuard::End SendingGuard::begin() {
    if (isSending()) return {};
    state_->sending = true;
    state_->begunAt = platform::RunLoop::main().now();
    return {state_, ++state_->generation};
}

void SendingGuard::End::operator()() const {
    const auto state = state_.lock();
    // The generation stops an End called twice from ending a newer sending.
    if (state && state->generation == generation_) state->sending = false;
}
