// The events screen's costs a user feels. A broadcast page must lay out 20 rows (each text measured
// for its height, the rows made and placed) and draw them at scale 2 well within a frame: goal under
// 4 ms. An answer far longer than usual must not freeze the app: opening the broadcast page on an
// answer of 20,001 rows, from the request on loopback to its first frame, goal under 100 ms of the main
// thread's time (the CPU column) and at most 12 times an answer of 2,000 rows. And turning read-aloud on
// must sound soon: the time from asking for a 40-character item to its first synthesised sample, goal
// under 150 ms, with the synthesis off the main thread (the call that starts it returns at once).
#include "api/ApiConfig.h"
#include "bench/MedianReporter.h"
#include "bench/ThreadTime.h"
#include "events/ItemEventBroadCastView.h"
#include "platform/core/AppHome.h"
#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "platform/services/speech/AudioOutput.h"
#include "platform/services/speech/SpeechSynthesizer.h"
#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/text/TextMeasurer.h"
#include "platform/ui/view/Window.h"
#include "tools/sample-server/SampleServer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

using namespace platform;

namespace {

constexpr int kRows = 20;
constexpr int kShortAnswer = 2000, kLongAnswer = 20001;
constexpr double kScale = 2;
const char* const kTexts[] = {
    "【畅通路段】人民路(南向北)车流平稳，通行顺畅。",
    "【缓慢路段】建设路近解放路路口车多缓行，请耐心驾驶。",
    "滨江路(东向西)车辆排队较长，建议绕行中山路。",
    "【突发事件】中山路近人民路路口发生两车追尾事故，占用一条车道，请过往车辆减速慢行，据路面监测，"
    "该路段早高峰车流量较平日明显增加，预计拥堵将持续三十分钟以上。",
};
const char* const kRemarks[] = {"", "缓慢路段", "交通广播", "突发事件"};

std::shared_ptr<ItemEventBroadCastView> broadcastPage() {
    auto page = ItemEventBroadCastView::initView();
    page->setFrame(Rect::make(0, 0, 320, 455));
    for (int row = 0; row < kRows; ++row) {
        auto event = EtyEvent::createNewWithTime(Json(std::string(kTexts[row % 4]) + std::to_string(row)),
                                                 Json("2014-12-12 08:00:00"));
        event->remark = Json(kRemarks[row % 4]);
        page->currentActualEventList.push_back(event);
    }
    page->eventList = page->currentActualEventList;
    page->eventList.push_back(EtyEvent::createMarkerRow(true));
    page->cellHei = 91;
    return page;
}

// Each round measures the texts afresh, makes and places the rows in view and draws the page.
void BM_BroadcastPageOf20Rows(benchmark::State& state) {
    const auto page = broadcastPage();
    const auto surface = RenderSurface::create(page->bounds().size, kScale);
    auto& table = *page->tbV->getInnerTableView();
    const double pageHeight = page->bounds().height();
    for (auto _ : state) {
        TextMeasurer::shared().clearCache();
        page->tbV->reloadData();
        for (double top = 0; top < kRows * page->cellHei; top += pageHeight) {
            table.setContentOffset({0, top});
            page->layoutIfNeeded();
            Renderer::render(*page, *surface);
        }
        benchmark::DoNotOptimize(surface->data());
    }
}

sampleserver::SampleServer& server() {
    static sampleserver::SampleServer instance;
    return instance;
}

// One server page of `rows` broadcasts and no further page.
sampleserver::Answer broadcastAnswer(int rows) {
    Json items = Json::array();
    for (int row = 0; row < rows; ++row)
        items.push(Json::object({{"messagebody", std::string(kTexts[row % 4]) + std::to_string(row)},
                                 {"remark", kRemarks[row % 4]},
                                 {"occtime", "2014-12-12 08:00:00"},
                                 {"imagepath", ""}}));
    return sampleserver::Answer::okPaged(std::move(items), Json(0));
}

// Each round opens a fresh page in a window, as the events screen shows it: the request, the answer
// read into broadcasts, the list measured and the first screen of rows made and drawn.
void BM_OpenBroadcastListOf(benchmark::State& state) {
    const int rows = int(state.range(0));
    server().handle("message/fetchRealTraff",
                    [answer = broadcastAnswer(rows)](const sampleserver::Request&) { return answer; });
    const auto window = std::make_shared<Window>();
    const auto surface = RenderSurface::create(window->bounds().size, kScale);
    size_t listed = 0;
    double mainThreadSeconds = 0;
    for (auto _ : state) {
        const double start = bench::threadSeconds();
        const auto page = ItemEventBroadCastView::initView();
        page->setFrame(Rect::make(0, 64, 320, 455));
        window->addSubview(page);
        page->tryGetData();
        RunLoop::main().runUntil([&page] { return !page->isLoading(); }, 60);
        window->layoutIfNeeded();
        Renderer::render(*window, *surface);
        benchmark::DoNotOptimize(surface->data());
        mainThreadSeconds += bench::threadSeconds() - start;
        listed = page->currentActualEventList.size();
        state.PauseTiming();
        page->removeFromSuperview();
        state.ResumeTiming();
    }
    state.counters["main_thread_ms"] =
        benchmark::Counter(mainThreadSeconds * 1000, benchmark::Counter::kAvgIterations);
    if (listed != size_t(rows)) state.SkipWithError("the page did not list the whole answer");
}

// The output notes when the first sample reached it.
class FirstSampleClock : public AudioOutput {
public:
    bool play(const std::vector<std::int16_t>& samples, int) override {
        if (!samples.empty()) heard = true;
        return true;
    }
    void stop() override {}
    bool heard = false;
};

void BM_FirstAudioOf40Characters(benchmark::State& state) {
    const std::string item = "【缓慢路段】建设路近解放路路口车多缓行，请耐心驾驶，注意保持车距，服从指挥。";
    auto& synthesizer = SpeechSynthesizer::shared();
    auto output = std::make_unique<FirstSampleClock>();
    FirstSampleClock* clock = output.get();
    synthesizer.setAudioOutput(std::move(output));
    double longestStartCall = 0;
    for (auto _ : state) {
        clock->heard = false;
        const auto start = std::chrono::steady_clock::now();
        synthesizer.startSpeaking(item);
        const std::chrono::duration<double, std::milli> call = std::chrono::steady_clock::now() - start;
        longestStartCall = std::max(longestStartCall, call.count());
        RunLoop::main().runUntil([clock] { return clock->heard; }, 10);
        synthesizer.stopSpeaking();
    }
    state.counters["start_call_ms_max"] = longestStartCall;
    synthesizer.setAudioOutput(nullptr);
}

BENCHMARK(BM_BroadcastPageOf20Rows)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenBroadcastListOf)
    ->Arg(kShortAnswer)
    ->Arg(kLongAnswer)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FirstAudioOf40Characters)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

