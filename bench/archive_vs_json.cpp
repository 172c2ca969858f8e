// The offline camera lists are keyed archives. This compares writing and reading back 5,000
// traffic-camera records as a keyed archive with a JSON dump and parse of the same records.
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <array>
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

void KeyedArchiveRoundTrip(benchmark::State& state) {
    const auto cameras = archivedCameras();
    for (auto _ : state) {
        const auto bytes = platform::KeyedArchiver::archive(cameras);
        benchmark::DoNotOptimize(platform::KeyedUnarchiver::unarchive(*bytes));
    }
}

void JsonRoundTrip(benchmark::State& state) {
    const auto cameras = jsonCameras();
    for (auto _ : state) {
        const auto text = cameras.dump();
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
        state.counters["bytes"] = double(text.size());
    }
}

BENCHMARK(KeyedArchiveWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(KeyedArchiveRead)->Unit(benchmark::kMillisecond);
BENCHMARK(KeyedArchiveRoundTrip)->Unit(benchmark::kMillisecond);
BENCHMARK(JsonRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
