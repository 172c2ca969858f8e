/*
 * Fetches text and pictures from a local SampleServer through NetWorkHelper and checks which
 * callback runs, how often, and on which thread. An Outcome hands its two callbacks to the fetch
 * and counts what comes back. The fixture's fetch helpers wait for the first callback and then
 * until the network is quiet, so a surplus callback is counted too. The last test steps the shared
 * background queue by hand, because a fetch without a completed callback gives nothing to wait
 * for.
 */
#include "api/NetWorkHelper.h"

#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/draw/Image.h"
#include "tests/support/AppTestFixture.h"
#include "tests/support/QuietNetwork.h"
#include "tools/sample-server/DiagramPictures.h"
#include "tools/sample-server/SampleServer.h"

#include <optional>
#include <string>

using platform::Bytes;
using sampleserver::SampleServer;

namespace {

// What a fetch answered: which callbacks ran, on which thread, with what.
template <class Value>
struct Outcome {
    // Counters rather than flags, so that a callback that runs twice shows up.
    int completedCalls = 0;
    int failureCalls = 0;
    // Starts true and can only turn false, so one call off the main thread is enough to spoil it.
    // It is also true when nothing ran, hence it has to be read together with the counts.
    bool allOnMainThread = true;
    Value value{};

    bool answered() const { return completedCalls + failureCalls > 0; }
    // The callback holds a pointer to this Outcome, which must therefore stay alive and in place
    // until no callback can come any more.
    std::function<void(Value)> completed() {
        return [this](Value v) {
            ++completedCalls;
            allOnMainThread = allOnMainThread && platform::RunLoop::main().isLoopThread();
            value = std::move(v);
        };
    }
    std::function<void()> failure() {
        return [this] {
            ++failureCalls;
            allOnMainThread = allOnMainThread && platform::RunLoop::main().isLoopThread();
        };
    }
};

class NetWorkHelperTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // A failure here ends SetUp and skips the test body, so no test runs without its server.
        ASSERT_TRUE(server.start());
        server.serveFile("/notes.txt", platform::bytesOf("京通快速路 畅通"), "text/plain; charset=utf-8");
        // In UTF-8 the byte 0xE9 opens a three-byte sequence; with nothing after it the text
        // cannot be decoded.
        server.serveFile("/latin1.txt", Bytes{'c', 'a', 'f', 0xE9}, "text/plain");
        server.serveFile("/empty.txt", Bytes{}, "text/plain");
        // The header claims a picture but the body is HTML, so the transfer succeeds and the
        // failure has to come from decoding.
        server.serveFile("/not-a-picture.png", platform::bytesOf("<html>moved</html>"), "image/png");
        pictureUrl = sampleserver::serveDiagramPicture(server, "7");
    }
    void TearDown() override {
        // The server stops before the base fixture is taken down, the reverse of the order in
        // SetUp.
        server.stop();
        AppTest::TearDown();
    }

    Outcome<std::string> fetchText(const std::string& url) {
        Outcome<std::string> outcome;
        NetWorkHelper::getStringFromUrl(url, outcome.completed(), outcome.failure());
        EXPECT_TRUE(waitForMain([&] { return outcome.answered(); })) << url;
        EXPECT_TRUE(testsupport::waitUntilQuiet()) << url;  // a second callback would have come by now
        return outcome;
    }
    Outcome<std::shared_ptr<platform::Image>> fetchImage(const std::string& url) {
        Outcome<std::shared_ptr<platform::Image>> outcome;
        NetWorkHelper::getImageFromUrl(url, outcome.completed(), outcome.failure());
        EXPECT_TRUE(waitForMain([&] { return outcome.answered(); })) << url;
        EXPECT_TRUE(testsupport::waitUntilQuiet()) << url;  // a second callback would have come by now
        return outcome;
    }

    SampleServer server;
    std::string pictureUrl;
    // Nothing listens on port 1 of the loopback, so connecting is refused at once.
    const std::string unreachable = "http://127.0.0.1:1/pictures/a.png";
};

TEST_F(NetWorkHelperTest, TextArrivesOnTheMainThreadOrFailsWithoutAReason) {
    struct Case {
        std::string path;
        std::optional<std::string> text;  // nothing: failure expected
    };
    const Case cases[] = {
        {"/notes.txt", "京通快速路 畅通"},
        {"/empty.txt", ""},
        {"/latin1.txt", std::nullopt},    // not UTF-8
        {"/no-such-page", std::nullopt},  // 404
    };
    for (const auto& [path, text] : cases) {
        const auto outcome = fetchText(server.baseUrl() + path);
        EXPECT_EQ(outcome.completedCalls + outcome.failureCalls, 1) << path;
        // An optional holding an empty string still counts as set: "/empty.txt" must complete once
        // with "", while a row with nullopt must not complete at all.
        EXPECT_EQ(outcome.completedCalls, text ? 1 : 0) << path;
        // After a failure the value is still the default empty string, which is what value_or("")
        // stands for.
        EXPECT_EQ(outcome.value, text.value_or("")) << path;
        EXPECT_TRUE(outcome.allOnMainThread) << path;
    }
}

TEST_F(NetWorkHelperTest, APictureIsDecodedAndHandedOverOnTheMainThread) {
    const auto outcome = fetchImage(pictureUrl);
    ASSERT_EQ(outcome.completedCalls, 1);
    EXPECT_EQ(outcome.failureCalls, 0);
    EXPECT_TRUE(outcome.allOnMainThread);
    // Stops the test before the sizes are read through a null pointer.
    ASSERT_NE(outcome.value, nullptr);
    EXPECT_EQ(outcome.value->width(), 480);
    EXPECT_EQ(outcome.value->height(), 360);
}

TEST_F(NetWorkHelperTest, EveryWayAPictureFetchCanGoWrongCallsFailureOnlyOnTheMainThread) {
    // In order: a refused connection, a body that does not decode, a missing page, an empty
    // address, text that is no address, and a scheme other than the web's.
    const std::string urls[] = {
        unreachable,
        server.baseUrl() + "/not-a-picture.png",
        server.baseUrl() + "/no-such-picture.png",
        "",
        "not a url at all",
        "file:///etc/hostname",  // only the web is fetched
    };
    for (const auto& url : urls) {
        const auto outcome = fetchImage(url);
        EXPECT_EQ(outcome.completedCalls, 0) << url;
        EXPECT_EQ(outcome.failureCalls, 1) << url;
        EXPECT_TRUE(outcome.allOnMainThread) << url;
    }
    EXPECT_EQ(fetchText(unreachable).failureCalls, 1);
}

// With the background queue held, the decode step only starts once the transfer has come back to
// the main thread; running it queues the answer, so the test knows when the fetch is over.
TEST_F(NetWorkHelperTest, ASuccessWithoutACompletedCallbackCallsNothing) {
    Outcome<std::shared_ptr<platform::Image>> outcome;
    platform::BackgroundQueue::shared().setManual(true);
    // The failure callback is real, so a success wrongly reported as a failure would be counted.
    NetWorkHelper::getImageFromUrl(pictureUrl, nullptr, outcome.failure());
    // The condition itself runs the queued work and reports how many tasks it ran, so the wait
    // ends as soon as the decode step has been found and executed.
    ASSERT_TRUE(waitForMain([] { return platform::BackgroundQueue::shared().runPending() > 0; }));
    platform::RunLoop::main().runUntilIdle();
    EXPECT_EQ(outcome.failureCalls, 0);
}

}  // namespace
