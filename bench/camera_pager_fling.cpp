// The road-camera screen's snapshot pager has to keep up with a finger while snapshots come in: every
// frame moves the pager on, attaches the pictures that have arrived and draws the screen again. This
// flings the 2 x 2 pager of 44 sample-city cameras across 10 pages, 60 frames a page at scale 2 on the
// virtual clock; the pictures of each resting page come from a loopback server and are decoded on the
// background queue meanwhile. Frames start on the wall clock's display beat, as the screen asks for
// them (a frame that overruns its beat lets the next start at once), so the transfers and decodes run in
// the same second of wall time as the frames they compete with. Each frame is timed on its own, by the
// wall clock and by the main thread's own processor time (the machine may be shared, and the decoding
// threads compete with the main one), so the report gives the median and the worst frame of both; JPEG
// decodes are counted by thread (per round of ten flings): none may run on the main thread. The worst
// frame is told by its place in its page and how its work split between moving the run loop on, laying
// out and drawing, with the times the system took the processor from it, the page faults it met and the
// time the processor stood still under it (a virtual machine's host counts that as the thread's own): a
// frame doing more than its kind tells apart from one that was interrupted.
#include "bench/MedianReporter.h"
#include "bench/ProcessorStops.h"
#include "bench/RoadCameraPager.h"
#include "bench/ThreadTime.h"
#include "cameras/HorizontalTilePager.h"
#include "platform/core/AppHome.h"
#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpTransport.h"
#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/touch/TouchDriver.h"
#include "platform/ui/view/Window.h"
#include "tools/sample-server/CameraPictures.h"
#include "tools/sample-server/CityCameras.h"
#include "tools/sample-server/SampleServer.h"
#include "ui/ImageUrlView.h"

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <jpeglib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace platform;

namespace {

constexpr int kPages = 11;  // ten flings
constexpr int kFramesPerPage = 60;
constexpr double kFrameInterval = 1.0 / 60;

std::atomic<int> mainThreadDecodes{0};
std::atomic<int> backgroundDecodes{0};

// The main thread's processor time in each part of a frame.
struct FrameWork {
    double advance = 0;  // timers, animations and the arrived pictures' tasks
    double layout = 0;
    double render = 0;
    double stopped = 0;  // of all three, the spells the processor stood still under the thread
    double total() const { return advance + layout + render; }
    double ownWork() const { return total() - stopped; }
};

// Where a frame came in its fling and what it cost the main thread.
struct FrameRecord {
    int page = 0;  // the fling that brought the page
    int frameOfPage = 0;
    FrameWork work;
    long takenAway = 0;  // times the system gave the processor to another thread (involuntary switches)
    long faults = 0;     // pages the system mapped in for it
};

// The worst frames of all repetitions, judged by the main thread's own processor time: on a shared
// machine a frame's wall time also counts the turns other programs took.
FrameRecord worstMainCpuFrame;
FrameRecord worstOwnWorkFrame;  // less the spells the processor stood still
double worstWallSeconds = 0;

}  // namespace

// Every JPEG the program decodes starts here: count it by the thread it runs on, then decode as usual.
extern "C" int jpeg_read_header(j_decompress_ptr info, boolean requireImage) {
    using Real = int (*)(j_decompress_ptr, boolean);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "jpeg_read_header"));
    (RunLoop::main().isLoopThread() ? mainThreadDecodes : backgroundDecodes)++;
    return real(info, requireImage);
}

namespace {

sampleserver::SampleServer& server() {
    static sampleserver::SampleServer instance;
    return instance;
}

// The snapshots of the first cameras, drawn once and served as files, so the server's drawing does not
// compete with the frames for the processor; only the transfer and the decoding happen meanwhile.
void serveSnapshots(int count) {
    const auto& cameras = sampleserver::cityCameras().cameras;
    for (int i = 0; i < count; ++i)
        server().serveFile(
            "/bench/snapshot-" + std::to_string(i) + ".jpg",
            sampleserver::cameraSnapshot(cameras[size_t(i) % cameras.size()], sampleserver::Shot::Newest, 0),
            "image/jpeg");
}

// The app lays these tiles out from a camera list it has just fetched from the server, so its transport
// is set up (libcurl's global state, the threads that hand answers over) and has talked to the server.
// Without this the first fling's frame would start the transport and count that once-a-process cost
// as its work.
void talkToServerOnce() {
    bool answered = false;
    HttpRequest request;
    request.url = server().baseUrl() + "/bench/snapshot-0.jpg";
    HttpTransport::shared().send(std::move(request), [&](const HttpResponse&) { answered = true; });
    if (!RunLoop::main().runUntil([&] { return answered; })) std::abort();
}

rusage threadUsage() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage;
}

