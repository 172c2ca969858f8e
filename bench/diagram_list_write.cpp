// Rewriting the local diagram list (30 diagrams, each with a 1500 x 1000 source and preview picture)
// against a plain atomic write of the same number of bytes, reported as the ratio of their times.
// Pictures decoded from PNG keep their bytes, so archiving them again must cost little more than
// writing those bytes.
#include "model/EtyLocalRenderSimPic.h"
#include "model/PersisctencesData.h"
#include "platform/core/AppHome.h"
#include "platform/core/ArchiveValue.h"
#include "platform/core/Files.h"
#include "platform/ui/draw/Image.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace {

constexpr int kDiagrams = 30;
constexpr const char* kFileName = "kPersitencePathSimPicMaps.plist";

// A grey picture with roads of a diagram-specific pattern, decoded from its PNG like a download.
std::shared_ptr<platform::Image> diagramPicture(int seed) {
    auto image = platform::Image::blank(1500, 1000);
    image->editPixels([seed](std::vector<std::uint32_t>& pixels) {
        for (int y = 0; y < 1000; ++y) {
            for (int x = 0; x < 1500; ++x) {
                const bool road = (x + seed * 7) % 97 < 9 || (y * 3 + seed) % 131 < 7;
                const std::uint32_t grey = road ? 194 : 235 - ((x ^ y ^ seed) & 7);
                pixels[size_t(y) * 1500 + size_t(x)] = 0xff000000u | grey << 16 | grey << 8 | grey;
            }
        }
    });
    return platform::Image::decode(*image->pngData());
}

struct Fixture {
    std::filesystem::path home = std::filesystem::temp_directory_path() / "bench-diagram-list";
    platform::ArchiveValue list;
    std::uintmax_t archiveBytes = 0;

    Fixture() {
        std::filesystem::create_directories(home);
        platform::AppHome::setRoot(home);
        platform::ArchiveList diagrams;
        for (int i = 0; i < kDiagrams; ++i) {
            auto diagram = std::make_shared<EtyLocalRenderSimPic>();
            diagram->picID = std::to_string(i);
            diagram->picName = "简图" + std::to_string(i);
            diagram->sourceImg = diagramPicture(i);
            diagram->preImg = diagramPicture(i + 1000);
            diagrams.emplace_back(diagram);
        }
        list = platform::ArchiveValue::list(std::move(diagrams));
        PersisctencesData::write(list, kFileName);
        archiveBytes = std::filesystem::file_size(PersisctencesData::createPath(kFileName));
    }
    ~Fixture() { std::filesystem::remove_all(home); }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

template <class Write>
double secondsOf(Write write) {
    const auto start = std::chrono::steady_clock::now();
    write();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each rewrite is followed by a plain write of as many bytes, so both meet the same disk and cache.
void RewriteDiagramList(benchmark::State& state) {
    auto& f = fixture();
    const platform::Bytes plainBytes(f.archiveBytes, 0x5a);
    const auto plainPath = platform::AppHome::documents() / "plain.bin";
    double rewriteSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        const double rewrite =
            secondsOf([&] { benchmark::DoNotOptimize(PersisctencesData::write(f.list, kFileName)); });
        plainSeconds += secondsOf(
            [&] { benchmark::DoNotOptimize(platform::writeFileAtomically(plainPath, plainBytes)); });
        rewriteSeconds += rewrite;
        state.SetIterationTime(rewrite);
    }
    const double iterations = double(state.iterations());
    state.counters["bytes"] = double(f.archiveBytes);
    state.counters["plain_write_ms"] = plainSeconds / iterations * 1e3;
    state.counters["ratio_to_plain_write"] = rewriteSeconds / plainSeconds;  // goal: at most 1.3
}

BENCHMARK(RewriteDiagramList)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
