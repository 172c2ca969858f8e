// The picture chooser over a pictures folder of 1,000 photos of 12 megapixels (4000 x 3000, with grain,
// so each compresses to megabytes as a camera's does, and the Exif block a phone writes, with its
// 160 x 120 thumbnail). First screen: from the tap that presents the
// chooser until every thumbnail of its first screen is decoded, attached and drawn, with the background
// queue decoding as it does in the app. Scroll: the grid moving on 12 points a frame through the folder
// while thumbnails arrive, each frame's main-thread CPU time (laying out rows, attaching thumbnails,
// drawing the screen) measured on that thread's own clock, so the decoders on the other threads do not
// count. The counters give the thumbnails kept and the process's peak resident memory.
#include "bench/MedianReporter.h"
#include "bench/ThreadTime.h"
#include "platform/core/AppHome.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/services/AlbumRowCell.h"
#include "platform/services/AlbumScreen.h"
#include "platform/services/AlbumThumbnailView.h"
#include "platform/services/ImagePicker.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/view/Window.h"

#include <benchmark/benchmark.h>
#include <libexif/exif-data.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

using namespace platform;

namespace {

constexpr int kPhotoCount = 1000;
constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;
constexpr double kScrollStep = 12;  // points a frame: a brisk fling
constexpr double kScale = 2;
constexpr int kThumbnailWidth = 160;
constexpr int kThumbnailHeight = 120;

// Gradients under grain, as a camera sees a scene.
std::shared_ptr<Image> scene() {
    std::vector<std::uint32_t> pixels(size_t(kPhotoWidth) * kPhotoHeight);
    std::uint32_t seed = 2463534242u;
    for (int y = 0; y < kPhotoHeight; ++y) {
        for (int x = 0; x < kPhotoWidth; ++x) {
            seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
            const auto grain = int(seed & 31) - 16;
            const auto channel = [grain](int value) {
                return std::uint32_t(std::clamp(value + grain, 0, 255));
            };
            pixels[size_t(y) * kPhotoWidth + size_t(x)] = 0xFF000000u | channel(x * 255 / kPhotoWidth) << 16 |
                                                          channel(y * 255 / kPhotoHeight) << 8 |
                                                          channel(128 + (x - y) % 97);
        }
    }
    return Image::fromPixels(kPhotoWidth, kPhotoHeight, std::move(pixels));
}

// The Exif block a phone writes: the entries the standard asks for, the orientation, and a small JPEG of
// the photo beside them.
Bytes phoneExif(const Image& photo) {
    ExifData* exif = exif_data_new();
    exif_data_set_byte_order(exif, EXIF_BYTE_ORDER_MOTOROLA);
    exif_data_fix(exif);
    ExifEntry* orientation = exif_entry_new();
    exif_content_add_entry(exif->ifd[EXIF_IFD_0], orientation);
    exif_entry_initialize(orientation, EXIF_TAG_ORIENTATION);  // 1: upright
    exif_entry_unref(orientation);
    const Bytes thumbnail = *photo.resized(kThumbnailWidth, kThumbnailHeight)->jpegData(0.8);
    exif->data = static_cast<unsigned char*>(std::malloc(thumbnail.size()));  // freed with the block
    std::copy(thumbnail.begin(), thumbnail.end(), exif->data);
    exif->size = static_cast<unsigned int>(thumbnail.size());
    unsigned char* saved = nullptr;
    unsigned int size = 0;
    exif_data_save_data(exif, &saved, &size);
    exif_data_unref(exif);
    Bytes block(saved, saved + size);
    std::free(saved);
    return block;
}

// The photo as a phone's camera writes it: the Exif block in an APP1 marker right after the start.
Bytes cameraPhoto() {
    const auto photo = scene();
    const Bytes pixels = *photo->jpegData(0.9);
    const Bytes exif = phoneExif(*photo);
    const size_t markerLength = exif.size() + 2;
    Bytes file(pixels.begin(), pixels.begin() + 2);
    file.insert(file.end(), {0xFF, 0xE1, std::uint8_t(markerLength >> 8), std::uint8_t(markerLength)});
    file.insert(file.end(), exif.begin(), exif.end());
    file.insert(file.end(), pixels.begin() + 2, pixels.end());
    return file;
}

std::string name(int index) {
    char text[32];
    std::snprintf(text, sizeof text, "IMG_%04d.jpg", index);
    return text;
}

// A temporary home whose pictures folder holds the photos: one file and its hard links under a
// thousand names, so the folder costs one photo's disk space.
class PhotoFolder {
public:
    PhotoFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "chooser-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        home_ = pattern;
        const auto pictures = home_ / "Pictures";
        std::filesystem::create_directories(pictures);
        const auto first = pictures / "IMG_0000.jpg";
        const Bytes photo = cameraPhoto();
        bytes_ = photo.size();
        if (!writeFileAtomically(first, photo)) std::abort();
        for (int index = 1; index < kPhotoCount; ++index)
            std::filesystem::create_hard_link(first, pictures / name(index));
        // Hard links share their time, so the grid shows them in name order.
        AppHome::setRoot(home_);
        ::setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    }
    ~PhotoFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }
    size_t photoBytes() const { return bytes_; }

