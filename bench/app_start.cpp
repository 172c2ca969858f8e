// How long a person waits for the home page. Each iteration starts the app binary in a fresh process
// (fork and exec, nothing loaded, nothing cached, an empty app home), headless, against the sample
// server on loopback, and times it from the fork until the frame it waits for has been drawn:
// - BM_StartToLaunchFrame: the launch screen's first frame, what every start costs before the app's
//   own work;
// - BM_StartToHomeFrame: the home page's first frame, the launch picture's 2.0 s hold included. This is
//   the figure a person sees.
// The headless host draws a frame when its script takes a picture of the screen, and hands it over as a
// PNG file: a frame counts as drawn when its file appears. BM_FrameToPng times that hand-over alone.
#include "bench/AppProcess.h"
#include "bench/MedianReporter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/controller/LaunchScreen.h"
#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/view/Screen.h"
#include "tools/sample-server/SampleCity.h"
#include "tools/sample-server/SampleServer.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kGiveUpMilliseconds = 30000;     // the script itself gives up on the home page after 10 s
constexpr const char* kHomeText = "路况监控";  // a home button's title

// Seconds from the fork until the app wrote the frame the script ends with; nothing when it did not.
std::optional<double> secondsToFrame(const std::string& script) {
    const bench::AppRunFolder folder(script);
    const int watch = bench::watchForFiles(folder.frames());
    if (watch < 0) return std::nullopt;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = bench::startApp(folder);
    const bool drawn = pid > 0 && bench::waitForFrame(watch, pid, kGiveUpMilliseconds);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    close(watch);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);  // the script ends with the frame, so the app exits by itself
    if (!drawn || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return seconds;
}

void timeStarts(benchmark::State& state, const std::string& script) {
    for (auto _ : state) {
        const auto seconds = secondsToFrame(script);
        if (!seconds) {
            state.SkipWithError("the app did not draw its frame");
            return;
        }
        state.SetIterationTime(*seconds);
    }
}

void BM_StartToLaunchFrame(benchmark::State& state) {
    timeStarts(state, "");
}
void BM_StartToHomeFrame(benchmark::State& state) {
    timeStarts(state, std::string("expect ") + kHomeText + "\n");
}

// The launch screen drawn and encoded as the script's shot encodes it, in this process.
void BM_FrameToPng(benchmark::State& state) {
    platform::RunLoop::main().useVirtualClock();
    platform::HeadlessHost host(platform::makeLaunchWindow());
    const auto surface = platform::RenderSurface::create(platform::Screen::mainBounds().size,
                                                         platform::HeadlessHost::kShotScale);
    if (!surface) {
        state.SkipWithError("no surface");
        return;
    }
    platform::Renderer::renderScreen(*surface);
    for (auto _ : state) benchmark::DoNotOptimize(surface->pngData());
}

BENCHMARK(BM_StartToLaunchFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5);
BENCHMARK(BM_StartToHomeFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);
BENCHMARK(BM_FrameToPng)->Unit(benchmark::kMillisecond)->Repetitions(5);

void printStartUp(const bench::MedianReporter& medians) {
    const double launch = medians.median("BM_StartToLaunchFrame");
    const double home = medians.median("BM_StartToHomeFrame");
    if (launch <= 0 || home <= 0) return;
    std::printf(
        "\nmedian from a fresh process to the home page's first frame: %.0f ms (the launch picture's "
        "2.0 s hold included)\n",
        home);
    std::printf("to the launch screen's first frame: %.0f ms; handing a frame over as PNG: %.0f ms of each\n",
                launch, medians.median("BM_FrameToPng"));
}

// The sample city answers the start-up requests; the apps find it through the environment.
bool startSampleCity(sampleserver::SampleServer& server) {
    sampleserver::registerSampleCity(server);
    if (!server.start()) return false;
    const std::string host = "127.0.0.1:" + std::to_string(server.port());
    setenv("TRAFFIC_SERVER_HOST", host.c_str(), 1);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (!fs::exists(bench::appBinary())) {
        std::fprintf(stderr, "no app binary at %s\n", bench::appBinary().c_str());
        return 1;
    }
    sampleserver::SampleServer server;
    if (!startSampleCity(server)) {
        std::fprintf(stderr, "the sample server did not start\n");
        return 1;
    }
    return bench::MedianReporter::run(argc, argv, printStartUp);
}
