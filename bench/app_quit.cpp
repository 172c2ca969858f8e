// How long the app takes to end when it is quit in the middle of heavy work: the app binary run
// headless in a process of its own against a loopback server, its script opening the near-by cameras
// (附近快拍) and ending a moment later, while that screen's work is under way. The figure is the time
// from the script's last frame (its file appearing) to the process's end, goal under a second: the
// background work still queued is dropped and the running work stops at its next check. The app's peak
// resident memory is given beside it.
// - BM_QuitOnTheSampleCity: the sample city's own cameras, for comparison;
// - BM_QuitOnPictureBombs: every camera's picture a 16384 x 4096 PNG of one colour (some 200 KB that
//   decode to 256 MB), each at an address of its own, quit while they are fetched and reduced;
// - BM_QuitOnALongAnswer: the near-by answer 64 MB long, the transport's cap, quit once it has come and
//   been refused;
// - BM_QuitOnAnAnswerAtTheListCap: the near-by answer 16 MB long, quit while it comes in and is read
//   into records (some 0.4 s in all).
#include "api/AnswerSize.h"
#include "bench/AppProcess.h"
#include "bench/MedianReporter.h"
#include "platform/core/Json.h"
#include "platform/net/HttpTransport.h"
#include "tests/support/FlatPng.h"
#include "tools/sample-server/LongAnswer.h"
#include "tools/sample-server/SampleCity.h"
#include "tools/sample-server/SampleServer.h"

#include <benchmark/benchmark.h>

#include <poll.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

constexpr const char* kNearby = "poi/fetchAroundCamera";
constexpr int kGiveUpMilliseconds = 60000;
constexpr int kBombWidth = 16384;
constexpr int kBombHeight = 4096;
constexpr int kBombs = 16;

sampleserver::SampleServer& server() {
    static sampleserver::SampleServer instance;
    return instance;
}

// The screen, and a moment for its work to get under way before the script's last frame.
std::string scriptOpeningNearby(double seconds) {
    return "expect 路况监控\nopen ItemNearCCTVView\nwait " + std::to_string(seconds) + "\n";
}

struct Quit {
    double seconds = 0;        // from the script's last frame to the app's end
    double peakMegabytes = 0;  // the app's resident memory at its most
};

// How the app ended; nothing when it did not draw its last frame or did not end well.
std::optional<Quit> quitAfter(const std::string& script) {
    const bench::AppRunFolder folder(script);
    const int watch = bench::watchForFiles(folder.frames());
    if (watch < 0) return std::nullopt;
    const pid_t pid = bench::startApp(folder);
    const int exited = pid > 0 ? int(syscall(SYS_pidfd_open, pid, 0)) : -1;
    const bool drawn = exited >= 0 && bench::waitForFrame(watch, pid, kGiveUpMilliseconds);
    const auto lastFrame = std::chrono::steady_clock::now();
    pollfd end{exited, POLLIN, 0};
    const bool ended = exited >= 0 && poll(&end, 1, kGiveUpMilliseconds) > 0;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - lastFrame).count();
    close(watch);
    if (exited >= 0) close(exited);
    int status = 0;
    rusage usage{};
    if (pid > 0) wait4(pid, &status, 0, &usage);
    if (!drawn || !ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return Quit{seconds, double(usage.ru_maxrss) / 1024};  // kilobytes on Linux
}

void timeQuits(benchmark::State& state, const std::string& script) {
    for (auto _ : state) {
        const auto quit = quitAfter(script);
        if (!quit) {
            state.SkipWithError("the app did not draw its last frame or did not end well");
            return;
        }
        state.SetIterationTime(quit->seconds);
        state.counters["app_peak_mb"] = quit->peakMegabytes;
    }
}

// The near-by answer as the sample city gives it, changed by `change`, in place of the city's.
void answerNearbyWith(const std::function<sampleserver::Answer(sampleserver::Answer)>& change) {
    server().handle(kNearby, [served = server().handlerOf(kNearby), change](
                                 const sampleserver::Request& request) { return change(served(request)); });
}