void printGoals(const bench::MedianReporter& medians) {
    const double page = medians.median("BM_BroadcastPageOf20Rows");
    const double audio = medians.median("BM_FirstAudioOf40Characters");
    std::printf("\nmedian 20-row broadcast page %.2f ms (goal < 4 ms)\n", page);
    const auto mainThread = [&medians](int rows) {
        return medians.counter("BM_OpenBroadcastListOf/" + std::to_string(rows), "main_thread_ms");
    };
    const double shortList = mainThread(kShortAnswer), longList = mainThread(kLongAnswer);
    std::printf(
        "median broadcast page opened on %d rows: %.1f ms of the main thread, on %d rows: %.1f ms "
        "(goal < 100 ms), %.1fx (goal <= 12x)\n",
        kShortAnswer, shortList, kLongAnswer, longList, shortList > 0 ? longList / shortList : 0);
    std::printf("median first audio of a 40-character item %.1f ms (goal < 150 ms)\n", audio);
}

}  // namespace

int main(int argc, char** argv) {
    RunLoop::main();  // the loop belongs to this thread
    BackgroundQueue::shared();
    AppHome::setRoot(std::filesystem::temp_directory_path() / "traffic-bench-event-lists");
    if (!server().start()) return 1;
    setApiServerHost("127.0.0.1:" + std::to_string(server().port()));
    const int result = bench::MedianReporter::run(argc, argv, printGoals);
    server().stop();
    return result;
}
