#include "platform/net/HttpTransport.h"

#include "platform/core/RunLoop.h"
#include "platform/net/ConnectionSlots.h"
#include "tests/support/AppTestFixture.h"
#include "tools/sample-server/SampleServer.h"

#include <condition_variable>
#include <future>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <thread>

using platform::Bytes;
using platform::HttpMethod;
using platform::HttpRequest;
using platform::HttpResponse;
using platform::HttpTransport;
using platform::Json;
using sampleserver::Answer;
using sampleserver::Fault;
using sampleserver::SampleServer;

namespace {

class HttpTransportTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(server.start());
        HttpTransport::shared().clearCookies();  // the store is the process's, and cookies ignore ports
    }

    void TearDown() override {
        HttpTransport::shared().setTimeouts({});
        server.stop();
        AppTest::TearDown();
    }

    // Starts a call with a completion and waits for it; the completion must come on the main thread.
    template <typename Result, typename Start>
    static Result completionOf(Start start) {
        std::optional<Result> result;
        start([&](Result value) {
            EXPECT_TRUE(platform::RunLoop::main().isLoopThread());
            result = std::move(value);
        });
        EXPECT_TRUE(waitForMain([&] { return result.has_value(); }));
        return result.value_or(Result{});
    }

    HttpResponse send(HttpRequest request) {
        return completionOf<HttpResponse>(
            [&](auto done) { HttpTransport::shared().send(std::move(request), std::move(done)); });
    }

    HttpResponse post(const std::string& action) {
        return send({HttpMethod::Post, server.actionUrl(action), {}, std::nullopt});
    }

    SampleServer server;
};

TEST_F(HttpTransportTest, EachServerFaultReachesTheCallerAsItsOwnOutcome) {
    server.handle("poi/fetchCameraRoads", [](const auto&) {
        return Answer::ok(Json::array({Json::object({{"name", "中山路"}})}));
    });
    const std::string normal = R"({"status":"OK","data":[{"name":"中山路"}],"msg":""})";
    struct Case {
        Fault fault;
        long status;
        std::string contentType;
        std::string body;
    };
    const Case cases[] = {
        {Fault::None, 200, "application/json", normal},
        {Fault::Refused, 200, "application/json", R"({"status":"ERR","msg":"操作失败"})"},
        {Fault::LowerCaseOk, 200, "application/json",
         R"({"status":"ok","data":[{"name":"中山路"}],"msg":""})"},
        {Fault::ServerError, 500, "application/json", normal},
        {Fault::HtmlPage, 200, "text/html", "<html><body>Service temporarily unavailable</body></html>"},
        {Fault::EmptyBody, 200, "application/json", ""},
        {Fault::NotJson, 200, "application/json", "Fatal error: database connection failed"},
        {Fault::TruncatedJson, 200, "application/json", normal.substr(0, normal.size() / 2)},
        {Fault::DataMissing, 200, "application/json", R"({"status":"OK","msg":""})"},
        {Fault::DataNull, 200, "application/json", R"({"status":"OK","data":null,"msg":""})"},
        {Fault::DataWrongKind, 200, "application/json",
         R"({"status":"OK","data":"not what you expected","msg":""})"},
        {Fault::JsonNull, 200, "application/json", "null"},
    };
    for (const Case& expected : cases) {
        server.setFault("poi/fetchCameraRoads", expected.fault);
        const HttpResponse response = post("poi/fetchCameraRoads");
        const int fault = static_cast<int>(expected.fault);
        EXPECT_FALSE(response.isTransportFailure()) << fault;
        EXPECT_EQ(response.status, expected.status) << fault;
        EXPECT_EQ(response.contentType, expected.contentType) << fault;
        EXPECT_EQ(response.body, expected.body) << fault;
    }
}

TEST_F(HttpTransportTest, AStalledAnswerEndsAtTheTimeOutAsATransportError) {
    server.setFault("poi/fetchCameraRoads", Fault::Stall);
    HttpTransport::shared().setTimeouts({.connectSeconds = 1, .totalSeconds = 1});

    const HttpResponse response = post("poi/fetchCameraRoads");

    EXPECT_TRUE(response.isTransportFailure());
    EXPECT_EQ(response.status, 0);
}

