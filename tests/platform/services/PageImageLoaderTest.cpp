/*
 * Drives PageImageLoader against a sample server whose handlers run on threads of this same
 * program, and checks which addresses bring bytes, which bring nothing and what reaches the
 * server. Most tests pass addresses to fetch(), turn the main loop until pending() is zero, then
 * read what the callback stored in arrivals. The last two instead stall picture answers inside the
 * server, so that queued and running fetches can be told apart by counting the requests that came
 * in. Stalled handlers use the fixture's mutex and flag, so they must be released before the
 * server stops.
 */
#include "platform/services/web/PageImageLoader.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/net/ConnectionSlots.h"
#include "platform/net/HttpTransport.h"
#include "tests/support/AppTestFixture.h"
#include "tests/support/TestFiles.h"
#include "tools/sample-server/SampleServer.h"

#include <condition_variable>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using platform::Bytes;
using platform::HttpTransport;
using platform::PageImageLoader;
using sampleserver::Answer;
using sampleserver::SampleServer;

namespace {

// The zero byte and the 0xFF would be lost or altered on a path that handled the body as a C
// string or as UTF-8 text, so equality with this value shows that raw bytes came through.
const Bytes kPicture = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0xFF};

class PageImageLoaderTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        server.serveFile("/pictures/sign.png", kPicture, "image/png");
        server.handle("/pictures/gone.png",
                      [](const auto&) { return Answer::raw(404, "text/html", "gone"); });
        server.handle("/pictures/broken.png",
                      [](const auto&) { return Answer::raw(500, "text/html", "oops"); });
        server.handle("message/fetchRealTraff",
                      [](const auto&) { return Answer::ok(platform::Json::array()); });
        // A fatal failure in SetUp makes gtest skip the test body, but TearDown still runs.
        ASSERT_TRUE(server.start());
    }

    void TearDown() override {
        // Comes before stop(): a handler still waiting would otherwise stay blocked on members of
        // this fixture. Where nothing is held, or it was released already, this only sets the flag
        // again.
        releaseHeld();
        server.stop();
        AppTest::TearDown();
    }

    std::string pictureUrl(const std::string& name) const { return server.baseUrl() + "/pictures/" + name; }

    // Every answer the loader hands over, by address; each address may come once only.
    PageImageLoader::Arrived recordArrivals() {
        // The callback holds a bare pointer to the fixture, which is sound because the loaders are
        // locals of the test bodies and go before it does.
        return [this](const std::string& url, std::optional<Bytes> bytes) {
            EXPECT_TRUE(platform::RunLoop::main().isLoopThread());
            EXPECT_FALSE(arrivals.contains(url)) << url;
            arrivals[url] = std::move(bytes);
        };
    }

    // Pictures under "/pictures/held/" are answered only once released; the main loop is woken at each.
    void holdPictures() {
        // Each request is counted before it blocks, and the wait gives up the mutex, so further
        // requests can arrive and heldArrived() can be read meanwhile. The wake is needed because
        // the count changes on a server thread while the main loop waits for it.
        server.handlePrefix("/pictures/held/", [this](const sampleserver::Request&) {
            std::unique_lock lock(heldMutex_);
            ++heldArrived_;
            platform::RunLoop::main().wake();
            heldReleased_.wait(lock, [&] { return released_; });
            return Answer::raw(200, "image/png", "PNG");
        });
    }
    int heldArrived() {
        std::lock_guard lock(heldMutex_);
        return heldArrived_;
    }
    // The flag is set under the mutex so that a handler between testing it and falling asleep
    // cannot miss the notification. It is not reset: pictures asked for later in the same test are
    // answered without a wait.
    void releaseHeld() {
        std::lock_guard lock(heldMutex_);
        released_ = true;
        heldReleased_.notify_all();
    }

    SampleServer server;
    // A key with no value means the address was answered with nothing; a missing key means no
    // answer came.
    std::map<std::string, std::optional<Bytes>> arrivals;

private:
    std::mutex heldMutex_;
    std::condition_variable heldReleased_;
    int heldArrived_ = 0;
    bool released_ = false;
};

