// A camera list far longer than usual must not freeze the screens that show it as picture tiles. This
// times, in the main thread's own processor time, the route camera picker's 确定 on a source of 20,001
// cameras (the request on loopback, the answer read, the strip laid out and its first frame drawn), and
// leaving a road of 20,001 cameras on the road-camera screen (the tap on the next road: its grid taken
// down and the screen drawn again). The sample city serves its cameras over and over, each copy a camera
// of its own. Goal: 确定 under 1 s (the answer's reading included), leaving under 16 ms, one frame.
#include "api/ApiConfig.h"
#include "bench/MedianReporter.h"
#include "bench/ThreadTime.h"
#include "cameras/CreateMyRouteCCTVView.h"
#include "cameras/ItemCCTVNew.h"
#include "cameras/PictureStrip.h"
#include "platform/core/AppHome.h"
#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/controller/ProgressHUD.h"
#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/view/Window.h"
#include "tools/sample-server/LongAnswer.h"
#include "tools/sample-server/SampleCity.h"
#include "tools/sample-server/SampleServer.h"
#include "ui/Inits.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

using namespace platform;

namespace {

constexpr int kCameras = 20001;
constexpr double kScale = 2;
constexpr double kLoadLimitSeconds = 600;
const Rect kContent = Rect::make(0, 64, 320, 504);

sampleserver::SampleServer& server() {
    static sampleserver::SampleServer instance;
    return instance;
}

// The window a screen is shown in, drawn at the phone's scale.
struct Screenful {
    std::shared_ptr<Window> window = std::make_shared<Window>();
    std::unique_ptr<RenderSurface> surface = RenderSurface::create(window->bounds().size, kScale);

    void drawFrame() const {
        window->layoutIfNeeded();
        Renderer::render(*window, *surface);
        benchmark::DoNotOptimize(surface->data());
    }
};

// The picker on its road chooser, the city's first road ticked.
std::shared_ptr<CreateMyRouteCCTVView> pickerWithARoadTicked(const Screenful& screen) {
    auto picker = inits<CreateMyRouteCCTVView>();
    picker->setFrame(kContent);
    screen.window->addSubview(picker);
    picker->getMutiRoadDatas();
    RunLoop::main().runUntil([&] { return !picker->totalChooseRoads.empty(); }, kLoadLimitSeconds);
    picker->chooselist = {picker->totalChooseRoads.front()};
    screen.drawFrame();
    return picker;
}

void BM_ConfirmRoadsOf20001Cameras(benchmark::State& state) {
    const Screenful screen;
    size_t shown = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        const auto picker = pickerWithARoadTicked(screen);
        const auto wallStart = std::chrono::steady_clock::now();
        const double start = bench::threadSeconds();
        picker->confiMutiRoadAction();
        RunLoop::main().runUntil([&] { return picker->cctvEtys.size() == size_t(kCameras); },
                                 kLoadLimitSeconds);
        screen.drawFrame();
        state.SetIterationTime(bench::threadSeconds() - start);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        shown = picker->cctvEtys.size();
        // The first picture comes in and the screen rests before the next round.
        RunLoop::main().runUntil([&] { return picker->strip->pictureOf(0) != nullptr; }, kLoadLimitSeconds);
        ProgressHUD::dismiss();
        picker->removeFromSuperview();
    }
    state.counters["wall_ms"] = benchmark::Counter(wallSeconds * 1000, benchmark::Counter::kAvgIterations);
    if (shown != size_t(kCameras)) state.SkipWithError("the picker did not take the whole answer");
}

void BM_LeaveRoadOf20001Cameras(benchmark::State& state) {
    const Screenful screen;
    size_t left = 0;
    for (auto _ : state) {
        const auto cameras = ItemCCTVNew::initView();
        cameras->setFrame(kContent);
        screen.window->addSubview(cameras);
        RunLoop::main().runUntil([&] { return cameras->attachCCTVS.size() == size_t(kCameras); },
                                 kLoadLimitSeconds);
        screen.drawFrame();
        left = cameras->attachCCTVS.size();
        const double start = bench::threadSeconds();
        cameras->chooseRoad(cameras->attachRoadList.at(1));  // the tap on the next road's row
        screen.drawFrame();
        state.SetIterationTime(bench::threadSeconds() - start);
        RunLoop::main().runUntil([&] { return cameras->attachCCTVS.size() == size_t(kCameras); },
                                 kLoadLimitSeconds);
        cameras->removeFromSuperview();
    }
    if (left != size_t(kCameras)) state.SkipWithError("the screen did not show the whole road");
}

BENCHMARK(BM_ConfirmRoadsOf20001Cameras)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LeaveRoadOf20001Cameras)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void printGoals(const bench::MedianReporter& medians) {
    std::printf(
        "\nmedian main thread's time for 确定 on %d cameras: %.1f ms (goal < 1000 ms; %.1f ms of wall time "
        "to the frame), for leaving a road of %d cameras: %.2f ms (goal < 16 ms)\n",
        kCameras, medians.median("BM_ConfirmRoadsOf20001Cameras"),
        medians.counter("BM_ConfirmRoadsOf20001Cameras", "wall_ms"), kCameras,
        medians.median("BM_LeaveRoadOf20001Cameras"));
}

}  // namespace

int main(int argc, char** argv) {
    RunLoop::main();  // the loop belongs to this thread
    BackgroundQueue::shared();
    AppHome::setRoot(std::filesystem::temp_directory_path() / "traffic-bench-long-grids");
    sampleserver::registerSampleCity(server());
    sampleserver::lengthenAnswers(server(), "poi/fetchCameraByNameList", "poiid", kCameras);
    sampleserver::lengthenAnswers(server(), "poi/fetchCameraByName", "poiid", kCameras);
    if (!server().start()) return 1;
    setApiServerHost("127.0.0.1:" + std::to_string(server().port()));
    const int result = bench::MedianReporter::run(argc, argv, printGoals);
    server().stop();
    return result;
}
