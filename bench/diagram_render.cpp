// Colouring a 2000 x 1500 diagram (about 20 % road, 1,500 links, each a grey area of its own) against a
// memcpy of its 12 MB of pixels, in one run: the first render, which still has to find the link areas,
// and the later ones, which only write colours along them. Then a refresh of ten such diagrams on the
// background queue, as a diagram screen runs it: the work left on the main thread (handing the states
// over, taking the pictures back) and the write of the diagram list that follows.
#include "bench/Median.h"
#include "bench/ThreadTime.h"
#include "diagrams/ZelDrawRender.h"
#include "model/EtyModal.h"
#include "platform/core/AppHome.h"
#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/draw/Image.h"

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kWidth = 2000;
constexpr int kHeight = 1500;
constexpr std::uint32_t kRoad = 0xFFC2C2C2;
constexpr std::uint32_t kKerb = 0xFFC2C2C3;  // crossings and cuts: grey, yet no road
constexpr std::uint32_t kGround = 0xFFF4F1EA;
constexpr int kRoadPitchX = 100, kRoadPitchY = 75;  // a vertical road every 100 px, a level one every 75
constexpr int kVerticalWidth = 8, kLevelWidth = 10;
constexpr int kLinks = 1500;

struct Diagram {
    std::shared_ptr<platform::Image> picture;
    std::vector<ZelDrawPoint> seeds;
    std::int64_t roadPixels = 0;
};

bool onLevelRoad(int y) {
    return y % kRoadPitchY < kLevelWidth;
}
bool onVerticalRoad(int x) {
    return x % kRoadPitchX < kVerticalWidth;
}

// Crossings are kerb, and every stretch between two crossings is cut in two by a kerb stripe, so each
// half is a link; a seed goes in the middle of each half.
Diagram makeDiagram() {
    Diagram diagram;
    std::vector<std::uint32_t> pixels(size_t(kWidth) * kHeight, kGround);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool level = onLevelRoad(y), vertical = onVerticalRoad(x);
            if (!level && !vertical) continue;
            const bool cut =
                (level && !vertical && x % kRoadPitchX == kRoadPitchX / 2 + kVerticalWidth / 2) ||
                (vertical && !level && y % kRoadPitchY == kRoadPitchY / 2 + kLevelWidth / 2);
            const bool road = !(level && vertical) && !cut;
            pixels[size_t(y) * kWidth + size_t(x)] = road ? kRoad : kKerb;
            diagram.roadPixels += road;
        }
    }
    for (int y = kLevelWidth / 2; y < kHeight && diagram.seeds.size() < size_t(kLinks); y += kRoadPitchY) {
        for (int x = kVerticalWidth + 20; x < kWidth && diagram.seeds.size() < size_t(kLinks);
             x += kRoadPitchX / 2)
            diagram.seeds.push_back({"H" + std::to_string(diagram.seeds.size()), x, y, 0});
    }
    for (int x = kVerticalWidth / 2; x < kWidth && diagram.seeds.size() < size_t(kLinks); x += kRoadPitchX) {
        for (int y = kLevelWidth + 15; y < kHeight && diagram.seeds.size() < size_t(kLinks);
             y += kRoadPitchY / 2)
            diagram.seeds.push_back({"V" + std::to_string(diagram.seeds.size()), x, y, 0});
    }
    diagram.picture = platform::Image::fromPixels(kWidth, kHeight, std::move(pixels));
    return diagram;
}

const Diagram& diagram() {
    static const Diagram made = makeDiagram();
    return made;
}

std::vector<ZelDrawStatis> statesFor(int round) {
    std::vector<ZelDrawStatis> states;
    for (size_t i = 0; i < diagram().seeds.size(); ++i)
        states.push_back({diagram().seeds[i].pointID, std::int32_t((i + size_t(round)) % 3)});
    return states;
}

std::shared_ptr<ZelDrawRender> makeRender(int round = 0) {
    auto render = ZelDrawRender::initWithImage(diagram().picture);
    render->createInfos();
    for (const ZelDrawPoint& seed : diagram().seeds) render->attachPoint(seed);
    render->confiDic();
    render->readStatis(statesFor(round));
    return render;
}

void MemcpyOfThePicture(benchmark::State& state) {
    const auto& source = diagram().picture->pixels();
    std::vector<std::uint32_t> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.counters["MB"] = double(source.size() * 4) / 1e6;
}

// Making the renderer and letting the last one and its picture go are no part of the render.
void FirstRender(benchmark::State& state) {
    std::shared_ptr<ZelDrawRender> render;
    std::shared_ptr<platform::Image> picture;
    for (auto _ : state) {
        state.PauseTiming();
        picture.reset();
        render = makeRender();
        state.ResumeTiming();
        picture = render->renderImg();
        benchmark::DoNotOptimize(picture.get());
    }
    state.counters["road_share"] = double(diagram().roadPixels) / (double(kWidth) * kHeight);
    state.counters["filled_px_per_s"] =
        benchmark::Counter(double(diagram().roadPixels), benchmark::Counter::kIsIterationInvariantRate);
}

// The state lists are made before: reading an answer is no part of a render.
void LaterRender(benchmark::State& state) {
    auto render = makeRender();
    benchmark::DoNotOptimize(render->renderImg());  // finds the link areas
    const std::vector<std::vector<ZelDrawStatis>> rounds = {statesFor(1), statesFor(2), statesFor(3)};
    size_t round = 0;
    for (auto _ : state) {
        render->readStatis(rounds[++round % rounds.size()]);
        benchmark::DoNotOptimize(render->renderImg());
    }
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); 0 when it cannot be read.
long statusKb(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':')
            return std::atol(line.c_str() + field.size() + 1);
    }
    return 0;
}

