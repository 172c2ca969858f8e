// Sequential form POSTs to the sample server on loopback: the transport (sent from the main thread, the
// answer read and its completion run by the main run loop) against a bare libcurl handle reusing one
// connection. The server runs in a
// process of its own, as it would on the far side of a network, so its threads are not the bench's. The
// two sides take turns, a hundred posts at a time in alternating order, so both see the same machine;
// each repetition compares the two. The run loop's watching of the socket should cost little next to the
// request itself: goal, the median of the repetitions at most 1.1 times the bare loop.
#include "bench/MedianReporter.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpTransport.h"
#include "tools/sample-server/SampleServer.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr int kWarmUpPosts = 200;
constexpr int kTurns = 20;  // per repetition and side
constexpr int kPostsPerTurn = 100;
constexpr const char* kAction = "poi/fetchCameraRoads";
constexpr const char* kBody = "totaldeviceid=8f14e45fceea167a&page=1&lat=23.129110&lng=113.264385";
constexpr const char* kRoadName = "中山一路";

// What both sides ask of an answer: a 200 whose body carries the road the server answers with.
bool isTheAnswer(long status, const std::string& body) {
    return status == 200 && body.find(kRoadName) != std::string::npos;
}

// The sample server in a child process forked before the bench starts any thread. It serves until the
// bench closes its end of a pipe, which also happens when the bench dies.
class ServerProcess {
public:
    ~ServerProcess() {
        if (hold_ >= 0) close(hold_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Nothing when the child could not be started or could not listen.
    static std::unique_ptr<ServerProcess> start() {
        std::array<int, 2> address{};
        std::array<int, 2> hold{};
        if (pipe(address.data()) != 0) return nullptr;
        if (pipe(hold.data()) != 0) return nullptr;
        const pid_t pid = fork();
        if (pid == 0) {
            close(address[0]);
            close(hold[1]);
            _exit(serve(address[1], hold[0]));
        }
        close(address[1]);
        close(hold[0]);
        std::unique_ptr<ServerProcess> server(new ServerProcess(pid, hold[1]));
        server->url_ = readLine(address[0]);
        close(address[0]);
        return pid > 0 && !server->url_.empty() ? std::move(server) : nullptr;
    }

    const std::string& actionUrl() const { return url_; }

private:
    ServerProcess(pid_t pid, int hold) : pid_(pid), hold_(hold) {}

    // The child: answers the one action with a short list, as the camera roads are answered.
    static int serve(int addressOut, int holdIn) {
        sampleserver::SampleServer server;
        server.handle(kAction, [](const sampleserver::Request&) {
            return sampleserver::Answer::ok(platform::Json::array({platform::Json::object(
                {{"id", "1"}, {"name", kRoadName}, {"latitude", "23.12"}, {"longitude", "113.26"}})}));
        });
        if (!server.start()) return 1;
        const std::string line = server.actionUrl(kAction) + "\n";
        if (write(addressOut, line.data(), line.size()) != ssize_t(line.size())) return 1;
        close(addressOut);
        char ignored = 0;
        while (read(holdIn, &ignored, 1) > 0) {
        }
        server.stop();
        return 0;
    }

    static std::string readLine(int fd) {
        std::string line;
        char c = 0;
        while (read(fd, &c, 1) == 1 && c != '\n') line.push_back(c);
        return c == '\n' ? line : std::string();
    }

    pid_t pid_;
    int hold_;
    std::string url_;
};

const ServerProcess* server = nullptr;

// Sends through the transport and waits on the main run loop for the completion.
class TransportPoster {
public:
    bool operator()() const {
        bool ok = false;
        bool done = false;
        platform::HttpTransport::shared().send(request_, [&](const platform::HttpResponse& response) {
            ok = isTheAnswer(response.status, response.body);
            done = true;
        });
        return platform::RunLoop::main().runUntil([&] { return done; }) && ok;
    }

private:
    platform::HttpRequest request_{platform::HttpMethod::Post,
                                   server->actionUrl(),
                                   {{"Content-Type", "application/x-www-form-urlencoded; charset=utf-8"}},
                                   kBody};
};

size_t append(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// One easy handle, set up once, performed again and again on its one connection. It keeps each answer's
// body, as the transport does, to check it the same way.
class BareCurlPoster {
public:
    BareCurlPoster() {
        curl_easy_setopt(curl_.get(), CURLOPT_URL, server->actionUrl().c_str());
        curl_easy_setopt(curl_.get(), CURLOPT_HTTPHEADER, headers_.get());
        curl_easy_setopt(curl_.get(), CURLOPT_POSTFIELDS, kBody);
        curl_easy_setopt(curl_.get(), CURLOPT_WRITEFUNCTION, append);
        curl_easy_setopt(curl_.get(), CURLOPT_NOSIGNAL, 1L);
    }

    bool operator()() const {
        std::string body;
        curl_easy_setopt(curl_.get(), CURLOPT_WRITEDATA, &body);
        long status = 0;
        const bool sent = curl_easy_perform(curl_.get()) == CURLE_OK;
        curl_easy_getinfo(curl_.get(), CURLINFO_RESPONSE_CODE, &status);
        return sent && isTheAnswer(status, body);
    }

private:
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl_{curl_easy_init(), &curl_easy_cleanup};
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers_{
        curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded; charset=utf-8"),
        &curl_slist_free_all};
};

double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// What a side's posts took: wall time, and processor time of all this process's threads (the server's
// are not among them), which a machine shared with other work changes far less.
struct Spent {
    double wall = 0;
    double processor = 0;
};

// Adds what `count` posts in a row take; false when one failed.
template <typename Post>
bool timePosts(const Post& post, int count, Spent& spent) {
    const auto start = std::chrono::steady_clock::now();
    const double processorStart = processSeconds();
    for (int i = 0; i < count; ++i) {
        if (!post()) return false;
    }
    spent.wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    spent.processor += processSeconds() - processorStart;
    return true;
}

void TransportAndBareCurlPosts(benchmark::State& state) {
    const TransportPoster transport;
    const BareCurlPoster bareCurl;
    Spent transportSpent;
    Spent bareCurlSpent;
    // Opens the connections and lets both sides reach their steady pace before anything is timed.
    Spent warmUp;
    if (!timePosts(transport, kWarmUpPosts, warmUp) || !timePosts(bareCurl, kWarmUpPosts, warmUp)) {
        state.SkipWithError("a POST failed or its answer was not the road list");
        return;
    }
    for (auto _ : state) {
        for (int turn = 0; turn < kTurns; ++turn) {
            const bool transportFirst = turn % 2 == 0;
            const bool ok = transportFirst ? timePosts(transport, kPostsPerTurn, transportSpent) &&
                                                 timePosts(bareCurl, kPostsPerTurn, bareCurlSpent)
                                           : timePosts(bareCurl, kPostsPerTurn, bareCurlSpent) &&
                                                 timePosts(transport, kPostsPerTurn, transportSpent);
            if (!ok) {
                state.SkipWithError("a POST failed or its answer was not the road list");
                return;
            }
        }
    }
    const double posts = double(kTurns * kPostsPerTurn) * double(state.iterations());
    state.counters["transport_us"] = transportSpent.wall / posts * 1e6;
    state.counters["curl_us"] = bareCurlSpent.wall / posts * 1e6;
    state.counters["ratio"] = transportSpent.wall / bareCurlSpent.wall;
    state.counters["transport_cpu_us"] = transportSpent.processor / posts * 1e6;
    state.counters["curl_cpu_us"] = bareCurlSpent.processor / posts * 1e6;
}

BENCHMARK(TransportAndBareCurlPosts)
    ->Iterations(1)
    ->Repetitions(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void printRatio(const bench::MedianReporter& medians) {
    const auto counter = [&](const char* name) { return medians.counter("TransportAndBareCurlPosts", name); };
    if (counter("curl_us") <= 0) return;
    std::printf(
        "\nmedians of the repetitions: transport %.1f us a post, bare libcurl %.1f us, ratio %.3f "
        "(goal: at most 1.1); this process's processor time a post: transport %.1f us, bare libcurl %.1f "
        "us\n",
        counter("transport_us"), counter("curl_us"), counter("ratio"), counter("transport_cpu_us"),
        counter("curl_cpu_us"));
}

}  // namespace

int main(int argc, char** argv) {
    const auto serverProcess = ServerProcess::start();  // before any thread, so the fork copies only this one
    if (!serverProcess) {
        std::fprintf(stderr, "the sample server did not start\n");
        return 1;
    }
    server = serverProcess.get();
    platform::RunLoop::main();  // the loop belongs to this thread
    return bench::MedianReporter::run(argc, argv, printRatio);
}
