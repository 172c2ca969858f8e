/*
 * Checks what a request looks like on the wire and how each kind of answer, or the lack of one,
 * reaches the caller. The fixture puts a plain OK on a probe action; most tests then swap in a
 * fault or a raw answer, post through postProbe and compare the log of callbacks. The rule they
 * hold to is one outcome, completed, failure or offline, followed by finally. One test goes a
 * level lower, to the client's own success and failure handlers, and the last two cover how
 * clients are created and shared without using the fixture.
 */
#include "api/APIClient.h"
#include "api/ApiRequest.h"
#include "api/GlobalDatas.h"
#include "api/ResultBuilders.h"
#include "model/EtyRoad.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpTransport.h"
#include "tests/support/samplecity/SampleCityTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <thread>

using platform::Json;
using sampleserver::Answer;
using sampleserver::Fault;
using testsupport::CallbackLog;
using testsupport::Calls;
using testsupport::SampleCityTest;

namespace {

// Handlers and faults are set under this path, while requests put "index.php?/" in front of it.
constexpr const char* kProbeAction = "probe/answer";

// Posts to the probe action through the shared request road and waits for its end, then lets the
// main loop run dry so that a callback coming after finally would be in the log too.
CallbackLog postProbe(std::shared_ptr<APIClient> client = nullptr) {
    // Without a client the choice is left to ApiRequest; a test passes its own to reach another
    // address. dataAsItCame hands the answer's data on without building records, so the log shows
    // the road itself.
    CallbackLog log;
    ApiRequest::post({.path = std::string("index.php?/") + kProbeAction, .client = std::move(client)},
                     dataAsItCame, log.callbacks<Json>());
    EXPECT_TRUE(log.waitForEnd());
    platform::RunLoop::main().runUntilIdle();
    return log;
}

class RequestContract : public SampleCityTest {
protected:
    // The base class comes first, because the handler is put on the server it provides. Tests that
    // need another answer replace this one.
    void SetUp() override {
        SampleCityTest::SetUp();
        server().handle(kProbeAction, [](const sampleserver::Request&) { return Answer::ok(Json("data")); });
    }
};

}  // namespace

TEST_F(RequestContract, EscapesFormValuesByteByByte) {
    // No callbacks are given, so the arrival of the request is what the test waits for.
    GlobalDatas::getCCTVByRoad(EtyRoad::createNew("a&b=c/d. e,中"), {});
    ASSERT_TRUE(waitForMain([&] { return server().lastRequest().has_value(); }));

    const sampleserver::Request request = *server().lastRequest();
    EXPECT_EQ(request.path, "poi/fetchCameraByName");
    // Byte by byte, & becomes %26, = becomes %3D, / becomes %2F, the full stop %2E and the space
    // %20 instead of a plus sign. The comma stays as it is, and 中 becomes its three UTF-8 bytes E4
    // B8 AD. The escapes keep & and = in a value from being read as separators.
    EXPECT_EQ(request.body, "roadname=a%26b%3Dc%2Fd%2E%20e,%E4%B8%AD");
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
    EXPECT_EQ(request.field("roadname"), "a&b=c/d. e,中");
}

TEST_F(RequestContract, AnOperationWithoutParametersSendsNoBodyAndNoContentType) {
    GlobalDatas::getAllRoad({});
    ASSERT_TRUE(waitForMain([&] { return server().lastRequest().has_value(); }));

    const sampleserver::Request request = *server().lastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "poi/fetchCameraRoads");
    // No parameters means an empty body and no content type either; a default one added by the
    // HTTP layer would fail the next check.
    EXPECT_EQ(request.body, "");
    EXPECT_FALSE(request.header("Content-Type").has_value());
    EXPECT_EQ(request.header("Accept"), "application/json");
    EXPECT_EQ(request.header("Accept-Language"), "zh-Hans, en-us;q=0.8");
    EXPECT_EQ(request.header("User-Agent"), "TrafficInfo/2.0.1 (iPhone; iOS 7.1; Scale/2.00)");
}

