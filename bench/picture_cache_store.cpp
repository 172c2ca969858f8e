// What a store in the picture cache costs the main thread, with 1,000 and 10,000 keys already listed:
// the part after the picture's file is written in the background, when the key joins the list. Each
// iteration is timed by the main thread's own processor time over that part alone; the cost should
// not grow with the list.
#include "bench/ThreadTime.h"
#include "model/ZelCacheImage.h"
#include "platform/core/AppHome.h"
#include "platform/core/ArchiveValue.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/draw/Image.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>

using namespace platform;

namespace {

std::string keyOf(int i) {
    return "http://cameras.example/snapshot/" + std::to_string(i) + ".jpg?round=0";
}

// A caches folder whose list names `count` keys, each with a file standing for its entry.
void fillCaches(const std::filesystem::path& folder, int count) {
    ArchiveList keys;
    for (int i = 0; i < count; ++i) {
        keys.emplace_back(keyOf(i));
        writeFileAtomically(folder / ZelCacheImage::createPathByKey(keyOf(i)), Bytes{});
    }
    KeyedArchiver::archiveToFile(folder / ZelCacheImage::kKeyListFileName,
                                 ArchiveValue::list(std::move(keys)), KeyListFile::kMaxFileLength);
}

void BM_PictureCacheStore(benchmark::State& state) {
    const auto home =
        std::filesystem::temp_directory_path() / ("traffic-bench-picture-cache-" + std::to_string(getpid()));
    AppHome::setRoot(home);
    RunLoop::main().useVirtualClock();
    const int listed = int(state.range(0));
    fillCaches(AppHome::caches(), listed);
    const auto cache = ZelCacheImage::create(AppHome::caches());
    const auto picture = Image::fromPixels(2, 2, std::vector<std::uint32_t>(4, 0xFF336699));
    int next = listed;
    for (auto _ : state) {
        cache->CacheImage(picture, keyOf(next++));
        BackgroundQueue::shared().waitUntilIdle();  // the entry's file is written
        const double start = bench::threadSeconds();
        RunLoop::main().runUntilIdle();  // the key joins the list
        state.SetIterationTime(bench::threadSeconds() - start);
    }
    BackgroundQueue::shared().waitUntilIdle();
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
}

BENCHMARK(BM_PictureCacheStore)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