TEST_F(HttpTransportTest, TransfersOfAResetRunLoopEndAtOnceAndTheirAnswersAreDropped) {
    server.setFault("poi/fetchCameraRoads", Fault::Stall);
    server.handle("poi/fetchCameraRegions", [](const auto&) { return Answer::ok(Json::array()); });
    int staleAnswers = 0;
    for (int i = 0; i < 6; ++i) {  // several under way at once
        HttpTransport::shared().send(
            {HttpMethod::Post, server.actionUrl("poi/fetchCameraRoads"), {}, std::nullopt},
            [&](const HttpResponse&) { ++staleAnswers; });
    }
    EXPECT_EQ(HttpTransport::shared().transfersUnfinished(), 6);

    platform::RunLoop::main().useVirtualClock();  // as the next test begins
    EXPECT_EQ(HttpTransport::shared().transfersUnfinished(), 0);
    // The stalled transfers have ended: a new one is answered well before their time-out.
    EXPECT_EQ(post("poi/fetchCameraRegions").status, 200);
    EXPECT_TRUE(waitForMain([] { return HttpTransport::shared().transfersUnfinished() == 0; }));
    platform::RunLoop::main().runUntilIdle();
    EXPECT_EQ(staleAnswers, 0);
}

// A request sent from the main thread leaves from send() itself on the open connection, before the main
// loop runs again. Its answer then waits for the loop however long the main thread is busy, and the
// transfer counts as unfinished until its completion has run there: a waiter never sees the answer as
// taken in before it has been.
TEST_F(HttpTransportTest, ARequestLeavesFromSendAndItsAnswerWaitsForTheMainLoop) {
    std::promise<void> secondArrived;
    std::atomic<int> arrived = 0;
    server.handle("poi/fetchCameraRegions", [&](const auto&) {
        if (++arrived == 2) secondArrived.set_value();
        return Answer::ok(Json::array({"越秀区"}));
    });
    EXPECT_EQ(post("poi/fetchCameraRegions").status, 200);  // opens the connection
    bool completed = false;
    HttpTransport::shared().send(
        {HttpMethod::Post, server.actionUrl("poi/fetchCameraRegions"), {}, std::nullopt},
        [&](const HttpResponse& response) {
            EXPECT_EQ(response.status, 200);
            EXPECT_EQ(HttpTransport::shared().transfersUnfinished(), 1);
            completed = true;
        });
    // The main loop is not run meanwhile: a request that never left ends in the test program's time-out.
    secondArrived.get_future().wait();
    EXPECT_FALSE(completed);
    EXPECT_EQ(HttpTransport::shared().transfersUnfinished(), 1);

    EXPECT_TRUE(waitForMain([&] { return completed; }));
    EXPECT_EQ(HttpTransport::shared().transfersUnfinished(), 0);
}