TEST_F(RequestContract, EveryAnswerEndsInExactlyOneOutcomeThenFinally) {
    // An absent msg means that the callback brings none, as with completed and offline. The
    // lower-case status differs: it is a failure that carries an empty text, because "ok" does not
    // count as "OK".
    struct Case {
        const char* name;
        Fault fault;
        Calls expected;
        Json msg;
    };
    const Case cases[] = {
        {"OK", Fault::None, {"completed", "finally"}, Json()},
        {"another status", Fault::Refused, {"failure", "finally"}, "操作失败"},
        {"lower-case ok", Fault::LowerCaseOk, {"failure", "finally"}, ""},
        {"HTTP 500 with an envelope", Fault::ServerError, {"offline", "finally"}, Json()},
        {"200 text/html", Fault::HtmlPage, {"offline", "finally"}, Json()},
        // The server answered, but nothing could be read from it: a failure, not a lost connection.
        {"200 empty body", Fault::EmptyBody, {"failure", "finally"}, "获取失败"},
        {"broken JSON", Fault::NotJson, {"failure", "finally"}, "获取失败"},
        {"JSON cut short", Fault::TruncatedJson, {"failure", "finally"}, "获取失败"},
        {"JSON nested 5,000 deep", Fault::DeepNesting, {"failure", "finally"}, "获取失败"},
    };
    for (const Case& c : cases) {
        server().setFault(kProbeAction, c.fault);
        const CallbackLog log = postProbe();
        // The whole sequence is compared, so a second outcome, or one that comes after finally,
        // fails as well.
        EXPECT_EQ(log.calls(), c.expected) << c.name;
        EXPECT_EQ(log.msg(), c.msg) << c.name;
        EXPECT_TRUE(log.allOnMainThread()) << c.name;
    }
}

TEST_F(RequestContract, AnswersOutsideTheEnvelopeStillEndOnce) {
    struct Case {
        const char* name;
        Answer answer;
        Calls expected;
    };
    // The content type is judged before the body: a sound envelope without a type ends offline,
    // while "Text/JSON; charset=UTF-8" passes whatever its case and parameters. An empty body is a
    // failure under any type tried here. Numbers, lists and null are readable JSON but no
    // envelope, and a status of 1 is not the text "OK".
    const Case cases[] = {
        {"a JSON number", Answer::raw(200, "application/json", "42"), {"failure", "finally"}},
        {"a JSON list", Answer::raw(200, "text/javascript", "[1,2]"), {"failure", "finally"}},
        {"a JSON null", Answer::raw(200, "application/json", "null"), {"failure", "finally"}},
        {"a status that is a number",
         Answer::withEnvelope(Json::object({{"status", 1}})),
         {"failure", "finally"}},
        {"no content type", Answer::raw(200, "", R"({"status":"OK"})"), {"offline", "finally"}},
        {"an empty body of another type", Answer::raw(204, "text/plain", ""), {"failure", "finally"}},
        {"text/json with parameters",
         Answer::raw(200, "Text/JSON; charset=UTF-8", R"({"status":"OK"})"),
         {"completed", "finally"}},
    };
    for (const Case& c : cases) {
        // The handler gets its own copy of the answer, so it does not depend on the table.
        server().handle(kProbeAction, [answer = c.answer](const sampleserver::Request&) { return answer; });
        EXPECT_EQ(postProbe().calls(), c.expected) << c.name;
    }
}

