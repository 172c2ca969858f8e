// Answers of the traffic-information server through the app's request road, from the loopback
// sample server.
//
// - A 5,000-camera answer (about 1.5 MB of JSON): the JSON parse, which runs off the main thread,
//   against the building of the camera records, which runs on it. Goal: the main thread's part at
//   most half of the parse.
// - 200 requests sent at once: all complete over a few connections to the server, the rest waiting
//   their turn, and no thread is added per request; the client side runs on the transport's worker pool
//   and the main thread.
#include "api/ApiConfig.h"
#include "api/GlobalDatas.h"
#include "api/RecordReaders.h"
#include "api/ResultBuilders.h"
#include "model/EtyCCTV.h"
#include "model/EtyRoad.h"
#include "platform/core/AppHome.h"
#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpTransport.h"
#include "tools/sample-server/SampleServer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kCameras = 5000;
constexpr int kConcurrentRequests = 200;

using platform::Json;

// A camera record as the all-cameras answer carries it.
Json cameraRecord(int index, const std::string& pictures) {
    const std::string id = std::to_string(100000 + index);
    return Json::object({{"roadname", "样例大道" + std::to_string(index % 120)},
                         {"poiname", "样例大道与第" + std::to_string(index) + "路口"},
                         {"poiid", id},
                         {"imagepathfull", pictures + "/cameras/" + id + "/newest-full.jpg"},
                         {"imagepathsimple", pictures + "/cameras/" + id + "/newest-small.jpg"},
                         {"longitude", platform::Json(108.2 + index * 1e-5).dump()},
                         {"latitude", platform::Json(22.7 + index * 1e-5).dump()},
                         {"modified", "2026-12-12 08:00:00"}});
}

sampleserver::SampleServer& server() {
    static sampleserver::SampleServer instance;
    return instance;
}

const std::string& cameraAnswerText() {
    static const std::string text = [] {
        Json cameras = Json::array();
        for (int i = 0; i < kCameras; ++i) cameras.push(cameraRecord(i, server().baseUrl() + "/pictures"));
        return sampleserver::Answer::ok(std::move(cameras)).bodyText();
    }();
    return text;
}

void startSampleServer() {
    server().handle("poi/fetchAllCamera", [](const sampleserver::Request&) {
        return sampleserver::Answer::raw(200, "application/json", cameraAnswerText());
    });
    server().handle("poi/fetchCameraRoads", [](const sampleserver::Request&) {
        return sampleserver::Answer::ok(
            Json::array({Json::object({{"roadname", "样例大道"}, {"cameranum", "12"}})}));
    });
    if (!server().start()) std::abort();
    setApiServerHost("127.0.0.1:" + std::to_string(server().port()));
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int threadCount() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("Threads:")) return std::atoi(line.c_str() + 8);
    }
    return -1;
}

// The two halves of reading the answer, each timed on its own; the best repetition of each counts.
double bestParseSeconds = 1e9;
double bestBuildSeconds = 1e9;

void cameraAnswerParseAndBuild(benchmark::State& state) {
    const std::string& text = cameraAnswerText();
    const auto camera = [](const Json& record) { return cameraFromRecord(record, ValueReading::Raw); };
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        std::optional<Json> answer = Json::parse(text);
        const double parse = secondsSince(start);
        if (!answer) return state.SkipWithError("the answer did not parse");

        start = std::chrono::steady_clock::now();
        const auto cameras = recordsOf<EtyCCTV>((*answer)["data"], camera);
        const double build = secondsSince(start);
        if (cameras->size() != kCameras) return state.SkipWithError("cameras went missing");

        bestParseSeconds = std::min(bestParseSeconds, parse);
        bestBuildSeconds = std::min(bestBuildSeconds, build);
        state.counters["parse_ms"] = parse * 1e3;
        state.counters["build_ms"] = build * 1e3;
        state.counters["build_per_parse"] = build / parse;
    }
    state.counters["answer_MB"] = static_cast<double>(text.size()) / (1 << 20);
}

// The whole road: post, transfer, parse on a worker, build on the main thread, callbacks.
void fetchAllCameraRoundTrip(benchmark::State& state) {
    for (auto _ : state) {
        size_t received = 0;
        bool ended = false;
        GlobalDatas::fetchAllCamera(
            {.completed = [&](SharedRecordList<EtyCCTV> cameras) { received = cameras->size(); },
             .finally = [&] { ended = true; }});
        if (!platform::RunLoop::main().runUntil([&] { return ended; }) || received != kCameras)
            return state.SkipWithError("the camera list did not arrive whole");
    }
}

int threadsBeforeTransport = 0;
int threadsWithTransport = 0;

// Sends the burst and runs the main thread until every request has ended; the peak thread count seen
// meanwhile goes to `peakThreads`.
bool burst(int& peakThreads) {
    int ended = 0;
    int completed = 0;
    for (int i = 0; i < kConcurrentRequests; ++i) {
        GlobalDatas::getAllRoad(
            {.completed = [&](SharedRecordList<EtyRoad>) { ++completed; }, .finally = [&] { ++ended; }});
    }
    const bool allEnded = platform::RunLoop::main().runUntil([&] {
        peakThreads = std::max(peakThreads, threadCount());
        return ended == kConcurrentRequests;
    });
    return allEnded && completed == kConcurrentRequests;
}

// The in-process sample server starts its handler threads while it begins to listen; one burst
// before counting lets them all be there, so what is counted is the client's doing.
void concurrentRequests(benchmark::State& state) {
    int peakThreads = 0;
    if (!burst(peakThreads)) return state.SkipWithError("a request went missing");
    const int settled = threadCount();
    peakThreads = settled;
    for (auto _ : state) {
        if (!burst(peakThreads)) return state.SkipWithError("a request went missing");
    }
    state.counters["transport_pool"] = threadsWithTransport - threadsBeforeTransport;
    state.counters["client_threads"] =
        threadsWithTransport - threadsBeforeTransport + 1;  // and the main thread
    state.counters["threads_added_by_burst"] = peakThreads - settled;
    state.counters["server_connections_at_once"] = server().mostConnectionsAtOnce();
}

BENCHMARK(cameraAnswerParseAndBuild)
    ->Iterations(3)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(fetchAllCameraRoundTrip)
    ->Iterations(3)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(concurrentRequests)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    platform::RunLoop::main();  // the loop belongs to this thread
    platform::BackgroundQueue::shared();
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "traffic-bench-api-answers";
    platform::AppHome::setRoot(home);
    // Counted before the sample server starts its own threads in this process.
    threadsBeforeTransport = threadCount();
    platform::HttpTransport::shared();
    threadsWithTransport = threadCount();
    startSampleServer();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (bestParseSeconds < 1e9) {
        std::printf(
            "%d-camera answer, best runs: parse %.1f ms off the main thread, build %.1f ms on it, "
            "ratio %.2f (goal <= 0.5)\n",
            kCameras, bestParseSeconds * 1e3, bestBuildSeconds * 1e3, bestBuildSeconds / bestParseSeconds);
    }
    server().stop();
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return 0;
}
