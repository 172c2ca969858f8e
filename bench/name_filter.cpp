// A road chooser filters its list on every keystroke of its search field, so a filter has to keep up
// with typing. This types three queries one keystroke at a time (full pinyin, initials, and characters
// as an input method commits them) over 2,000 names of the sample city, and sets the median keystroke
// against a plain substring scan of the same names for the same texts, in the same run.
#include "bench/MedianReporter.h"
#include "tools/sample-server/CityCameras.h"
#include "ui/SearchCoreHelper.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace bench;

namespace {

constexpr size_t kNames = 2000;

// The list elements are shared records, as the screens' roads are; here each is just its name.
using Name = std::shared_ptr<const std::string>;

// The city's cameras, enforcement cameras and ramps, then the same names with a part of the road added
// until there are 2,000.
std::vector<Name> sampleCityNames() {
    const auto& city = sampleserver::cityCameras();
    std::vector<std::string> base;
    for (const auto& camera : city.cameras) base.push_back(camera.name);
    for (const auto& camera : city.enforcement) base.push_back(camera.name);
    for (const auto& ramp : city.ramps) base.push_back(ramp.name);
    static const char* const kParts[] = {"",     "东段", "西段", "南段", "北段",
                                         "辅路", "高架", "匝道", "隧道", "桥"};
    std::vector<Name> names;
    for (size_t i = 0; names.size() < kNames; ++i)
        names.push_back(std::make_shared<const std::string>(base[i % base.size()] +
                                                            kParts[(i / base.size()) % std::size(kParts)]));
    return names;
}

// Each text is what the field holds after one more keystroke.
const std::vector<std::string> kKeystrokes = {
    "j",         "ji",         "jie",         "jief",         "jiefa", "jiefan", "jiefang", "jiefangd",
    "jiefangda", "jiefangdad", "jiefangdada", "jiefangdadao", "h",     "hc",     "hcb",     "hcbl",
    "r",         "rm",         "rml",         "rmlz",         "解",    "解放",   "解放大",  "解放大道"};

void BM_PinyinFilterKeystroke(benchmark::State& state) {
    SearchCoreHelper<Name> helper(sampleCityNames(), [](const Name& name) { return *name; });
    size_t keystroke = 0, found = 0;
    for (auto _ : state) {
        const auto matches = helper.getFliter(kKeystrokes[keystroke++ % kKeystrokes.size()]);
        found += matches.size();
        benchmark::DoNotOptimize(matches.data());
    }
    state.counters["found_per_keystroke"] = double(found) / double(state.iterations());
}

void BM_SubstringScanKeystroke(benchmark::State& state) {
    const auto names = sampleCityNames();
    size_t keystroke = 0, found = 0;
    for (auto _ : state) {
        const std::string& text = kKeystrokes[keystroke++ % kKeystrokes.size()];
        std::vector<Name> matches;
        for (const auto& name : names) {
            if (name->find(text) != std::string::npos) matches.push_back(name);
        }
        found += matches.size();
        benchmark::DoNotOptimize(matches.data());
    }
    state.counters["found_per_keystroke"] = double(found) / double(state.iterations());
}

// Whole typings only, so every repetition meets each keystroke equally often.
const auto kIterations = benchmark::IterationCount(kKeystrokes.size() * 200);

BENCHMARK(BM_PinyinFilterKeystroke)
    ->Iterations(kIterations)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SubstringScanKeystroke)
    ->Iterations(kIterations)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void printVerdict(const MedianReporter& medians) {
    const double pinyin = medians.median("BM_PinyinFilterKeystroke");
    const double scan = medians.median("BM_SubstringScanKeystroke");
    if (pinyin <= 0 || scan <= 0) return;
    std::printf(
        "\n%zu names: median keystroke %.1f us with pinyin (%.1f found), %.1f us by substring scan "
        "(%.1f found): %.2f x the scan\n",
        kNames, pinyin, medians.counter("BM_PinyinFilterKeystroke", "found_per_keystroke"), scan,
        medians.counter("BM_SubstringScanKeystroke", "found_per_keystroke"), pinyin / scan);
    std::printf("goal: under 1000 us (%s) and within 3 x the scan (%s)\n", pinyin < 1000 ? "met" : "missed",
                pinyin <= 3 * scan ? "met" : "missed");
}

}  // namespace

int main(int argc, char** argv) {
    return MedianReporter::run(argc, argv, printVerdict);
}
