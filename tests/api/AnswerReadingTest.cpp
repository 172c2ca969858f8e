#include "api/APIClient.h"
#include "api/AnswerSize.h"
#include "api/ApiRequest.h"
#include "api/GlobalDatas.h"
#include "api/ResultBuilders.h"
#include "model/EtyRoad.h"
#include "model/EtyVerson.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpTransport.h"
#include "tests/support/samplecity/SampleCityTest.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

using platform::Json;
using sampleserver::Answer;
using testsupport::CallbackLog;
using testsupport::Calls;
using testsupport::SampleCityTest;

namespace {

constexpr const char* kProbeAction = "probe/answer";

// An "OK" answer of exactly `length` bytes, its "data" a text of as many letters as that takes.
Answer answerOfLength(std::size_t length) {
    const std::string head = R"({"status":"OK","msg":"","data":")", tail = R"("})";
    return Answer::raw(200, "application/json",
                       head + std::string(length - head.size() - tail.size(), 'x') + tail);
}

// A loopback server that answers one request with the start of an "OK" answer, and counts the bytes it
// got out before the client hung up. Its body either goes on with letters without end, or announces a
// length of 1 GB and then sends nothing more.
class UnendingAnswer {
public:
    enum class Body { Endless, AnnouncedAndHeld };

    explicit UnendingAnswer(Body body) : body_(body) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        const auto* any = reinterpret_cast<sockaddr*>(&address);
        if (::bind(listener_, any, length) != 0 || ::listen(listener_, 1) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serveOne(); });
    }
    ~UnendingAnswer() {
        ::shutdown(listener_, SHUT_RDWR);  // wakes an accept still waiting
        if (thread_.joinable()) thread_.join();
        ::close(listener_);
    }

    std::string baseURL() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // Once the client has hung up, the bytes sent in all; nothing until then.
    std::optional<std::size_t> bytesSent() const {
        return ended_ ? std::optional(sent_.load()) : std::nullopt;
    }

private:
    void serveOne() {
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client >= 0) {
            readRequestHead(client);
            const std::string length = body_ == Body::Endless ? "" : "Content-Length: 1073741824\r\n";
            const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n" + length +
                                     "Connection: close\r\n\r\n"
                                     R"({"status":"OK","data":")";
            bool open = sendAll(client, head);
            const std::string letters(64 * 1024, 'x');
            while (open && body_ == Body::Endless) open = sendAll(client, letters);
            char ignored;
            while (open && ::recv(client, &ignored, 1, 0) > 0) {  // held until the client hangs up
            }
            ::close(client);
        }
        ended_ = true;
        platform::RunLoop::main().wake();
    }
    static void readRequestHead(int client) {
        std::string request;
        char part[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = ::recv(client, part, sizeof part, 0);
            if (got <= 0) return;
            request.append(part, std::size_t(got));
        }
    }
    bool sendAll(int client, const std::string& bytes) {
        const ssize_t put = ::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (put <= 0) return false;
        sent_ += std::size_t(put);
        return true;
    }

    Body body_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<std::size_t> sent_ = 0;
    std::atomic<bool> ended_ = false;
};

class AnswerReading : public SampleCityTest {};

