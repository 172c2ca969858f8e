#pragma once
#include "platform/core/RunLoop.h"
#include "tests/support/QuietNetwork.h"
#include "tools/sample-server/SampleServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace testsupport {

// Answers of one path held back on the server until the test lets them go, so a test decides when an
// answer lands, however slowly the machine runs. Each held request waits on the server's thread and then
// gets `answer`'s reply; its arrival nudges the main run loop, so waitForMain sees waiting() change.
class HeldAnswers {
public:
    using Answerer = std::function<sampleserver::Answer(const sampleserver::Request&)>;
    using Selector = std::function<bool(const sampleserver::Request&)>;

    // Only the requests `selected` picks are held (all of them without one); the rest answer at once.
    static std::shared_ptr<HeldAnswers> hold(sampleserver::SampleServer& server, const std::string& path,
                                             Answerer answer, Selector selected = {}) {
        auto held = std::make_shared<HeldAnswers>();
        held->path_ = path;
        live().push_back(held);
        server.handle(path, [held, answer = std::move(answer),
                             selected = std::move(selected)](const sampleserver::Request& request) {
            if (!selected || selected(request)) held->waitForRelease();
            return answer(request);
        });
        return held;
    }

    // As hold, answering as the server does now.
    static std::shared_ptr<HeldAnswers> holdAsServed(sampleserver::SampleServer& server,
                                                     const std::string& path, Selector selected = {}) {
        Answerer served = server.handlerOf(path);
        if (!served) {
            ADD_FAILURE() << "the sample server serves nothing at " << path;
            served = [](const sampleserver::Request&) {
                return sampleserver::Answer::raw(404, "text/plain", "");
            };
        }
        return hold(server, path, std::move(served), std::move(selected));
    }

    // The held requests and every later one answer at once.
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        recountHeld();
        changed_.notify_all();
    }
    // Only the request held longest answers; the others wait on.
    void releaseOldest() {
        std::lock_guard lock(mutex_);
        ++releasedTickets_;
        recountHeld();
        changed_.notify_all();
    }
    // As a test ends, before anything waits for the network to be quiet: lets go of every hold still
    // alive. One the test never let go of while a request waited on it fails the test.
    static void releaseAll() {
        for (const auto& weak : live()) {
            const auto held = weak.lock();
            if (!held) continue;
            if (held->isForgotten())
                ADD_FAILURE() << "a request to " << held->path_ << " was still held when the test ended";
            held->release();
        }
        live().clear();
    }
    int waiting() const {
        std::lock_guard lock(mutex_);
        return waiting_;
    }

private:
    static std::vector<std::weak_ptr<HeldAnswers>>& live() {  // main thread only
        static std::vector<std::weak_ptr<HeldAnswers>> holds;
        return holds;
    }

    bool isForgotten() const {
        std::lock_guard lock(mutex_);
        return waiting_ > 0 && !released_;
    }

    // Under the lock: the requests that came and are not let go yet, as requestsHeld counts them. They
    // stop counting as the test lets them go, not when the server's thread gets round to answering.
    void recountHeld() {
        const int held = released_ ? 0 : std::max(0, nextTicket_ - releasedTickets_);
        requestsHeld() += held - counted_;
        counted_ = held;
    }

    void waitForRelease() {
        std::unique_lock lock(mutex_);
        const int ticket = nextTicket_++;
        ++waiting_;
        recountHeld();
        platform::RunLoop::main().wake();  // for a test waiting on the main thread for this
        changed_.wait(lock, [&] { return released_ || ticket < releasedTickets_; });
        --waiting_;
    }

    std::string path_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool released_ = false;
    int waiting_ = 0;
    int nextTicket_ = 0;       // in the order the requests came
    int releasedTickets_ = 0;  // those below it answer
    int counted_ = 0;          // in requestsHeld
};

}  // namespace testsupport
