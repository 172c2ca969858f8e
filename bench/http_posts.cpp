// Sequential form POSTs to the loopback sample server: the transport (worker thread, completion back
// on the main run loop) against a bare libcurl handle reusing one connection. The transport's hops
// between threads should cost little next to the request itself: goal, at most 1.3 times the bare loop.
#include "platform/core/RunLoop.h"
#include "platform/net/HttpTransport.h"
#include "tools/sample-server/SampleServer.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr int kPosts = 1000;
constexpr const char* kAction = "poi/fetchCameraRoads";
constexpr const char* kBody = "totaldeviceid=8f14e45fceea167a&page=1&lat=23.129110&lng=113.264385";

sampleserver::SampleServer& server() {
    static sampleserver::SampleServer instance;
    static const bool started = [] {
        instance.handle(kAction, [](const sampleserver::Request&) {
            return sampleserver::Answer::ok(platform::Json::array({platform::Json::object(
                {{"id", "1"}, {"name", "中山一路"}, {"latitude", "23.12"}, {"longitude", "113.26"}})}));
        });
        return instance.start();
    }();
    (void)started;
    return instance;
}

// Seconds per post of `kPosts` posts in a row; nothing when one failed.
template <typename Post>
std::optional<double> secondsPerPost(const Post& post) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kPosts; ++i) {
        if (!post()) return std::nullopt;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kPosts;
}

// Sends through the transport and waits on the main run loop for the completion.
class TransportPoster {
public:
    bool operator()() const {
        bool ok = false;
        bool done = false;
        platform::HttpTransport::shared().send(request_, [&](const platform::HttpResponse& response) {
            ok = response.status == 200;
            done = true;
        });
        return platform::RunLoop::main().runUntil([&] { return done; }) && ok;
    }

private:
    platform::HttpRequest request_{platform::HttpMethod::Post,
                                   server().actionUrl(kAction),
                                   {{"Content-Type", "application/x-www-form-urlencoded; charset=utf-8"}},
                                   kBody};
};

size_t discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

// One easy handle, set up once, performed again and again on its one connection.
class BareCurlPoster {
public:
    BareCurlPoster() {
        curl_easy_setopt(curl_.get(), CURLOPT_URL, url_.c_str());
        curl_easy_setopt(curl_.get(), CURLOPT_HTTPHEADER, headers_.get());
        curl_easy_setopt(curl_.get(), CURLOPT_POSTFIELDS, kBody);
        curl_easy_setopt(curl_.get(), CURLOPT_WRITEFUNCTION, discard);
        curl_easy_setopt(curl_.get(), CURLOPT_NOSIGNAL, 1L);
    }

    bool operator()() const {
        long status = 0;
        const bool sent = curl_easy_perform(curl_.get()) == CURLE_OK;
        curl_easy_getinfo(curl_.get(), CURLINFO_RESPONSE_CODE, &status);
        return sent && status == 200;
    }

private:
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl_{curl_easy_init(), &curl_easy_cleanup};
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers_{
        curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded; charset=utf-8"),
        &curl_slist_free_all};
    std::string url_ = server().actionUrl(kAction);
};

// Both loops in every repetition, one after the other, so that the ratio compares them under the same
// load. A few posts first open the connections, so both are timed with them open.
void TransportAndBareCurlPosts(benchmark::State& state) {
    const TransportPoster transport;
    const BareCurlPoster bareCurl;
    for (int i = 0; i < 20; ++i) {
        transport();
        bareCurl();
    }
    for (auto _ : state) {
        const auto bareCurlSeconds = secondsPerPost(bareCurl);
        const auto transportSeconds = secondsPerPost(transport);
        if (!bareCurlSeconds || !transportSeconds) {
            state.SkipWithError("a POST failed");
            return;
        }
        state.counters["transport_us"] = *transportSeconds * 1e6;
        state.counters["curl_us"] = *bareCurlSeconds * 1e6;
        state.counters["ratio"] = *transportSeconds / *bareCurlSeconds;
    }
}

BENCHMARK(TransportAndBareCurlPosts)
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    platform::RunLoop::main();  // the loop belongs to this thread
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    server().stop();
    return 0;
}
