// The offline camera lists are keyed archives. This compares a round trip of 5,000 traffic-camera
// records through a keyed archive with one through JSON: both sides start from the same records and end
// in new records, the JSON side filling each from its parsed object as the unarchiver fills it from its
// fields.
#include "bench/MedianReporter.h"
#include "bench/TakingTurns.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

using Cameras = std::vector<std::shared_ptr<BenchCamera>>;

Cameras sampleCameras() {
    Cameras cameras;
    for (int n = 0; n < kCameraCount; ++n) {
        auto camera = std::make_shared<BenchCamera>();
        for (size_t i = 0; i < kFields.size(); ++i) camera->values[i] = valueOf(n, kFields[i]);
        cameras.push_back(std::move(camera));
    }
    return cameras;
}

ArchiveValue archivedCameras(const Cameras& cameras) {
    return ArchiveValue::list(platform::ArchiveList(cameras.begin(), cameras.end()));
}

// Records to archive bytes and back; empty when the archive did not read back as cameras.
Cameras archiveRoundTrip(const Cameras& cameras, size_t& archiveBytes) {
    const auto bytes = platform::KeyedArchiver::archive(archivedCameras(cameras));
    archiveBytes = bytes ? bytes->size() : 0;
    const auto root = bytes ? platform::KeyedUnarchiver::unarchive(*bytes) : std::nullopt;
    const auto list = root ? root->asList() : nullptr;
    Cameras read;
    if (!list) return read;
    read.reserve(list->size());
    for (const auto& item : *list) read.push_back(item.asObject<BenchCamera>());
    return read;
}

// The same fields under the same keys, absent texts left out as the archiver leaves them out.
nlohmann::json jsonOf(const BenchCamera& camera) {
    auto object = nlohmann::json::object();
    for (size_t i = 0; i < kFields.size(); ++i) {
        if (camera.values[i]) object[kFields[i].key] = *camera.values[i];
    }
    return object;
}

// A text field is read as the decoder reads it: missing, or of another kind, gives no text.
std::shared_ptr<BenchCamera> cameraOf(const nlohmann::json& object) {
    auto camera = std::make_shared<BenchCamera>();
    for (size_t i = 0; i < kFields.size(); ++i) {
        const auto found = object.find(kFields[i].key);
        if (found != object.end() && found->is_string()) camera->values[i] = found->get<std::string>();
    }
    return camera;
}

// Records to JSON text and back; empty when the text did not parse as a list.
Cameras jsonRoundTrip(const Cameras& cameras, size_t& jsonBytes) {
    auto list = nlohmann::json::array();
    for (const auto& camera : cameras) list.push_back(jsonOf(*camera));
    const auto text = list.dump();
    jsonBytes = text.size();
    const auto parsed = nlohmann::json::parse(text, nullptr, false);
    Cameras read;
    if (!parsed.is_array()) return read;
    read.reserve(parsed.size());
    for (const auto& object : parsed) read.push_back(cameraOf(object));
    return read;
}

bool sameCameras(const Cameras& a, const Cameras& b) {
    return std::ranges::equal(a, b,
                              [](const auto& x, const auto& y) { return x && y && x->values == y->values; });
}

void KeyedArchiveWrite(benchmark::State& state) {
    const auto cameras = archivedCameras(sampleCameras());
    for (auto _ : state) benchmark::DoNotOptimize(platform::KeyedArchiver::archive(cameras));
}

void KeyedArchiveRead(benchmark::State& state) {
    const auto bytes = *platform::KeyedArchiver::archive(archivedCameras(sampleCameras()));
    for (auto _ : state) benchmark::DoNotOptimize(platform::KeyedUnarchiver::unarchive(bytes));
    state.counters["bytes"] = double(bytes.size());
}

// Both round trips in every iteration, each timed on its own, so that the ratio compares them under
// the same load; they take turns going first, so neither always runs on caches the other warmed. The
// ratio is of the two sides' median iterations, which a stall on a loaded machine does not move.
// Goal: the archive at most 1.3 times the JSON.
void ArchiveAndJsonRoundTrips(benchmark::State& state) {
    const auto cameras = sampleCameras();
    size_t archiveBytes = 0;
    size_t jsonBytes = 0;
    if (!sameCameras(archiveRoundTrip(cameras, archiveBytes), cameras) ||
        !sameCameras(jsonRoundTrip(cameras, jsonBytes), cameras)) {
        state.SkipWithError("a round trip did not give back the cameras it started from");
        return;
    }
    bench::TakingTurns turns;
    for (auto _ : state)
        turns.run([&] { benchmark::DoNotOptimize(archiveRoundTrip(cameras, archiveBytes)); },
                  [&] { benchmark::DoNotOptimize(jsonRoundTrip(cameras, jsonBytes)); });
    state.counters["archive_ms"] = turns.firstMedian() * 1e3;
    state.counters["json_ms"] = turns.secondMedian() * 1e3;
    state.counters["ratio"] = turns.ratio();
    state.counters["archive_bytes"] = double(archiveBytes);
    state.counters["json_bytes"] = double(jsonBytes);
}

BENCHMARK(KeyedArchiveWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(KeyedArchiveRead)->Unit(benchmark::kMillisecond);
BENCHMARK(ArchiveAndJsonRoundTrips)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void printRatio(const bench::MedianReporter& medians) {
    const auto counter = [&](const char* name) { return medians.counter("ArchiveAndJsonRoundTrips", name); };
    if (counter("json_ms") <= 0) return;
    std::printf(
        "\nmedian round trip of %d cameras: archive %.1f ms, JSON %.1f ms, ratio %.2f (goal: at most 1.3)\n",
        kCameraCount, counter("archive_ms"), counter("json_ms"), counter("ratio"));
}

}  // namespace

int main(int argc, char** argv) {
    return bench::MedianReporter::run(argc, argv, printRatio);
}
