#pragma once
#include "platform/core/Dispatch.h"
#include "tools/sample-server/SampleServer.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace testsupport {

// Answers of one path held back on the server until the test lets them go, so a test decides when an
// answer lands. Each held request waits on the server's thread and then gets `answer`'s reply; its
// arrival nudges the main run loop, so waitForMain sees waiting() change.
class HeldAnswers {
public:
    static constexpr std::chrono::seconds kLongestHold{20};  // then it answers anyway, so a failing test ends

    using Answerer = std::function<sampleserver::Answer(const sampleserver::Request&)>;
    using Selector = std::function<bool(const sampleserver::Request&)>;

    // Only the requests `selected` picks are held (all of them without one); the rest answer at once.
    static std::shared_ptr<HeldAnswers> hold(sampleserver::SampleServer& server, const std::string& path,
                                             Answerer answer, Selector selected = {}) {
        auto held = std::make_shared<HeldAnswers>();
        server.handle(path, [held, answer = std::move(answer),
                             selected = std::move(selected)](const sampleserver::Request& request) {
            if (!selected || selected(request)) held->waitForRelease();
            return answer(request);
        });
        return held;
    }

    // The held requests and every later one answer at once.
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    int waiting() const {
        std::lock_guard lock(mutex_);
        return waiting_;
    }

private:
    void waitForRelease() {
        std::unique_lock lock(mutex_);
        ++waiting_;
        platform::dispatchMain([] {});  // wakes a test waiting on the main thread for this
        changed_.wait_for(lock, kLongestHold, [this] { return released_; });
        --waiting_;
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool released_ = false;
    int waiting_ = 0;
};

}  // namespace testsupport