// The near-by answer around the sample city's middle, made as many rows long as fit in `bytes`.
std::string nearbyAnswerOf(std::size_t bytes) {
    const auto city = server().handlerOf(kNearby);
    const sampleserver::Request request{"POST",
                                        kNearby,
                                        {{"lat", "29.885"},
                                         {"lng", "118.435"},
                                         {"around", "500000000"},
                                         {"pageindex", "1"},
                                         {"pagesize", "4"}},
                                        {{"Host", "127.0.0.1:" + std::to_string(server().port())}},
                                        ""};
    const double rowBytes =
        double(sampleserver::lengthened(city(request), 1000, "poiid").bodyText().size()) / 1000;
    for (auto rows = std::size_t(double(bytes) / rowBytes);; rows -= rows / 100) {
        std::string body = sampleserver::lengthened(city(request), rows, "poiid").bodyText();
        if (body.size() <= bytes) return body;
    }
}

void BM_QuitOnTheSampleCity(benchmark::State& state) {
    timeQuits(state, scriptOpeningNearby(1));
}

void BM_QuitOnPictureBombs(benchmark::State& state) {
    const auto bomb = testsupport::flatPng(kBombWidth, kBombHeight, 0xFF3A6EA5u);
    for (int i = 0; i < kBombs; ++i)
        server().serveFile("/bench/bomb-" + std::to_string(i) + ".png", bomb, "image/png");
    answerNearbyWith([](sampleserver::Answer answer) {
        platform::Json rows = platform::Json::array();
        for (const platform::Json& row : answer.envelope["data"].items()) {
            platform::Json bombed = row;
            const std::string address =
                server().baseUrl() + "/bench/bomb-" + std::to_string(rows.size() % kBombs) + ".png";
            bombed.set("imagepathfull", platform::Json(address));
            bombed.set("imagepathsimple", platform::Json(address));
            rows.push(std::move(bombed));
        }
        answer.envelope.set("data", std::move(rows));
        return answer;
    });
    timeQuits(state, scriptOpeningNearby(1));
    sampleserver::registerSampleCity(server());
}

void timeQuitsOnAnswerOf(benchmark::State& state, std::size_t bytes, double seconds) {
    const auto body = std::make_shared<std::string>(nearbyAnswerOf(bytes));
    server().handle(kNearby, [body](const sampleserver::Request&) {
        return sampleserver::Answer::raw(200, "application/json", *body);
    });
    timeQuits(state, scriptOpeningNearby(seconds));
    sampleserver::registerSampleCity(server());
}

void BM_QuitOnALongAnswer(benchmark::State& state) {
    timeQuitsOnAnswerOf(state, platform::HttpTransport::kMaxBodyLength, 1);
}

void BM_QuitOnAnAnswerAtTheListCap(benchmark::State& state) {
    timeQuitsOnAnswerOf(state, maxAnswerLength(AnswerSize::List), 0.2);
}

#define QUIT_BENCHMARK(name) \
    BENCHMARK(name)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)
QUIT_BENCHMARK(BM_QuitOnTheSampleCity);
QUIT_BENCHMARK(BM_QuitOnPictureBombs);
QUIT_BENCHMARK(BM_QuitOnALongAnswer);
QUIT_BENCHMARK(BM_QuitOnAnAnswerAtTheListCap);

void printQuits(const bench::MedianReporter& medians) {
    std::printf(
        "\nmedian from the last frame to the app's end (goal < 1000 ms), and the app's peak memory:\n");
    const std::pair<const char*, const char*> runs[] = {
        {"BM_QuitOnTheSampleCity", "near-by cameras of the sample city"},
        {"BM_QuitOnPictureBombs", "near-by cameras whose pictures are picture bombs"},
        {"BM_QuitOnALongAnswer", "near-by cameras on a 64 MB answer"},
        {"BM_QuitOnAnAnswerAtTheListCap", "near-by cameras on a 16 MB answer being read"},
    };
    for (const auto& [run, what] : runs)
        std::printf("  %s: %.0f ms, %.0f MB\n", what, medians.median(run),
                    medians.counter(run, "app_peak_mb"));
}

}  // namespace

int main(int argc, char** argv) {
    if (!bench::fs::exists(bench::appBinary())) {
        std::fprintf(stderr, "no app binary at %s\n", bench::appBinary().c_str());
        return 1;
    }
    sampleserver::registerSampleCity(server());
    if (!server().start()) return 1;
    const std::string host = "127.0.0.1:" + std::to_string(server().port());
    setenv("TRAFFIC_SERVER_HOST", host.c_str(), 1);
    return bench::MedianReporter::run(argc, argv, printQuits);
}
