// A form's one sending at a time: what ends it, and the double tap it outlasts.
#include "platform/core/RunLoop.h"
#include "tests/support/AppTestFixture.h"
#include "ui/SendingGuard.h"

#include <gtest/gtest.h>

using platform::RunLoop;

namespace {

class SendingGuardTest : public testsupport::AppTest {};

}  // namespace

// A tap while a sending is under way begins none, and a sending's end called late (a give-up timer
// after the answer) leaves the next sending under way.
TEST_F(SendingGuardTest, OnlyItsOwnEndEndsASending) {
    SendingGuard guard;
    const SendingGuard::End first = guard.begin();
    RunLoop::main().advance(SendingGuard::kSecondTapSeconds);
    const SendingGuard::End refused = guard.begin();
    refused();
    EXPECT_TRUE(guard.isSending()) << "a tap while sending began nothing";
    first();
    RunLoop::main().advance(SendingGuard::kSecondTapSeconds);
    const SendingGuard::End second = guard.begin();
    RunLoop::main().advance(SendingGuard::kSecondTapSeconds);
    first();
    EXPECT_TRUE(guard.isSending()) << "the first sending's end came late";
    second();
    second();
    EXPECT_FALSE(guard.isSending());
    SendingGuard::End{}();  // an empty end does nothing
}

// The second tap of a double tap finds the first one's sending under way even when its answer came.
TEST_F(SendingGuardTest, ASendingLastsAtLeastADoubleTap) {
    SendingGuard guard;
    const SendingGuard::End done = guard.begin();
    done();
    RunLoop::main().advance(SendingGuard::kSecondTapSeconds / 2);
    EXPECT_TRUE(guard.isSending());
    RunLoop::main().advance(SendingGuard::kSecondTapSeconds / 2);
    EXPECT_FALSE(guard.isSending());
}