double millisecondsAt(std::vector<double>& seconds, double share) {
    std::ranges::sort(seconds);
    return seconds[size_t(double(seconds.size() - 1) * share)] * 1000;
}

// The pager with the sample city's snapshots.
class PagerScreen : public bench::RoadCameraPager {
public:
    PagerScreen() {
        Renderer::render(*window_, *surface_);      // loads the fonts once, as a running app has
        BackgroundQueue::shared().waitUntilIdle();  // and has done what that set going (rasters' memory)
        // The captions' size too: its first measure reads the whole font, once in a running app.
        benchmark::DoNotOptimize(pager_->captionStyle.font.lineHeight());
    }

    // Fresh tiles whose addresses no cache has seen, on the first page.
    void layOutFreshTiles(int round) {
        std::vector<PictureTileGrid::Tile> tiles;
        const auto& cameras = sampleserver::cityCameras().cameras;
        for (int i = 0; i < kPages * pager_->tilesPerPage(); ++i) {
            const auto& camera = cameras[size_t(i) % cameras.size()];
            tiles.push_back({camera.name, server().baseUrl() + "/bench/snapshot-" + std::to_string(i) +
                                              ".jpg?round=" + std::to_string(round)});
        }
        picturesShown_ = 0;
        pager_->onTileLoaded = [this](int, const auto&) { ++picturesShown_; };
        pager_->layOut(tiles);
        window_->layoutIfNeeded();
    }

    FrameWork drawNextFrame() {
        stops_.start();
        const double start = bench::threadSeconds();
        RunLoop::main().advance(kFrameInterval);  // the glide, and the pictures that have arrived
        const double advanced = bench::threadSeconds();
        window_->layoutIfNeeded();
        const double laidOut = bench::threadSeconds();
        Renderer::render(*window_, *surface_);
        benchmark::DoNotOptimize(surface_->data());
        const double rendered = bench::threadSeconds();
        return {advanced - start, laidOut - advanced, rendered - laidOut, stops_.stop()};
    }

    // Pictures put in place since the last layout; tiles that left kept theirs until they did.
    int picturesShown() const { return picturesShown_; }

private:
    int picturesShown_ = 0;
    bench::ProcessorStops stops_;
};

// The wall clock's display beat: each frame waits for its start, and one that starts late moves the beat.
class DisplayBeat {
public:
    void waitForNextFrame() {
        const auto now = std::chrono::steady_clock::now();
        if (next_ > now) std::this_thread::sleep_until(next_);
        next_ = std::max(next_, now) + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                           std::chrono::duration<double>(kFrameInterval));
    }

private:
    std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::now();
};