// Each kind of answer is read up to its size, and past it fails as an answer that cannot be read does:
// with the words a screen shows for data it could not get, not as a lost connection.
TEST_F(AnswerReading, EachKindIsReadUpToItsSizeAndALongerAnswerFailsAsAnUnreadableOne) {
    struct Case {
        const char* name;
        const char* path;
        std::function<void(CallbackLog&)> post;
        std::size_t length;
        Calls expected;
    };
    const std::size_t acknowledgement = maxAnswerLength(AnswerSize::Acknowledgement);
    const std::size_t record = maxAnswerLength(AnswerSize::Record);
    const auto acknowledge = [](CallbackLog& log) {
        GlobalDatas::checkDeviceErrorExistWithEventEty(nullptr, log.callbacks<void>());
    };
    const auto version = [](CallbackLog& log) {
        GlobalDatas::getCCTVFileVerson(log.callbacks<std::shared_ptr<EtyVerson>>());
    };
    const auto roads = [](CallbackLog& log) {
        GlobalDatas::getAllRoad(log.callbacks<SharedRecordList<EtyRoad>>());
    };
    const Case cases[] = {
        {"acknowledgement at its size",
         "userupload/checkExistData",
         acknowledge,
         acknowledgement,
         {"completed", "finally"}},
        {"acknowledgement past it",
         "userupload/checkExistData",
         acknowledge,
         acknowledgement + 1,
         {"failure", "finally"}},
        {"record at its size", "dataversion/getCameraDataVersion", version, record, {"completed", "finally"}},
        {"record past it", "dataversion/getCameraDataVersion", version, record + 1, {"failure", "finally"}},
        {"list twice a record's size", "poi/fetchCameraRoads", roads, 2 * record, {"completed", "finally"}},
    };
    for (const Case& c : cases) {
        server().handle(c.path,
                        [answer = answerOfLength(c.length)](const sampleserver::Request&) { return answer; });
        CallbackLog log;
        c.post(log);
        ASSERT_TRUE(log.waitForEnd()) << c.name;
        EXPECT_EQ(log.calls(), c.expected) << c.name;
        EXPECT_EQ(log.msg(), c.expected.front() == "failure" ? Json("获取失败") : Json()) << c.name;
    }
}

// The answer is turned into the operation's result where it was parsed; the main thread only runs
// the callbacks with what was made.
TEST_F(AnswerReading, TheResultIsMadeOffTheMainThread) {
    server().handle(kProbeAction, [](const sampleserver::Request&) { return Answer::ok(Json("data")); });
    std::atomic<bool> madeOnMainThread = true;
    CallbackLog log;
    ApiRequest::post(
        {std::string("index.php?/") + kProbeAction},
        [&madeOnMainThread](const ResponseEnvelope& envelope) {
            madeOnMainThread = platform::RunLoop::main().isLoopThread();
            return dataAsItCame(envelope);
        },
        log.callbacks<Json>());
    ASSERT_TRUE(log.waitForEnd());
    EXPECT_EQ(log.calls(), (Calls{"completed", "finally"}));
    EXPECT_EQ(log.result<Json>(), Json("data"));
    EXPECT_FALSE(madeOnMainThread);
    EXPECT_TRUE(log.allOnMainThread());
}

// A body without end is cut off as it passes the operation's size, not read on to what the transport
// would take at most; one that announces more than that is refused at its first bytes, not waited for.
TEST_F(AnswerReading, AnAnswerLongerThanItsSizeIsRefusedAsItArrives) {
    platform::HttpTransport& transport = platform::HttpTransport::shared();
    const platform::HttpTimeouts usual = transport.timeouts();
    // Far longer than any of this to happen, so that a wait for the held body ends as a lost connection.
    transport.setTimeouts({.connectSeconds = 20, .totalSeconds = 20});
    for (const auto body : {UnendingAnswer::Body::Endless, UnendingAnswer::Body::AnnouncedAndHeld}) {
        UnendingAnswer server(body);
        CallbackLog log;
        ApiRequest::post({.path = kProbeAction, .client = APIClient::initWithBaseURL(server.baseURL())},
                         dataAsItCame, log.callbacks<Json>());
        ASSERT_TRUE(log.waitForEnd());
        EXPECT_EQ(log.calls(), (Calls{"failure", "finally"}));
        EXPECT_EQ(log.msg(), Json("获取失败"));
        ASSERT_TRUE(waitForMain([&] { return server.bytesSent().has_value(); }));
        // What the sockets between the two held counts too, a few megabytes at most.
        EXPECT_LT(*server.bytesSent(), platform::HttpTransport::kMaxBodyLength / 4);
    }
    transport.setTimeouts(usual);
}

}  // namespace
