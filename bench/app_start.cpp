// How long a person waits for the home page, the 2.0 s launch picture aside. Each iteration forks a
// fresh process (nothing loaded, nothing cached, an empty app home) and times it from fork to exit:
// - BM_BundleOnly loads what every start needs, the bundle's info, the fonts and the launch picture,
//   draws the launch screen once and exits;
// - BM_StartToHomeFrame starts the whole app against the sample server on loopback, with the launch
//   hold passed on a virtual clock, and exits after drawing the first frame of the home page.
// The difference is the app's own start-up time.
#include "app/AppDelegate.h"
#include "app/AppShell.h"
#include "bench/MedianReporter.h"
#include "platform/core/RunLoop.h"
#include "platform/services/FixedLocationProvider.h"
#include "platform/ui/application/Application.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/controller/LaunchScreen.h"
#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/view/Screen.h"
#include "platform/ui/view/Window.h"
#include "tools/sample-server/SampleCity.h"
#include "tools/sample-server/SampleServer.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr double kScale = 2;

void drawScreen() {
    if (auto surface = platform::RenderSurface::create(platform::Screen::mainBounds().size, kScale))
        platform::Renderer::renderScreen(*surface);
}

// What runs in the child; its exit status tells whether it got there.
int loadBundleOnly() {
    platform::RunLoop::main().useVirtualClock();
    platform::HeadlessHost host(platform::makeLaunchWindow());
    drawScreen();
    return 0;
}

int startToHomeFrame() {
    platform::RunLoop::main().useVirtualClock();
    platform::LocationProvider::setShared(platform::FixedLocationProvider::fromEnvironment());
    installAppShell();
    platform::HeadlessHost host(platform::makeLaunchWindow());
    const auto delegate = std::make_shared<AppDelegate>();
    bool drawn = false;
    // The launch hold ends on the virtual clock; the delegate then holds the window with the home page.
    const platform::MainLoop untilHomeDrawn{
        [&] {
            platform::RunLoop::main().advance(AppDelegate::kLaunchHoldSeconds);
            drawn = delegate->window != nullptr;
            drawScreen();
        },
        {}};
    platform::Application::run(delegate, untilHomeDrawn);
    return drawn ? 0 : 1;
}

// Runs `child` in a fresh process with an empty app home and returns its wall time from fork to exit.
std::optional<double> secondsInFreshProcess(int (*child)()) {
    const auto home = std::filesystem::temp_directory_path() / ("app-start-" + std::to_string(getpid()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    setenv("TRAFFIC_APP_HOME", home.c_str(), 1);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) _exit(child());
    int status = 0;
    const bool ok =
        pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::filesystem::remove_all(home);
    if (!ok) return std::nullopt;
    return seconds;
}

void timeFreshProcesses(benchmark::State& state, int (*child)()) {
    for (auto _ : state) {
        const auto seconds = secondsInFreshProcess(child);
        if (!seconds) {
            state.SkipWithError("the child process failed");
            return;
        }
        state.SetIterationTime(*seconds);
    }
}

void BM_BundleOnly(benchmark::State& state) {
    timeFreshProcesses(state, loadBundleOnly);
}
void BM_StartToHomeFrame(benchmark::State& state) {
    timeFreshProcesses(state, startToHomeFrame);
}
BENCHMARK(BM_BundleOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);
BENCHMARK(BM_StartToHomeFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5);

void printStartUp(const bench::MedianReporter& medians) {
    const double bundle = medians.median("BM_BundleOnly");
    const double whole = medians.median("BM_StartToHomeFrame");
    if (bundle <= 0 || whole <= 0) return;
    std::printf(
        "\nmedian start to the home page's first frame: %.0f ms, a process that loads its bundle: %.0f ms\n",
        whole, bundle);
    std::printf("the app's own start-up: %.0f ms (goal: under 300 ms)\n", whole - bundle);
}

// The sample city answers the start-up requests; the children find it through the environment.
bool startSampleCity(sampleserver::SampleServer& server) {
    sampleserver::registerSampleCity(server);
    if (!server.start()) return false;
    const std::string host = "127.0.0.1:" + std::to_string(server.port());
    setenv("TRAFFIC_SERVER_HOST", host.c_str(), 1);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    sampleserver::SampleServer server;
    if (!startSampleCity(server)) {
        std::fprintf(stderr, "the sample server did not start\n");
        return 1;
    }
    return bench::MedianReporter::run(argc, argv, printStartUp);
}