// Asked twice, an address is fetched once and answered once, on a later turn of the main loop.
TEST_F(PageImageLoaderTest, EachAddressIsFetchedOnceAndAnsweredOnALaterTurn) {
    PageImageLoader loader(recordArrivals());
    const std::string url = pictureUrl("sign.png");
    const std::string inlined = "data:image/png;base64,iVBORw==";
    for (const std::string& address : {url, inlined, url, inlined}) loader.fetch(address);
    EXPECT_EQ(loader.pending(), 2);
    // Even the data address, which needs no network, is not answered from inside fetch().
    EXPECT_TRUE(arrivals.empty());

    EXPECT_TRUE(waitForMain([&] { return loader.pending() == 0; }));
    // Gives a second answer for the same address the chance to arrive, which the callback would
    // report.
    platform::RunLoop::main().runUntilIdle();
    EXPECT_EQ(arrivals[url], kPicture);
    EXPECT_EQ(arrivals[inlined], (Bytes{0x89, 'P', 'N', 'G'}));
    EXPECT_EQ(server.requests().size(), 1u);
}

// Past the cap an address is answered with nothing and never fetched.
TEST_F(PageImageLoaderTest, PicturesPastTheCapAreAnsweredNothingWithoutAFetch) {
    PageImageLoader loader(recordArrivals());
    // Data addresses count towards the cap too, so it is filled without a single request and the
    // server's log must stay empty.
    for (int i = 0; i < PageImageLoader::kMaxPictures; ++i)
        loader.fetch("data:image/gif;base64," + std::to_string(1000 + i));  // four digits: three bytes
    loader.fetch(pictureUrl("sign.png"));
    loader.fetch("data:,past");
    EXPECT_TRUE(waitForMain([&] { return loader.pending() == 0; }));

    // The size is compared before the lookups, because operator[] adds an entry for an address
    // that never arrived.
    EXPECT_EQ(arrivals.size(), size_t{PageImageLoader::kMaxPictures + 2});
    EXPECT_EQ(arrivals["data:image/gif;base64,1299"].value_or(Bytes{}).size(), 3u);
    EXPECT_EQ(arrivals[pictureUrl("sign.png")], std::nullopt);
    EXPECT_EQ(arrivals["data:,past"], std::nullopt);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(PageImageLoaderTest, DataAddressesAreDecodedAndMalformedOnesAnsweredNothing) {
    struct Case {
        std::string url;
        std::optional<Bytes> expected;
    };
    // An empty text after the comma is a picture of no bytes, while a missing comma is a failure.
    // Only the first comma divides the address, so "data:,a,b" gives "a,b".
    const Case cases[] = {
        {"data:image/png;base64,iVBORw==", Bytes{0x89, 'P', 'N', 'G'}},
        {"DATA:image/png;BASE64,iVBO\nRw==",
         Bytes{0x89, 'P', 'N', 'G'}},  // line breaks in the text are skipped
        {"data:;base64,", Bytes{}},
        {"data:image/svg+xml;charset=utf-8,%3Csvg%2F%3E", platform::bytesOf("<svg/>")},
        {"data:,a,b", platform::bytesOf("a,b")},
        {"data:image/png;base64,iVBORw=", std::nullopt},  // padding short
        {"data:image/png;base64,iVB*Rw==", std::nullopt},
        {"data:image/png;base64", std::nullopt},  // no data at all
        {"data:text/plain,%zz", std::nullopt},
        {"data:image/png,%89PNG", Bytes{0x89, 'P', 'N', 'G'}},  // escaped bytes need not be text
        {"dat:,x", std::nullopt},
        {"ftp://example.org/a.png", std::nullopt},
        {"", std::nullopt},
    };
    PageImageLoader loader(recordArrivals());
    for (const Case& c : cases) loader.fetch(c.url);
    EXPECT_TRUE(waitForMain([&] { return loader.pending() == 0; }));
    for (const Case& c : cases) EXPECT_EQ(arrivals[c.url], c.expected) << c.url;
}

// Only absolute local paths are read, and only up to what an HTTP answer may hold.
TEST_F(PageImageLoaderTest, FileAddressesAreReadWithinABound) {
    const std::filesystem::path picture = home() / "bundle" / "sign.png";
    std::filesystem::create_directories(picture.parent_path());
    ASSERT_TRUE(platform::writeFileAtomically(picture, kPicture));
    const std::filesystem::path huge = home() / "bundle" / "huge.png";
    ASSERT_TRUE(testsupport::makeHugeFile(huge));
    struct Case {
        std::string url;
        std::optional<Bytes> expected;
    };
    const Case cases[] = {
        {"file://" + picture.string(), kPicture},
        {"file://" + picture.string() + "?v=2#top", kPicture},
        {"file://" + huge.string(), std::nullopt},
        {"file://" + (home() / "missing.png").string(), std::nullopt},
        {"file://otherhost" + picture.string(), std::nullopt},
        {"file:bundle/sign.png", std::nullopt},
    };
    PageImageLoader loader(recordArrivals());
    for (const Case& c : cases) loader.fetch(c.url);
    EXPECT_TRUE(waitForMain([&] { return loader.pending() == 0; }));
    for (const Case& c : cases) EXPECT_EQ(arrivals[c.url], c.expected) << c.url;
}

TEST_F(PageImageLoaderTest, OnlyASuccessfulAnswerBringsAPicture) {
    // Starting and stopping a second server yields a well-formed address at which that server no
    // longer answers.
    SampleServer stopped;
    ASSERT_TRUE(stopped.start());
    const std::string unreachable = stopped.baseUrl() + "/pictures/sign.png";
    stopped.stop();
    const std::map<std::string, std::optional<Bytes>> expected = {
        {pictureUrl("sign.png"), kPicture},
        {pictureUrl("gone.png"), std::nullopt},
        {pictureUrl("broken.png"), std::nullopt},
        {unreachable, std::nullopt},
    };
    PageImageLoader loader(recordArrivals());
    for (const auto& [url, bytes] : expected) loader.fetch(url);
    EXPECT_TRUE(waitForMain([&] { return loader.pending() == 0; }));
    // Comparing whole maps also demands that the failed addresses were answered, each with an
    // empty value, and that nothing else arrived.
    EXPECT_EQ(arrivals, expected);
}

// Leaving the page gives up its pictures at once: those queued never reach the server, those under way
// stop counting, and no answer is handed over, not even one already decoded or read.
TEST_F(PageImageLoaderTest, DestroyingTheLoaderGivesUpEveryFetch) {
    holdPictures();
    const std::filesystem::path picture = home() / "sign.png";
    ASSERT_TRUE(platform::writeFileAtomically(picture, kPicture));
    auto loader = std::make_unique<PageImageLoader>(recordArrivals());
    for (int i = 0; i < 20; ++i) loader->fetch(pictureUrl("held/" + std::to_string(i) + ".png"));
    // Once this many are stalled, the background connections are all taken and the rest of the
    // twenty are still queued; the unfinished count covers both kinds.
    EXPECT_TRUE(waitForMain([&] { return heldArrived() >= platform::kBackgroundConnectionsPerHost; }));
    EXPECT_EQ(HttpTransport::shared().transfersUnfinished(), 20);
    loader->fetch("data:,x");
    loader->fetch("file://" + picture.string());

    // The main loop has not turned since the last two fetches, so their answers cannot have been
    // handed over yet.
    loader.reset();
    EXPECT_EQ(HttpTransport::shared().transfersUnfinished(), 0);
    // The order matters: stalled handlers are let go, background work runs out, then the main loop
    // takes whatever was posted. Only after that does an empty map prove that nothing is delivered
    // late.
    releaseHeld();
    platform::BackgroundQueue::shared().waitUntilIdle();
    platform::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(arrivals.empty());
    // Equality is the point: a queued picture that survived would have raised the count once a
    // connection came free.
    EXPECT_EQ(heldArrived(), platform::kBackgroundConnectionsPerHost);
}

// A page's pictures wait behind the app's own requests: with a page's worth queued and the pictures under
// way stalled, the app's next request is answered at once.
TEST_F(PageImageLoaderTest, TheAppsRequestsGoAheadOfAPagesPictures) {
    holdPictures();
    PageImageLoader loader(recordArrivals());
    for (int i = 0; i < PageImageLoader::kMaxPictures; ++i)
        loader.fetch(pictureUrl("held/" + std::to_string(i) + ".png"));
    EXPECT_TRUE(waitForMain([&] { return heldArrived() >= platform::kBackgroundConnectionsPerHost; }));

    for (int round = 0; round < 2; ++round) {  // the second over a connection the first left open
        std::optional<long> status;
        platform::httpPostForm(server.actionUrl("message/fetchRealTraff"), std::nullopt, {},
                               [&](const platform::HttpResponse& response) { status = response.status; });
        // The wait also ends if one more picture reaches the server, since that picture went ahead
        // of the app's request; the status is then still empty and the next check fails without
        // waiting longer.
        EXPECT_TRUE(waitForMain(
            [&] { return status.has_value() || heldArrived() > platform::kBackgroundConnectionsPerHost; }));
        EXPECT_EQ(status, 200);
    }
    EXPECT_EQ(heldArrived(), platform::kBackgroundConnectionsPerHost);
    // No picture was released, so all are still pending, and the loader is destroyed in that state
    // before TearDown lets the handlers go.
    EXPECT_EQ(loader.pending(), PageImageLoader::kMaxPictures);
    EXPECT_TRUE(arrivals.empty());
}

}  // namespace
