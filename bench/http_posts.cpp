// Sequential form POSTs to the loopback sample server: the transport (worker thread, completion back
// on the main run loop) against a bare libcurl handle reusing one connection. The transport's hops
// between threads should cost little next to the request itself: goal, at most 1.3 times the bare loop.
#include "platform/core/RunLoop.h"
#include "platform/net/HttpTransport.h"
#include "tools/sample-server/SampleServer.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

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

// Seconds per post of each repetition; the best of them is compared, since other work on the machine
// only ever slows a run down.
std::vector<double> transportSeconds;
std::vector<double> bareCurlSeconds;

// A few posts first open the connections, so both loops are timed with them open.
template <typename Post>
void measure(benchmark::State& state, std::vector<double>& perPostOfRuns, Post post) {
    for (int i = 0; i < 20; ++i) post();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kPosts; ++i) {
            if (!post()) {
                state.SkipWithError("a POST failed");
                return;
            }
        }
        const double perPost =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kPosts;
        perPostOfRuns.push_back(perPost);
        state.counters["us_per_post"] = perPost * 1e6;
    }
}

void transportPosts(benchmark::State& state) {
    const platform::HttpRequest request{
        platform::HttpMethod::Post,
        server().actionUrl(kAction),
        {{"Content-Type", "application/x-www-form-urlencoded; charset=utf-8"}},
        kBody};
    measure(state, transportSeconds, [&] {
        bool ok = false;
        bool done = false;
        platform::HttpTransport::shared().send(request, [&](const platform::HttpResponse& response) {
            ok = response.status == 200;
            done = true;
        });
        return platform::RunLoop::main().runUntil([&] { return done; }) && ok;
    });
}

size_t discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

void bareCurlPosts(benchmark::State& state) {
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    curl_slist* headers =
        curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded; charset=utf-8");
    const std::string url = server().actionUrl(kAction);
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, kBody);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    measure(state, bareCurlSeconds, [&] {
        long status = 0;
        const bool sent = curl_easy_perform(curl.get()) == CURLE_OK;
        curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
        return sent && status == 200;
    });
    curl_slist_free_all(headers);
}

BENCHMARK(transportPosts)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(bareCurlPosts)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    platform::RunLoop::main();  // the loop belongs to this thread
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!transportSeconds.empty() && !bareCurlSeconds.empty()) {
        const double transport = std::ranges::min(transportSeconds);
        const double bareCurl = std::ranges::min(bareCurlSeconds);
        std::printf(
            "%d sequential POSTs, best run: transport %.1f us each, bare curl %.1f us each, ratio %.2f "
            "(goal <= 1.3)\n",
            kPosts, transport * 1e6, bareCurl * 1e6, transport / bareCurl);
    }
    server().stop();
    return 0;
}