private:
    std::filesystem::path home_;
    size_t bytes_ = 0;
};

PhotoFolder& photoFolder() {
    static PhotoFolder folder;
    return folder;
}

bool firstScreenShown(const AlbumScreen& screen) {
    for (TableViewCell* cell : screen.grid().visibleCells()) {
        for (const auto& thumbnail : static_cast<AlbumRowCell*>(cell)->thumbnailViews())
            if (!thumbnail->isHidden() && !thumbnail->image()) return false;
    }
    return true;
}

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

struct Presented {
    std::shared_ptr<ImagePicker> picker = ImagePicker::create();
    std::unique_ptr<RenderSurface> surface = RenderSurface::create({320, 568}, kScale);

    AlbumScreen& screen() const { return *picker->screen(); }
    Window& window() const { return *screen().window(); }
    void present() {
        picker->present();
        window().layoutIfNeeded();
    }
    void draw() {
        window().layoutIfNeeded();
        Renderer::render(window(), *surface);
        benchmark::DoNotOptimize(surface->data());
    }
    ~Presented() {
        picker->cancel();
        BackgroundQueue::shared().waitUntilIdle();
        RunLoop::main().runUntilIdle();
    }
};

void BM_FirstScreenOfThumbnails(benchmark::State& state) {
    photoFolder();
    for (auto _ : state) {
        Presented shown;
        shown.present();
        RunLoop::main().runUntil([&] { return firstScreenShown(shown.screen()); }, 60);
        shown.draw();
    }
    state.counters["photo_MB"] = double(photoFolder().photoBytes()) / 1e6;
}

void BM_ScrollFrame(benchmark::State& state) {
    photoFolder();
    Presented shown;
    shown.present();
    RunLoop::main().runUntil([&] { return firstScreenShown(shown.screen()); }, 60);
    TableView& grid = shown.screen().grid();
    size_t mostKept = 0;
    for (auto _ : state) {
        const double started = bench::threadSeconds();
        double top = grid.contentOffset().y + kScrollStep;
        if (top + grid.bounds().height() > grid.contentSize().height) top = 0;
        grid.setContentOffset({0, top});
        RunLoop::main().runUntilIdle();  // thumbnails that arrived meanwhile are attached
        shown.draw();
        state.SetIterationTime(bench::threadSeconds() - started);
        mostKept = std::max(mostKept, shown.screen().thumbnails().keptCount());
    }
    state.counters["most_kept"] = double(mostKept);
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}

BENCHMARK(BM_FirstScreenOfThumbnails)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ScrollFrame)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(600)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void printSummary(const bench::MedianReporter& medians) {
    std::printf("\n%d photos of %dx%d (%.1f MB each): first screen of thumbnails in %.0f ms (median)\n",
                kPhotoCount, kPhotoWidth, kPhotoHeight,
                medians.counter("BM_FirstScreenOfThumbnails", "photo_MB"),
                medians.median("BM_FirstScreenOfThumbnails"));
    std::printf(
        "scroll frame: %.0f us of main-thread CPU (median); at most %.0f thumbnails kept, peak RSS %.0f MB\n",
        medians.median("BM_ScrollFrame"), medians.counter("BM_ScrollFrame", "most_kept"),
        medians.counter("BM_ScrollFrame", "peak_rss_MB"));
}

}  // namespace

int main(int argc, char** argv) {
    return bench::MedianReporter::run(argc, argv, printSummary);
}
