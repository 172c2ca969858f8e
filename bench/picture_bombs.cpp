// The road-camera screen's tile pager whose snapshots are picture bombs: 16384 x 4096 PNGs of one colour,
// some 200 KB on the wire and 256 MB decoded, each tile a different address. The pager pages through
// all its tiles, every page waiting for its pictures to show, and the program's peak resident memory is
// reported with the largest picture a tile kept and how many tiles show a picture. A tile keeps its
// picture at the pixels it shows, decoded row by row, so no picture is ever whole in memory.
// Goal: under 400 MB at its peak, every tile showing its picture.
#include "bench/MedianReporter.h"
#include "bench/ProcessMemory.h"
#include "bench/RoadCameraPager.h"
#include "cameras/HorizontalTilePager.h"
#include "platform/core/AppHome.h"
#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/view/Window.h"
#include "tests/support/FlatPng.h"
#include "tools/sample-server/CityCameras.h"
#include "tools/sample-server/SampleServer.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr int kPages = 4;
constexpr int kTilesPerPage = 4;
constexpr int kBombWidth = 16384;
constexpr int kBombHeight = 4096;
constexpr double kFrameInterval = 1.0 / 60;
constexpr int kMostFramesAPage = 100000;  // a page whose pictures never come ends the run as failed

sampleserver::SampleServer& server() {
    static sampleserver::SampleServer instance;
    return instance;
}

std::size_t bombLength = 0;
// What the run found, for the summary (a single run has no medians).
int picturesShown = 0;
long long largestKeptPixels = 0;

// One bomb, served at every tile's own address.
void serveBombs() {
    const auto bomb = testsupport::flatPng(kBombWidth, kBombHeight, 0xFF3A6EA5u);
    bombLength = bomb.size();
    for (int i = 0; i < kPages * kTilesPerPage; ++i)
        server().serveFile("/bench/bomb-" + std::to_string(i) + ".png", bomb, "image/png");
}

// The pager with a bomb at every tile's address.
class PagerScreen : public bench::RoadCameraPager {
public:
    PagerScreen() {
        std::vector<PictureTileGrid::Tile> tiles;
        const auto& cameras = sampleserver::cityCameras().cameras;
        for (int i = 0; i < kPages * kTilesPerPage; ++i)
            tiles.push_back({cameras[size_t(i) % cameras.size()].name,
                             server().baseUrl() + "/bench/bomb-" + std::to_string(i) + ".png"});
        pager_->layOut(tiles);
        window_->layoutIfNeeded();
    }

    // Frames until the pictures of the pages so far are in; false if they never come.
    bool drawUntilShown(int pictures) {
        for (int frame = 0; frame < kMostFramesAPage; ++frame) {
            RunLoop::main().advance(kFrameInterval);
            window_->layoutIfNeeded();
            Renderer::render(*window_, *surface_);
            if (picturesShown() >= pictures) return true;
            RunLoop::main().runUntil([] { return false; }, 0.01);  // the answers' and decodes' turn
        }
        return false;
    }

    // Tiles whose picture has come, on screen or not.
    int picturesShown() const {
        int shown = 0;
        for (int index = 0; index < pager_->tileCount(); ++index)
            shown += pager_->pictureOf(index) != nullptr;
        return shown;
    }
    long long largestKeptPixels() const {
        long long largest = 0;
        for (int index = 0; index < pager_->tileCount(); ++index)
            if (const auto picture = pager_->pictureOf(index))
                largest = std::max(largest, (long long)picture->width() * picture->height());
        return largest;
    }
};

void BM_PagerOfPictureBombs(benchmark::State& state) {
    for (auto _ : state) {
        PagerScreen screen;
        bool complete = screen.drawUntilShown(kTilesPerPage);
        for (int page = 1; page < kPages && complete; ++page) {
            screen.flingToNextPage();
            complete = screen.drawUntilShown((page + 1) * kTilesPerPage);
        }
        picturesShown = screen.picturesShown();
        largestKeptPixels = screen.largestKeptPixels();
    }
    state.counters["peak_rss_mb"] = bench::peakResidentMegabytes();
    state.counters["pictures_shown"] = picturesShown;
    state.counters["largest_kept_pixels"] = double(largestKeptPixels);
}
BENCHMARK(BM_PagerOfPictureBombs)->Iterations(1)->Unit(benchmark::kMillisecond);

void printSummary(const bench::MedianReporter&) {
    std::printf(
        "\n%d tiles of %d x %d PNGs (%zu bytes each): peak resident memory %.0f MB, %d tiles showing a "
        "picture, the largest kept picture %lld pixels\ngoal: under 400 MB, every tile showing its picture\n",
        kPages * kTilesPerPage, kBombWidth, kBombHeight, bombLength, bench::peakResidentMegabytes(),
        picturesShown, largestKeptPixels);
}

}  // namespace

int main(int argc, char** argv) {
    const auto home =
        std::filesystem::temp_directory_path() / ("traffic-bench-picture-bombs-" + std::to_string(getpid()));
    AppHome::setRoot(home);
    serveBombs();
    if (!server().start()) std::abort();
    const int result = bench::MedianReporter::run(argc, argv, printSummary);
    BackgroundQueue::shared().waitUntilIdle();  // the cache's last writes, before their folder goes
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return result;
}