// One iteration is one fling across all pages; each frame is timed by hand and the flicks are not.
void BM_CameraPagerFling(benchmark::State& state) {
    mainThreadDecodes = 0;
    backgroundDecodes = 0;
    PagerScreen screen;
    DisplayBeat beat;
    std::vector<double> frames;     // wall time of each frame
    std::vector<double> frameWork;  // the main thread's own processor time in it
    std::vector<double> ownWork;    // less the spells its processor stood still
    static int round = 0;           // across repetitions too, so every round's addresses are new to the cache
    int rounds = 0;
    int shown = 0;
    for (auto _ : state) {
        screen.layOutFreshTiles(round++);
        // The pager shows its first page before a finger can flick it: that frame is the screen's opening
        // one, which the screen frames bench measures, not a frame of the fling.
        screen.drawNextFrame();
        ++rounds;
        double total = 0;
        for (int page = 1; page < kPages; ++page) {
            screen.flingToNextPage();
            for (int frame = 0; frame < kFramesPerPage; ++frame) {
                beat.waitForNextFrame();
                const rusage before = threadUsage();
                const auto start = std::chrono::steady_clock::now();
                const FrameWork work = screen.drawNextFrame();
                const double seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                const rusage after = threadUsage();
                const FrameRecord record{page, frame, work, after.ru_nivcsw - before.ru_nivcsw,
                                         after.ru_minflt - before.ru_minflt};
                frames.push_back(seconds);
                frameWork.push_back(work.total());
                ownWork.push_back(work.ownWork());
                if (work.total() > worstMainCpuFrame.work.total()) worstMainCpuFrame = record;
                if (work.ownWork() > worstOwnWorkFrame.work.ownWork()) worstOwnWorkFrame = record;
                total += seconds;
            }
        }
        state.SetIterationTime(total / ((kPages - 1) * kFramesPerPage));
        shown += screen.picturesShown();
    }
    worstWallSeconds = std::max(worstWallSeconds, *std::ranges::max_element(frames));
    state.counters["median_frame_ms"] = millisecondsAt(frames, 0.5);
    state.counters["worst_frame_ms"] = millisecondsAt(frames, 1);
    state.counters["median_main_cpu_ms"] = millisecondsAt(frameWork, 0.5);
    state.counters["worst_main_cpu_ms"] = millisecondsAt(frameWork, 1);
    state.counters["worst_own_work_ms"] = millisecondsAt(ownWork, 1);
    state.counters["pictures_per_round"] = double(shown) / double(rounds);
    state.counters["main_thread_decodes"] = double(mainThreadDecodes.load()) / double(rounds);
    state.counters["background_decodes"] = double(backgroundDecodes.load()) / double(rounds);
}

BENCHMARK(BM_CameraPagerFling)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond)->Repetitions(5);

void printSummary(const bench::MedianReporter& medians) {
    const auto counter = [&](const char* name) { return medians.counter("BM_CameraPagerFling", name); };
    std::printf(
        "\nmedians of the repetitions: frame %.2f ms (main thread's processor time %.2f ms), worst frame "
        "%.1f ms (main thread's processor time %.1f ms, its own work %.1f ms); JPEG decodes per round %.0f "
        "in the background, %.0f on the main thread; %.0f of 44 pictures shown\n",
        counter("median_frame_ms"), counter("median_main_cpu_ms"), counter("worst_frame_ms"),
        counter("worst_main_cpu_ms"), counter("worst_own_work_ms"), counter("background_decodes"),
        counter("main_thread_decodes"), counter("pictures_per_round"));
    const auto describe = [](const char* title, const FrameRecord& frame) {
        std::printf(
            "%s: %.1f ms of processor time, %.1f ms of it with the processor stopped; fling %d, its "
            "frame %d of %d; advance %.1f ms, layout %.1f ms, render %.1f ms; the processor given to "
            "another thread %ld times; %ld page faults\n",
            title, frame.work.total() * 1000, frame.work.stopped * 1000, frame.page, frame.frameOfPage + 1,
            kFramesPerPage, frame.work.advance * 1000, frame.work.layout * 1000, frame.work.render * 1000,
            frame.takenAway, frame.faults);
    };
    describe("worst frame of all repetitions by the main thread's processor time", worstMainCpuFrame);
    describe("worst by its own work (the processor time less the spells the processor stood still)",
             worstOwnWorkFrame);
    std::printf("worst frame by wall time %.1f ms\n", worstWallSeconds * 1000);
    std::printf(
        "goal: the main thread's own work under 8 ms in every frame (its processor time, where no host "
        "stops the processor), no decode on the main thread\n");
}

}  // namespace

int main(int argc, char** argv) {
    // A home of this run's own, removed at the end: a shared one would keep the pictures of every
    // earlier run in its cache, so no two runs would start alike.
    const auto home =
        std::filesystem::temp_directory_path() / ("traffic-bench-camera-pager-" + std::to_string(getpid()));
    AppHome::setRoot(home);
    serveSnapshots(kPages * 4);
    if (!server().start()) std::abort();
    talkToServerOnce();
    const int result = bench::MedianReporter::run(argc, argv, printSummary);
    BackgroundQueue::shared().waitUntilIdle();  // the cache's last writes, before their folder goes
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return result;
}