// Screens that post on a client of their own say "网络连接失败" for a body that is not JSON and "获取失败"
// for one without content, so the client hands the two on apart.
TEST_F(RequestContract, TheClientTellsABodyThatIsNotJsonFromOneWithoutContent) {
    using enum APIClient::Failure;
    struct Case {
        const char* name;
        Fault fault;
        std::optional<APIClient::Failure> failure;  // nothing: handed to the success handler as absent
    };
    const Case cases[] = {
        {"JSON null", Fault::JsonNull, std::nullopt}, {"empty body", Fault::EmptyBody, std::nullopt},
        {"broken JSON", Fault::NotJson, NotJson},     {"JSON cut short", Fault::TruncatedJson, NotJson},
        {"200 text/html", Fault::HtmlPage, NoAnswer}, {"HTTP 500", Fault::ServerError, NoAnswer}};
    const auto client = APIClient::initWithBaseURL(server().baseUrl() + "/QTLNKAPIServer/");
    // JSON null and an empty body arrive through the success handler as an absent value. That
    // leaves failure unset, which is what the table's missing failure stands for.
    for (const Case& c : cases) {
        server().setFault(kProbeAction, c.fault);
        std::optional<Json> answer;
        std::optional<APIClient::Failure> failure;
        client->post(
            std::string("index.php?/") + kProbeAction, std::nullopt, [&](Json parsed) { answer = parsed; },
            [&](APIClient::Failure why, const std::string&) { failure = why; });
        // Either handler ends the wait, so a case that takes the wrong one fails at the comparison
        // and not by running out of time.
        ASSERT_TRUE(waitForMain([&] { return answer || failure; })) << c.name;
        EXPECT_EQ(failure, c.failure) << c.name;
        EXPECT_FALSE(answer.value_or(Json()).isPresent()) << c.name;
    }
}

TEST_F(RequestContract, AnUnreachableServerIsOffline) {
    // Starting a server and stopping it again yields an address on which nothing listens any more,
    // without guessing at a free port.
    sampleserver::SampleServer closed;
    ASSERT_TRUE(closed.start());
    const std::string url = closed.baseUrl() + "/QTLNKAPIServer/";
    closed.stop();

    const CallbackLog log = postProbe(APIClient::initWithBaseURL(url));
    EXPECT_EQ(log.calls(), (Calls{"offline", "finally"}));
    EXPECT_TRUE(log.allOnMainThread());
}

TEST_F(RequestContract, AnAnswerThatNeverComesIsOfflineAfterTheTimeOut) {
    platform::HttpTransport& transport = platform::HttpTransport::shared();
    const platform::HttpTimeouts usual = transport.timeouts();
    // The transport is shared, so its usual limits are put back as soon as the post has ended and
    // before anything is checked. The total of 0.3 seconds is the one that cuts off the stalled
    // answer.
    transport.setTimeouts({.connectSeconds = 1, .totalSeconds = 0.3});
    server().setFault(kProbeAction, Fault::Stall);

    const CallbackLog log = postProbe();
    transport.setTimeouts(usual);
    EXPECT_EQ(log.calls(), (Calls{"offline", "finally"}));
    EXPECT_TRUE(log.allOnMainThread());
}

TEST_F(RequestContract, CallbacksLeftOutAreSkipped) {
    bool finished = false;
    // The request succeeds, so completed would be due first; it is left out and must be passed
    // over without keeping finally from running.
    GlobalDatas::getAllRoad({.finally = [&] { finished = true; }});
    EXPECT_TRUE(waitForMain([&] { return finished; }));
}

TEST(APIClient, RefusesBaseURLsItCannotPostTo) {
    // The refused ones are empty, of another scheme, without a host, without anything after the
    // host, with a space in the host, and without a scheme. Refusal is a null client, so callers
    // can test for it.
    for (const char* url : {"", "ftp://host/", "http:///", "http://host", "http://a host/", "host:80/"})
        EXPECT_EQ(APIClient::initWithBaseURL(url), nullptr) << url;
    EXPECT_NE(APIClient::initWithBaseURL("http://127.0.0.1:8080/QTLNKAPIServer/"), nullptr);
}

// Eight threads ask for both clients at once. The lock is taken after the two calls, so it guards
// the sets without putting the first calls in a line, which would hide a race.
TEST(APIClient, EachSharedClientIsOneObjectUnderConcurrentFirstCalls) {
    std::mutex mutex;
    std::set<APIClient*> first;
    std::set<APIClient*> second;
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            APIClient* one = APIClient::sharedClient().get();
            APIClient* two = APIClient::sharedClient2().get();
            std::lock_guard lock(mutex);
            first.insert(one);
            second.insert(two);
        });
    }
    // The sets are read without the lock below, which is sound once all threads have ended.
    for (std::thread& thread : threads) thread.join();
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    // The two clients are separate objects that share one base URL.
    EXPECT_NE(*first.begin(), *second.begin());
    EXPECT_EQ((*first.begin())->baseURL(), (*second.begin())->baseURL());
}
