/*
 * Runs a repeating tick as a chain of single delayed calls on the main run loop, with at most one
 * pending.
 */
#include "ui/ZelTimer.h"

#include "platform/core/RunLoop.h"

ZelTimer::~ZelTimer() {
    stop();
}

std::unique_ptr<ZelTimer> ZelTimer::createNewWithInterval(double seconds) {
    auto timer = std::make_unique<ZelTimer>();
    timer->timerInterval = seconds;
    return timer;
}

void ZelTimer::start() {
    stop();
    platform::RunLoop::main().performAfterDelay({this, "performAction", ""}, timerInterval,
                                                [this] { performAction(); });
}

void ZelTimer::startWithPerformImmediately(bool performImmediately) {
    if (performImmediately && tickBlock) tickBlock();
    start();
}

void ZelTimer::stop() {
    platform::RunLoop::main().cancelPerform({this, "performAction", ""});
}

void ZelTimer::performAction() {
    // Queued before the callback runs, so that a stop() called inside tickBlock cancels the next
    // tick.
    start();
    if (tickBlock) tickBlock();
}