// Transfers under way together, sent from the main thread and from another, completing on the main loop
// and off it: each completion runs once, with its own answer, and the count falls to nothing.
TEST_F(HttpTransportTest, TransfersUnderWayTogetherEachCompleteOnceWithTheirOwnAnswer) {
    server.handle("poi/fetchCameraRoads", [](const sampleserver::Request& request) {
        return Answer::ok(Json(request.field("page").value_or("")));
    });
    constexpr int kEach = 8;
    struct Way {
        bool fromAnotherThread;
        bool completingOffMain;
    };
    const Way ways[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    std::mutex mutex;
    std::map<std::string, int> completions;  // by page
    const auto sendPage = [&](const std::string& page, bool completingOffMain) {
        HttpRequest request =
            platform::formPost(server.actionUrl("poi/fetchCameraRoads"), {{{"page", page}}}, {});
        auto completion = [&, page, completingOffMain](const HttpResponse& response) {
            EXPECT_EQ(platform::RunLoop::main().isLoopThread(), !completingOffMain) << page;
            EXPECT_EQ(Json::parse(response.body).value_or(Json())["data"], Json(page)) << page;
            std::lock_guard lock(mutex);
            ++completions[page];
        };
        if (completingOffMain)
            return HttpTransport::shared().sendCompletingOnWorker(std::move(request), completion);
        return HttpTransport::shared().send(std::move(request), completion);
    };
    for (size_t way = 0; way < std::size(ways); ++way) {
        const auto sendAll = [&, way] {
            for (int i = 0; i < kEach; ++i)
                sendPage(std::to_string(way * kEach + i), ways[way].completingOffMain);
        };
        if (ways[way].fromAnotherThread) {
            std::thread(sendAll).join();
        } else {
            sendAll();
        }
    }
    const size_t expected = std::size(ways) * kEach;
    EXPECT_TRUE(waitForMain([&] {
        std::lock_guard lock(mutex);
        return completions.size() == expected && HttpTransport::shared().transfersUnfinished() == 0;
    }));
    std::lock_guard lock(mutex);
    for (const auto& [page, count] : completions) EXPECT_EQ(count, 1) << page;
}

TEST_F(HttpTransportTest, ACookieSetInOneAnswerGoesWithLaterRequestsFromAnyThread) {
    server.handle("tuoche/fetchCaptchaImage",
                  [](const auto&) { return Answer::ok(Json::object()).setCookie("PHPSESSID", "captcha-7"); });
    server.handle("tuoche/query", [](const auto&) { return Answer::ok(Json::array()); });

    post("tuoche/query");
    EXPECT_EQ(server.lastRequest()->cookie("PHPSESSID"), std::nullopt);
    post("tuoche/fetchCaptchaImage");

    std::thread([&] {
        HttpTransport::shared().sendAndWait(
            {HttpMethod::Post, server.actionUrl("tuoche/query"), {}, std::nullopt});
    }).join();
    EXPECT_EQ(server.lastRequest()->cookie("PHPSESSID"), "captcha-7");

    HttpTransport::shared().clearCookies();
    post("tuoche/query");
    EXPECT_EQ(server.lastRequest()->cookie("PHPSESSID"), std::nullopt);
}

// Holds answers until as many requests as a host has connections wait at once, so that every
// connection the client would open is open together.
class AnswerGate {
public:
    void pass() {
        std::unique_lock lock(mutex_);
        if (++waiting_ >= platform::kConnectionsPerHost) openLocked();
        opened_.wait(lock, [&] { return open_; });
    }
    void open() {
        std::lock_guard lock(mutex_);
        openLocked();
    }

private:
    void openLocked() {
        open_ = true;
        opened_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable opened_;
    int waiting_ = 0;
    bool open_ = false;
};

struct HoldingServer {
    HoldingServer() {
        server.handle("poi/fetchCameraRoads", [this](const auto&) {
            gate.pass();
            return Answer::ok(Json::array());
        });
    }
    ~HoldingServer() { gate.open(); }  // no handler waits on past the test, keeping the server from stopping
    HttpRequest request() const {
        return {HttpMethod::Post, server.actionUrl("poi/fetchCameraRoads"), {}, {}};
    }

    AnswerGate gate;
    SampleServer server;
};

// A burst to one host shares a few connections, whichever way it is sent: the requests past them wait
// their turn, and every one is answered.
TEST_F(HttpTransportTest, ABurstSharesAFewConnectionsAndEveryRequestIsAnswered) {
    constexpr int kBurst = 50;
    constexpr int kBlockingCallers = 12;
    struct Way {
        const char* name;
        int requests;
        std::function<void(HttpRequest, std::atomic<int>& answered)> send;
    };
    const auto countAnswer = [](std::atomic<int>& answered) {
        return [&answered](const HttpResponse& response) { answered += response.status == 200; };
    };
    std::vector<std::thread> callers;
    const Way ways[] = {
        {"completing on the main loop", kBurst,
         [&](HttpRequest request, std::atomic<int>& answered) {
             HttpTransport::shared().send(std::move(request), countAnswer(answered));
         }},
        {"completing off the main thread", kBurst,
         [&](HttpRequest request, std::atomic<int>& answered) {
             HttpTransport::shared().sendCompletingOnWorker(std::move(request), countAnswer(answered));
         }},
        {"waited for on threads of their own", kBlockingCallers,
         [&](HttpRequest request, std::atomic<int>& answered) {
             callers.emplace_back([request = std::move(request), answer = countAnswer(answered)] {
                 answer(HttpTransport::shared().sendAndWait(request));
                 platform::RunLoop::main().wake();  // the answer came on this thread, not as a task
             });
         }},
    };
    for (const Way& way : ways) {
        HoldingServer holding;
        ASSERT_TRUE(holding.server.start());
        std::atomic<int> answered = 0;
        for (int i = 0; i < way.requests; ++i) way.send(holding.request(), answered);

        EXPECT_TRUE(waitForMain([&] { return answered == way.requests; })) << way.name;
        holding.gate.open();
        for (std::thread& caller : std::exchange(callers, {})) caller.join();
        EXPECT_EQ(answered, way.requests) << way.name;
        EXPECT_EQ(holding.server.mostConnectionsAtOnce(), platform::kConnectionsPerHost) << way.name;
    }
}

// A server whose pictures ("/pictures/N.jpg") are answered only when released, oldest arrival first; the
// app's request "message/fetchRealTraff" is answered at once. It keeps the order in which requests came,
// and wakes the main loop at each, so a test can wait for it there.
class HeldPictures {
public:
    HeldPictures() {
        server.handlePrefix("/pictures/", [this](const sampleserver::Request& request) {
            std::unique_lock lock(mutex_);
            const int arrival = arrived_++;
            arrivals_.push_back(request.path);
            platform::RunLoop::main().wake();
            released_.wait(lock, [&] { return arrival < releasedCount_; });
            return Answer::raw(200, "image/jpeg", "JFIF");
        });
        server.handle("message/fetchRealTraff", [this](const sampleserver::Request& request) {
            std::lock_guard lock(mutex_);
            arrivals_.push_back(request.path);
            return Answer::ok(Json::array());
        });
    }
    ~HeldPictures() {
        release(std::numeric_limits<int>::max() / 2);
        server.stop();
    }

    std::string pictureUrl(int number) const {
        return server.baseUrl() + "/pictures/" + std::to_string(number) + ".jpg";
    }
    HttpRequest picture(int number, platform::HttpPriority priority) const {
        HttpRequest request{HttpMethod::Get, pictureUrl(number), {}, std::nullopt};
        request.priority = priority;
        return request;
    }
    HttpRequest appRequest() const {
        return {HttpMethod::Post, server.actionUrl("message/fetchRealTraff"), {}, std::nullopt};
    }
    // Pictures held or answered.
    int arrived() const {
        std::lock_guard lock(mutex_);
        return arrived_;
    }
    std::vector<std::string> arrivals() const {
        std::lock_guard lock(mutex_);
        return arrivals_;
    }
    // Lets the `count` oldest held answers go.
    void release(int count) {
        std::lock_guard lock(mutex_);
        releasedCount_ += count;
        released_.notify_all();
    }

    SampleServer server;

private:
    mutable std::mutex mutex_;
    std::condition_variable released_;
    int arrived_ = 0;
    std::vector<std::string> arrivals_;
    int releasedCount_ = 0;
};

// Given up while queued or under way, a transfer's completion never runs, it stops counting at once, and
// a queued one never reaches the server; an answer already read but not yet handed over is dropped too.
// Cancelling what has finished, or what never was, changes nothing.
TEST_F(HttpTransportTest, ACancelledTransferNeverCompletesAndLeavesItsPlaceToTheNext) {
    HeldPictures held;
    ASSERT_TRUE(held.server.start());
    HttpTransport& transport = HttpTransport::shared();
    std::set<int> completed;
    std::vector<HttpTransport::TransferId> ids;
    const int sent = platform::kConnectionsPerHost + 2;
    for (int i = 0; i < sent; ++i) {
        ids.push_back(transport.send(held.picture(i, platform::HttpPriority::Normal),
                                     [&, i](const HttpResponse&) { completed.insert(i); }));
    }
    EXPECT_TRUE(waitForMain([&] { return held.arrived() == platform::kConnectionsPerHost; }));

    transport.cancel(ids[platform::kConnectionsPerHost]);  // queued
    transport.cancel(ids[0]);                              // under way: the last one queued takes its place
    EXPECT_EQ(transport.transfersUnfinished(), sent - 2);
    EXPECT_TRUE(waitForMain([&] { return held.arrived() == platform::kConnectionsPerHost + 1; }));
    held.release(sent);
    EXPECT_TRUE(waitForMain([&] { return transport.transfersUnfinished() == 0; }));
    EXPECT_EQ(completed, (std::set<int>{1, 2, 3, 5}));
    std::set<std::string> paths;
    for (const auto& request : held.server.requests()) paths.insert(request.path);
    EXPECT_FALSE(paths.contains("/pictures/4.jpg"));

    for (HttpTransport::TransferId stale : {ids[1], ids[0], HttpTransport::TransferId{0}, ids.back() + 1000})
        transport.cancel(stale);
    // The answer is read and its completion is on its way to the main loop when the cancel comes.
    bool lateCompleted = false;
    HttpTransport::TransferId late = 0;
    platform::RunLoop::main().setPostObserver([&] { transport.cancel(late); });
    late =
        transport.send({HttpMethod::Post, held.server.actionUrl("message/fetchRealTraff"), {}, std::nullopt},
                       [&](const HttpResponse&) { lateCompleted = true; });
    EXPECT_TRUE(waitForMain([&] { return transport.transfersUnfinished() == 0; }));
    platform::RunLoop::main().setPostObserver(nullptr);
    platform::RunLoop::main().runUntilIdle();
    EXPECT_FALSE(lateCompleted);
    EXPECT_EQ(
        send({HttpMethod::Post, held.server.actionUrl("message/fetchRealTraff"), {}, std::nullopt}).status,
        200);
}

// Background transfers never hold a host's last connection, and a normal request waiting with them
// takes the next connection that comes free.
TEST_F(HttpTransportTest, AnAppRequestGoesAheadOfQueuedBackgroundTransfers) {
    HeldPictures held;
    ASSERT_TRUE(held.server.start());
    HttpTransport& transport = HttpTransport::shared();
    const auto appRequest = [&](bool& answered) {
        transport.send(held.appRequest(),
                       [&answered](const HttpResponse& response) { answered = response.status == 200; });
    };
    for (int i = 0; i < 20; ++i)
        transport.send(held.picture(i, platform::HttpPriority::Background), [](const HttpResponse&) {});
    EXPECT_TRUE(waitForMain([&] { return held.arrived() >= platform::kBackgroundConnectionsPerHost; }));
    bool firstAnswered = false;
    appRequest(firstAnswered);
    EXPECT_TRUE(waitForMain(
        [&] { return firstAnswered || held.arrived() > platform::kBackgroundConnectionsPerHost; }));
    EXPECT_TRUE(firstAnswered);
    EXPECT_EQ(held.arrived(), platform::kBackgroundConnectionsPerHost);

    // Every connection to the host busy: the app's request waits, and is next.
    transport.send(held.picture(100, platform::HttpPriority::Normal), [](const HttpResponse&) {});
    EXPECT_TRUE(waitForMain([&] { return held.arrived() == platform::kConnectionsPerHost; }));
    bool secondAnswered = false;
    appRequest(secondAnswered);
    held.release(1);
    EXPECT_TRUE(waitForMain([&] { return held.arrivals().size() > platform::kConnectionsPerHost + 1; }));
    const std::vector<std::string> arrivals = held.arrivals();
    EXPECT_EQ(arrivals[platform::kConnectionsPerHost + 1], "message/fetchRealTraff");
    held.release(100);
    EXPECT_TRUE(waitForMain([&] { return secondAnswered && transport.transfersUnfinished() == 0; }));
}

// Twenty thousand pictures queued behind a host's busy connections and given up from all over the queue:
// the app's request still goes first, the few left start in the order they were asked for, one per
// connection freed, and nothing given up reaches the server.
TEST_F(HttpTransportTest, ThousandsQueuedLeaveInOrderAndCanBeGivenUpFromAnywhere) {
    HeldPictures held;
    ASSERT_TRUE(held.server.start());
    HttpTransport& transport = HttpTransport::shared();
    int answered = 0;
    const auto send = [&](HttpRequest request) {
        return transport.send(std::move(request),
                              [&](const HttpResponse& response) { answered += response.status == 200; });
    };
    for (int i = 0; i < platform::kConnectionsPerHost; ++i)
        send(held.picture(i, platform::HttpPriority::Normal));
    EXPECT_TRUE(waitForMain([&] { return held.arrived() == platform::kConnectionsPerHost; }));
    constexpr int kQueued = 20'000;
    const std::set<int> kept = {kQueued / 3, kQueued / 2, kQueued - 1};
    std::vector<HttpTransport::TransferId> ids;
    for (int i = 0; i < kQueued; ++i)
        ids.push_back(
            send(held.picture(platform::kConnectionsPerHost + i, platform::HttpPriority::Background)));
    send(held.appRequest());
    for (int i = 0; i < kQueued; i += 2) {
        if (!kept.contains(i)) transport.cancel(ids[i]);
    }
    for (int i = kQueued - 1; i > 0; i -= 2) {
        if (!kept.contains(i)) transport.cancel(ids[i]);
    }
    EXPECT_EQ(transport.transfersUnfinished(), platform::kConnectionsPerHost + 1 + int(kept.size()));

    // Each held answer let go frees one connection, and the next in line takes it: the app's request first.
    std::vector<std::string> expected = {"message/fetchRealTraff"};
    for (const int i : kept)
        expected.push_back("/pictures/" + std::to_string(platform::kConnectionsPerHost + i) + ".jpg");
    const auto nextArrivals = [&] {
        const std::vector<std::string> arrivals = held.arrivals();
        return std::vector(arrivals.begin() + platform::kConnectionsPerHost, arrivals.end());
    };
    held.release(1);
    EXPECT_TRUE(waitForMain([&] { return nextArrivals().size() == 2; }));
    for (size_t arrived = 2; arrived < expected.size(); ++arrived) {
        held.release(1);
        EXPECT_TRUE(waitForMain([&] { return nextArrivals().size() == arrived + 1; }));
    }
    EXPECT_EQ(nextArrivals(), expected);
    held.release(int(kept.size()) + platform::kConnectionsPerHost);
    EXPECT_TRUE(waitForMain([&] { return transport.transfersUnfinished() == 0; }));
    EXPECT_EQ(answered, platform::kConnectionsPerHost + int(expected.size()));
}

TEST_F(HttpTransportTest, AFormPostArrivesWithItsHeadersAndFieldsAsSent) {
    const std::string photo(300'000, 'Q');  // large enough that curl would otherwise ask "100 Continue"
    const platform::FormFields fields = {
        {"name", "a b&c=d/e.f"}, {"city", "广州"}, {"ids", "1,2"}, {"photo", photo}};
    const platform::HttpHeaders headers = {{"Accept", "application/json"}, {"User-Agent", "TrafficInfo/1.0"}};
    completionOf<HttpResponse>([&](auto done) {
        platform::httpPostForm(server.actionUrl("report/upload"), fields, headers, std::move(done));
    });

    const auto request = server.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->path, "report/upload");
    EXPECT_EQ(request->header("Accept"), "application/json");
    EXPECT_EQ(request->header("User-Agent"), "TrafficInfo/1.0");
    EXPECT_EQ(request->header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
    EXPECT_EQ(request->header("Expect"), std::nullopt);
    EXPECT_EQ(request->body, "name=a%20b%26c%3Dd%2Fe%2Ef&city=%E5%B9%BF%E5%B7%9E&ids=1,2&photo=" + photo);
    const std::map<std::string, std::string> decoded(fields.begin(), fields.end());
    EXPECT_EQ(request->fields, decoded);
}

TEST_F(HttpTransportTest, APostWithoutFieldsIsEmptyAndHasNoContentType) {
    for (const std::optional<platform::FormFields>& fields :
         {std::optional<platform::FormFields>(), std::optional(platform::FormFields{})}) {
        completionOf<HttpResponse>([&](auto done) {
            platform::httpPostForm(server.actionUrl("poi/fetchDadui"), fields, {}, std::move(done));
        });

        const auto request = server.lastRequest();
        ASSERT_TRUE(request);
        EXPECT_EQ(request->method, "POST");
        EXPECT_EQ(request->body, "");
        EXPECT_EQ(request->header("Content-Type"), std::nullopt) << (fields ? "an empty list" : "nothing");
    }
}

TEST_F(HttpTransportTest, ARedirectIsFollowedAndAPostGoesOnAsAGet) {
    server.serveFile("/pictures/event.jpg", platform::bytesOf("JFIF picture"), "image/jpeg");
    server.handle("/pictures/moved.jpg",
                  [](const auto&) { return Answer::redirect(301, "/pictures/event.jpg"); });
    server.handle("report/upload", [](const auto&) { return Answer::redirect(302, "/pictures/event.jpg"); });

    const HttpResponse fetched =
        send({HttpMethod::Get, server.baseUrl() + "/pictures/moved.jpg", {}, std::nullopt});
    EXPECT_EQ(fetched.status, 200);
    EXPECT_EQ(fetched.contentType, "image/jpeg");
    EXPECT_EQ(fetched.body, "JFIF picture");

    const HttpResponse posted = send({HttpMethod::Post, server.actionUrl("report/upload"), {}, "photo=QQ"});
    EXPECT_EQ(posted.status, 200);
    EXPECT_EQ(posted.body, "JFIF picture");
    const auto followed = server.lastRequest();
    ASSERT_TRUE(followed);
    EXPECT_EQ(followed->method, "GET");
    EXPECT_EQ(followed->path, "/pictures/event.jpg");
    EXPECT_EQ(followed->body, "");
}

TEST_F(HttpTransportTest, ARedirectLoopOrARedirectOffTheWebEndsAsATransportError) {
    server.handle("/loop", [](const auto&) { return Answer::redirect(302, "/loop"); });
    server.handle("/elsewhere", [](const auto&) { return Answer::redirect(302, "file:///etc/hostname"); });
    struct Case {
        std::string path;
        size_t requestsSeen;
    };
    const Case cases[] = {{"/loop", 6}, {"/elsewhere", 1}};  // a loop: the request and five redirects
    for (const auto& [path, requestsSeen] : cases) {
        server.clearRequests();
        const HttpResponse response = send({HttpMethod::Get, server.baseUrl() + path, {}, std::nullopt});
        EXPECT_TRUE(response.isTransportFailure()) << path;
        EXPECT_EQ(server.requests().size(), requestsSeen) << path;
    }
}

TEST_F(HttpTransportTest, UnreachableOrUnusableUrlsGiveATransportError) {
    SampleServer stopped;
    ASSERT_TRUE(stopped.start());
    stopped.stop();
    for (const std::string& url : {stopped.actionUrl("poi/fetchDadui"), std::string("file:///etc/hostname"),
                                   std::string("not a url"), std::string()}) {
        const HttpResponse response = send({HttpMethod::Get, url, {}, std::nullopt});
        EXPECT_TRUE(response.isTransportFailure()) << url;
    }
}

TEST_F(HttpTransportTest, AnOffMainCompletionGetsTheWholeAnswerOffTheMainThread) {
    server.handle("poi/fetchCameraRoads", [](const auto&) { return Answer::ok(Json::array({"人民路"})); });
    std::promise<std::pair<bool, HttpResponse>> arrived;
    HttpTransport::shared().sendCompletingOnWorker(
        {HttpMethod::Post, server.actionUrl("poi/fetchCameraRoads"), {}, std::nullopt},
        [&](HttpResponse response) {
            arrived.set_value({platform::RunLoop::main().isLoopThread(), response});
        });

    std::future<std::pair<bool, HttpResponse>> result = arrived.get_future();
    // The main loop reads the answer; the completion runs elsewhere.
    ASSERT_TRUE(
        waitForMain([&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    const auto [onMainThread, response] = result.get();
    EXPECT_FALSE(onMainThread);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(Json::parse(response.body).value_or(Json())["data"][size_t{0}], Json("人民路"));
}

// Bytes arrive whole however many reads they take, and the fetch counts as unfinished until they have
// been handed over on the main loop.
TEST_F(HttpTransportTest, GetsBytesAndTextOnlyFromSuccessfulFetches) {
    const Bytes picture = {0xFF, 0xD8, 0xFF, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0xFF, 0xD9};
    server.serveFile("/pictures/event.jpg", picture, "image/jpeg");
    Bytes largePicture(3 << 20);  // many times a socket read
    for (size_t i = 0; i < largePicture.size(); ++i) largePicture[i] = static_cast<std::uint8_t>(i % 251);
    server.serveFile("/pictures/large.jpg", largePicture, "image/jpeg");
    server.serveFile("/text/status.txt", platform::bytesOf("畅通 clear"), "text/plain; charset=utf-8");
    server.serveFile("/text/latin1.txt", {'c', 'a', 'f', 0xE9}, "text/plain");
    using Fetched = std::optional<Bytes>;
    using Text = std::optional<std::string>;
    auto bytesAt = [&](const std::string& path) {
        return completionOf<Fetched>([&](auto done) {
            platform::httpGetBytes(server.baseUrl() + path, [done](Fetched bytes) {
                EXPECT_EQ(HttpTransport::shared().transfersUnfinished(), 1);
                done(std::move(bytes));
            });
        });
    };
    auto textAt = [&](const std::string& path) {
        return completionOf<Text>([&](auto done) { platform::httpGetText(server.baseUrl() + path, done); });
    };

    EXPECT_EQ(bytesAt("/pictures/event.jpg"), picture);
    EXPECT_EQ(bytesAt("/pictures/large.jpg"), largePicture);
    EXPECT_EQ(bytesAt("/pictures/missing.jpg"), std::nullopt);
    EXPECT_EQ(textAt("/text/status.txt"), "畅通 clear");
    EXPECT_EQ(textAt("/text/latin1.txt"), std::nullopt);
    EXPECT_EQ(textAt("/text/missing.txt"), std::nullopt);
    EXPECT_EQ(server.lastRequest()->method, "GET");
}

}  // namespace
