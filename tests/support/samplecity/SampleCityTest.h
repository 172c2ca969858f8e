#pragma once
#include "api/ApiResults.h"
#include "api/NetWorkHelper.h"
#include "api/RequestCallbacks.h"
#include "model/QRV_LocationManager.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "tests/support/AppTestFixture.h"
#include "tests/support/QuietNetwork.h"
#include "tests/support/UntilItHappens.h"
#include "tests/support/samplecity/HeldAnswers.h"
#include "tools/sample-server/CityTraffic.h"
#include "tools/sample-server/SampleCity.h"
#include "tools/sample-server/SampleServer.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace platform {
class Image;
}

namespace testsupport {

// The one sample city of this test program: the shared clients are made once per process, so every
// test talks to the server the environment started before the first test.
sampleserver::SampleServer& sampleCity();

// Each test starts with a fresh sample city (no devices, no favourites, no faults, an empty log),
// held at the minute the test began: picture addresses carry the minute they were served in, so a
// minute turning midway would make a list fetched twice point at new pictures, on a busy machine more
// often than on an idle one.
class SampleCityTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        sampleserver::pinCurrentMinute(sampleserver::wallClockMinute());
        server().clearFaults();
        server().clearRequests();
        sampleserver::registerSampleCity(server());
        QRV_LocationManager::forgetForNewRun();
    }
    // Answers still held are let go, so no server thread waits on behalf of a finished test. Fixtures
    // that wait for quiet as they end call HeldAnswers::releaseAll first.
    void TearDown() override {
        HeldAnswers::releaseAll();
        AppTest::TearDown();
        sampleserver::pinCurrentMinute(std::nullopt);
    }
    static sampleserver::SampleServer& server() { return sampleCity(); }

    // The requests the server took at one path, in order; the last of them, if any.
    static std::vector<sampleserver::Request> requestsTo(const std::string& path) {
        std::vector<sampleserver::Request> found;
        for (auto& request : server().requests())
            if (request.path == path) found.push_back(std::move(request));
        return found;
    }
    static std::optional<sampleserver::Request> lastRequest(const std::string& path) {
        auto found = requestsTo(path);
        if (found.empty()) return std::nullopt;
        return std::move(found.back());
    }

    // The picture behind an address, decoded; null when none came. The answer has a home of its own,
    // so one that comes after a failed wait writes to no finished call's variables.
    static std::shared_ptr<platform::Image> pictureAt(const std::string& url) {
        struct Reply {
            std::shared_ptr<platform::Image> picture;
            bool arrived = false;
        };
        const auto reply = std::make_shared<Reply>();
        NetWorkHelper::getImageFromUrl(
            url,
            [reply](std::shared_ptr<platform::Image> picture) {
                reply->picture = std::move(picture);
                reply->arrived = true;
            },
            [reply] { reply->arrived = true; });
        EXPECT_TRUE(waitForMain([&] { return reply->arrived; })) << url;
        return reply->picture;
    }
};

// Which callbacks of one request ran, in order, and whether every one ran on the main thread.
class CallbackLog {
public:
    template <class Result>
    RequestCallbacks<Result> callbacks() {
        RequestCallbacks<Result> callbacks;
        if constexpr (std::is_void_v<Result>) {
            callbacks.completed = [this] { note("completed"); };
        } else {
            callbacks.completed = [this](Result result) {
                note("completed");
                result_ = std::move(result);
            };
        }
        callbacks.failure = [this](platform::Json msg) {
            note("failure");
            msg_ = std::move(msg);
        };
        callbacks.offline = [this] { note("offline"); };
        callbacks.finally = [this] { note("finally"); };
        return callbacks;
    }

    bool completed() const { return !calls_.empty() && calls_.front() == "completed"; }
    bool ended() const { return !calls_.empty() && calls_.back() == "finally"; }
    // Runs main-thread work until finally has run.
    [[nodiscard]] bool waitForEnd() {
        return runUntilItHappens([this] { return ended(); });
    }

    const std::vector<std::string>& calls() const { return calls_; }
    bool allOnMainThread() const { return allOnMainThread_; }
    const platform::Json& msg() const { return msg_; }
    template <class Result>
    const Result& result() const {
        return std::any_cast<const Result&>(result_);
    }

private:
    void note(const char* call) {
        calls_.push_back(call);
        allOnMainThread_ = allOnMainThread_ && platform::RunLoop::main().isLoopThread();
    }

    std::vector<std::string> calls_;
    bool allOnMainThread_ = true;
    platform::Json msg_;
    std::any result_;
};

using Calls = std::vector<std::string>;

// Runs one operation until its finally has run; which callbacks ran.
template <class Result>
CallbackLog runToEnd(const std::function<void(RequestCallbacks<Result>)>& operation) {
    CallbackLog log;
    operation(log.template callbacks<Result>());
    EXPECT_TRUE(log.waitForEnd());
    return log;
}

// Runs one operation to its end, expecting it to complete; its result (an empty one when it did not).
template <class Result>
Result fetch(const std::function<void(RequestCallbacks<Result>)>& operation) {
    const CallbackLog log = runToEnd(operation);
    EXPECT_EQ(log.calls(), (Calls{"completed", "finally"}));
    if constexpr (!std::is_void_v<Result>) return log.completed() ? log.template result<Result>() : Result{};
}

// The records one list operation completes with, expecting it to complete (none when it did not, or
// completed without a list).
template <class T>
RecordList<T> fetchList(const std::function<void(ListCallbacks<T>)>& operation) {
    const CallbackLog log = runToEnd(operation);
    EXPECT_EQ(log.calls(), (Calls{"completed", "finally"}));
    const auto list = log.completed() ? log.template result<SharedRecordList<T>>() : nullptr;
    return list ? *list : RecordList<T>{};
}

}  // namespace testsupport