// The peak resident size starts again from the present one, so a peak of earlier benchmarks is not
// mistaken for this one's.
void restartResidentPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// What the completions of a refresh count. They share it, so a render that comes back after its
// refresh gave up waiting touches nothing that is gone.
struct RefreshTally {
    int left = 0;
    double takeBackSeconds = 0;
};

// Ten diagrams refreshed together. The main thread's share is timed as a whole and section by section;
// the renders run on the background queue meanwhile. The memory counted is what the refresh takes beyond the
// ten pictures already shown.
void RefreshOfTenDiagrams(benchmark::State& state) {
    // A folder of its own: two runs at once must not remove each other's files.
    const auto home =
        std::filesystem::temp_directory_path() / ("bench-diagram-render-" + std::to_string(getpid()));
    std::filesystem::create_directories(home);
    platform::AppHome::setRoot(home);
    auto diagrams = std::make_shared<EtyLocalRenderSimPicList>();
    std::vector<std::shared_ptr<ZelDrawRender>> renders;
    for (int i = 0; i < 10; ++i) {
        auto record = std::make_shared<EtyLocalRenderSimPic>();
        record->picID = std::to_string(i);
        record->sourceImg = diagram().picture;
        diagrams->push_back(record);
        renders.push_back(makeRender(i));
        record->preImg = renders.back()->renderImg();  // shown, as on a screen; each diagram's areas found
    }
    EtyModal::sharedModal().setLocalSimpicPicMaps(diagrams);
    // The background queue's threads start on its first work: in a running app they are long up.
    platform::dispatchBackground([] {});
    platform::BackgroundQueue::shared().waitUntilIdle();
    const long residentBefore = statusKb("VmRSS");
    restartResidentPeak();
    long rendersPeakKb = 0;
    double handOverSeconds = 0, writeSeconds = 0, saveSeconds = 0;
    std::vector<double> mainSeconds, rendersSeconds;  // of each refresh
    const auto tally = std::make_shared<RefreshTally>();
    int round = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        ++round;
        const auto start = Clock::now();
        const double refreshStart = bench::threadSeconds();
        tally->left = int(renders.size());
        // The states are made where the screen reads its answer: on the background queue.
        ZelDrawRender::renderAllWithStatis(
            renders, [round] { return statesFor(round); },
            [diagrams, tally](std::size_t i, std::shared_ptr<platform::Image> picture) {
                // On the steady clock, read without a system call: two reads of the thread's time per
                // picture would add twenty system calls to the main thread's share they measure.
                const auto taken = std::chrono::steady_clock::now();
                auto previous = std::move((*diagrams)[i]->preImg);
                (*diagrams)[i]->preImg = std::move(picture);
                ZelDrawRender::letGo(std::move(previous));
                --tally->left;
                tally->takeBackSeconds +=
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - taken).count();
            });
        handOverSeconds += bench::threadSeconds() - refreshStart;
        if (!platform::RunLoop::main().runUntil([&] { return tally->left == 0; }, 60)) {
            state.SkipWithError("the renders did not come back within a minute");
            break;
        }
        const double rendersBack = bench::threadSeconds();
        rendersSeconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        // The bench's own look at the peak (a read of /proc) is no work of the refresh's.
        rendersPeakKb = std::max(rendersPeakKb, statusKb("VmHWM"));
        std::atomic<bool> written = false;
        const auto writeStart = Clock::now();
        const double saveStart = bench::threadSeconds();
        EtyModal::sharedModal().saveLocalSimpicPicMaps([&] { written = true; });
        saveSeconds += bench::threadSeconds() - saveStart;
        mainSeconds.push_back((rendersBack - refreshStart) + (bench::threadSeconds() - saveStart));
        platform::BackgroundQueue::shared().waitUntilIdle();
        writeSeconds += std::chrono::duration<double>(Clock::now() - writeStart).count();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!written) state.SkipWithError("the diagram list was not written");
    }
    const double iterations = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    // All the main thread did, waking for the pictures included, up to queueing the write: the median
    // refresh's, as a turn lost to the rest of a busy machine now and then is none of the refresh's doing.
    state.counters["main_thread_ms"] = bench::medianOf(std::move(mainSeconds)) * 1e3;
    state.counters["hand_over_ms"] = handOverSeconds / iterations * 1e3;
    state.counters["take_back_ms"] = tally->takeBackSeconds / iterations * 1e3;
    state.counters["save_ms"] = saveSeconds / iterations * 1e3;
    // From the hand-over to the last picture taken, the median refresh's: the first finds no buffers
    // kept and takes many times as long.
    state.counters["renders_ms"] = bench::medianOf(std::move(rendersSeconds)) * 1e3;
    state.counters["write_ms"] = writeSeconds / iterations * 1e3;
    state.counters["renders_peak_extra_MB"] = double(rendersPeakKb - residentBefore) / 1024;
    state.counters["peak_extra_MB"] = double(statusKb("VmHWM") - residentBefore) / 1024;
    std::filesystem::remove_all(home);
}

BENCHMARK(MemcpyOfThePicture)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(FirstRender)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(LaterRender)->Unit(benchmark::kMillisecond)->MinTime(1);
// Each refresh is followed by a write of about a second; fewer than fifteen leave the median to the
// machine's load.
BENCHMARK(RefreshOfTenDiagrams)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

}  // namespace

BENCHMARK_MAIN();
