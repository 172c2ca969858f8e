// The offline camera lists are keyed archives. This compares writing and reading back 5,000
// traffic-camera records as a keyed archive with a JSON dump and parse of the same records.
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace {

using platform::ArchiveValue;

constexpr int kCameraCount = 5000;

// The camera's fields: archive key, and a sample value to which the camera's number is appended.
struct Field {
    const char* key;
    const char* sample;
};
constexpr std::array<Field, 12> kFields{{
    {"kCodingcctvID", "3101"},
    {"kCodingcctvName", "人民路与解放路交叉口"},
    {"kCodingroadID", "R"},
    {"kCodingroadName", "人民路"},
    {"kCodingY", "31.23"},
    {"kCodingX", "121.47"},
    {"kCodingcctvUrl", "http://traffic.example.cn/cctv/snapshot/full/"},
    {"kCodingcctvSmallUrl", "http://traffic.example.cn/cctv/snapshot/small/"},
    {"kCodingDirection", "由东向西"},
    {"kCodingType", "400"},
    {"kCodingRegion", "黄浦区"},
    {"kCodingUpdateTime", "2014-03-09 18:30:"},
}};

class BenchCamera : public platform::Archivable {
public:
    std::array<std::optional<std::string>, kFields.size()> values;

    std::string_view className() const override { return "BenchCamera"; }
    void encodeWithCoder(platform::KeyedEncoder& coder) const override {
        for (size_t i = 0; i < kFields.size(); ++i) coder.encodeString(kFields[i].key, values[i]);
    }
    void initWithCoder(const platform::KeyedDecoder& coder) override {
        for (size_t i = 0; i < kFields.size(); ++i) values[i] = coder.decodeString(kFields[i].key);
    }
};

[[maybe_unused]] const bool registered =
    platform::Archivable::registerClass("BenchCamera", [] { return std::make_shared<BenchCamera>(); });

std::string valueOf(int camera, const Field& field) {
    return field.sample + std::to_string(camera);
}

ArchiveValue archivedCameras() {
    platform::ArchiveList cameras;
    for (int n = 0; n < kCameraCount; ++n) {
        auto camera = std::make_shared<BenchCamera>();
        for (size_t i = 0; i < kFields.size(); ++i) camera->values[i] = valueOf(n, kFields[i]);
        cameras.push_back(camera);
    }
    return ArchiveValue::list(std::move(cameras));
}

nlohmann::json jsonCameras() {
    auto cameras = nlohmann::json::array();
    for (int n = 0; n < kCameraCount; ++n) {
        auto camera = nlohmann::json::object();
        for (const auto& field : kFields) camera[field.key] = valueOf(n, field);
        cameras.push_back(std::move(camera));
    }
    return cameras;
}

void KeyedArchiveWrite(benchmark::State& state) {
    const auto cameras = archivedCameras();
    for (auto _ : state) benchmark::DoNotOptimize(platform::KeyedArchiver::archive(cameras));
}

void KeyedArchiveRead(benchmark::State& state) {
    const auto bytes = *platform::KeyedArchiver::archive(archivedCameras());
    for (auto _ : state) benchmark::DoNotOptimize(platform::KeyedUnarchiver::unarchive(bytes));
    state.counters["bytes"] = double(bytes.size());
}

template <typename Work>
double secondsOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both round trips in every iteration, each timed on its own, so that the ratio compares them under
// the same load. Goal: the archive at most twice the JSON.
void ArchiveAndJsonRoundTrips(benchmark::State& state) {
    const auto archived = archivedCameras();
    const auto json = jsonCameras();
    double archiveSeconds = 0;
    double jsonSeconds = 0;
    size_t archiveBytes = 0;
    size_t jsonBytes = 0;
    for (auto _ : state) {
        archiveSeconds += secondsOf([&] {
            const auto bytes = platform::KeyedArchiver::archive(archived);
            archiveBytes = bytes->size();
            benchmark::DoNotOptimize(platform::KeyedUnarchiver::unarchive(*bytes));
        });
        jsonSeconds += secondsOf([&] {
            const auto text = json.dump();
            jsonBytes = text.size();
            benchmark::DoNotOptimize(nlohmann::json::parse(text));
        });
    }
    const double iterations = double(state.iterations());
    state.counters["archive_ms"] = archiveSeconds / iterations * 1e3;
    state.counters["json_ms"] = jsonSeconds / iterations * 1e3;
    state.counters["ratio"] = archiveSeconds / jsonSeconds;
    state.counters["archive_bytes"] = double(archiveBytes);
    state.counters["json_bytes"] = double(jsonBytes);
}

BENCHMARK(KeyedArchiveWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(KeyedArchiveRead)->Unit(benchmark::kMillisecond);
BENCHMARK(ArchiveAndJsonRoundTrips)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
