// The events screen's broadcast page opened on the longest answer its list may have: a page of
// "message/fetchRealTraff" as long as a list answer may be (16 MB), made of the sample city's
// broadcasts repeated with ids of their own. From the request to the first frame drawn, goals: no
// stall of the main thread over 100 ms (the answer is parsed and read into records off it; the main
// thread takes the body from the socket in slices and the finished records in one task) and a peak of
// the process's memory under 800 MB. The main thread's time in all is given too. And the page opened
// on an answer near the transport's own cap (60 MB), which the list refuses as it arrives.
//
// The server runs in a process of its own, so the memory counted is the app's alone.
#include "api/AnswerSize.h"
#include "api/ApiConfig.h"
#include "bench/MedianReporter.h"
#include "bench/ProcessMemory.h"
#include "bench/StallProbe.h"
#include "bench/ThreadTime.h"
#include "events/ItemEventBroadCastView.h"
#include "platform/core/AppHome.h"
#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpTransport.h"
#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/view/Window.h"
#include "tools/sample-server/SampleCity.h"
#include "tools/sample-server/SampleServer.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

using namespace platform;

namespace {

constexpr const char* kListPath = "message/fetchRealTraff";
constexpr const char* kPastCapSwitch = "bench/answerPastCap";
constexpr std::size_t kNearTransportCap = std::size_t{60} << 20;

// The sample city's broadcasts as its server sends them, repeated with ids of their own until the
// answer is `length` bytes at most; how many rows that took goes to `rows`.
std::string broadcastAnswerOf(sampleserver::SampleServer& city, std::size_t length, std::size_t& rows) {
    sampleserver::Request wholeList{"POST", kListPath, {}, {{"Host", "127.0.0.1"}}, ""};
    const Json cityRows = city.handlerOf(kListPath)(wholeList).envelope["data"];
    Json items = Json::array();
    const std::size_t envelope = sampleserver::Answer::okPaged(Json::array(), Json(0)).bodyText().size();
    std::size_t total = envelope;
    for (std::size_t copy = 0;; ++copy) {
        for (const Json& row : cityRows.items()) {
            Json item = row;
            const std::string id = *row["messageid"].asString() + "-" + std::to_string(copy);
            item.set("messageid", id);
            item.set("messagepid", id);
            const std::size_t rowLength = item.dump().size() + 1;  // and its comma
            if (total + rowLength > length) {
                rows = items.size();
                return sampleserver::Answer::okPaged(std::move(items), Json(0)).bodyText();
            }
            total += rowLength;
            items.push(std::move(item));
        }
    }
}

// The server's process: answers the list at its cap until told to answer past it, and ends when the
// app's end of the pipe closes.
[[noreturn]] void serveAnswers(int portOut, int endIn) {
    sampleserver::SampleServer server;
    sampleserver::registerSampleCity(server);
    std::size_t rows = 0, pastRows = 0;
    const auto atCap =
        std::make_shared<std::string>(broadcastAnswerOf(server, maxAnswerLength(AnswerSize::List), rows));
    const auto pastCap =
        std::make_shared<std::string>(broadcastAnswerOf(server, kNearTransportCap, pastRows));
    const auto answerPastCap = std::make_shared<std::atomic<bool>>(false);
    server.handle(kListPath, [=](const sampleserver::Request&) {
        return sampleserver::Answer::raw(200, "application/json", *answerPastCap ? *pastCap : *atCap);
    });
    server.handle(kPastCapSwitch, [answerPastCap](const sampleserver::Request&) {
        *answerPastCap = true;
        return sampleserver::Answer::ok(Json());
    });
    if (!server.start()) _exit(1);
    const int port = server.port();
    const std::size_t facts[] = {std::size_t(port), rows, atCap->size(), pastRows, pastCap->size()};
    if (write(portOut, facts, sizeof facts) != sizeof facts) _exit(1);
    char ignored;
    while (read(endIn, &ignored, 1) > 0) {
    }
    server.stop();
    _exit(0);
}

struct ServerFacts {
    std::size_t port, rows, bytes, pastRows, pastBytes;
};
ServerFacts facts;

// Each round opens a fresh broadcast page in a window, as the events screen shows it: the request,
// the answer read into broadcasts, the list measured and its first screen of rows made and drawn.
// How many rows the page listed.
std::size_t openBroadcasts(benchmark::State& state) {
    const auto window = std::make_shared<Window>();
    const auto surface = RenderSurface::create(window->bounds().size, 2);
    double mainThreadSeconds = 0, peak = 0, before = 0, longestStall = 0, longestStallCpu = 0;
    std::size_t listed = 0;
    const bool peakResets = bench::resetPeakMemory();
    for (auto _ : state) {
        malloc_trim(0);  // what earlier rounds freed goes back, so the figure is of what lives now
        before = bench::residentMegabytes();
        bench::resetPeakMemory();
        bench::StallProbe probe;
        const double start = bench::threadSeconds();
        const auto page = ItemEventBroadCastView::initView();
        page->setFrame(Rect::make(0, 64, 320, 455));
        window->addSubview(page);
        page->tryGetData();
        RunLoop::main().runUntil([&page] { return !page->isLoading(); }, 120);
        window->layoutIfNeeded();
        Renderer::render(*window, *surface);
        benchmark::DoNotOptimize(surface->data());
        mainThreadSeconds += bench::threadSeconds() - start;
        probe.stop();
        longestStall = std::max(longestStall, probe.longestMs());
        longestStallCpu = std::max(longestStallCpu, probe.longestCpuMs());
        peak = std::max(peak, bench::peakResidentMegabytes());
        listed = page->currentActualEventList.size();
        state.PauseTiming();
        page->removeFromSuperview();
        RunLoop::main().runUntilIdle();  // the failure's message, if any, goes with the page
        state.ResumeTiming();
    }
    state.counters["main_thread_ms"] =
        benchmark::Counter(mainThreadSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["longest_stall_ms"] = longestStall;
    state.counters["longest_stall_cpu_ms"] = longestStallCpu;
    state.counters["peak_MB"] = peak;
    state.counters["before_MB"] = before;
    state.counters["peak_resets"] = peakResets;
    state.counters["rows"] = double(listed);
    return listed;
}

void BM_OpenBroadcastsOnAnswerAtTheListCap(benchmark::State& state) {
    if (openBroadcasts(state) != facts.rows) state.SkipWithError("the page did not list the whole answer");
}

void BM_OpenBroadcastsOnAnswerNearTheTransportCap(benchmark::State& state) {
    HttpRequest control = formPost(
        "http://127.0.0.1:" + std::to_string(facts.port) + "/QTLNKAPIServer/index.php?/" + kPastCapSwitch,
        std::nullopt, {});
    HttpTransport::shared().sendAndWait(std::move(control));
    openBroadcasts(state);
}

BENCHMARK(BM_OpenBroadcastsOnAnswerAtTheListCap)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenBroadcastsOnAnswerNearTheTransportCap)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void printGoals(const bench::MedianReporter& medians) {
    const auto figure = [&](const char* run, const char* counter) { return medians.counter(run, counter); };
    const char* atCap = "BM_OpenBroadcastsOnAnswerAtTheListCap";
    const char* pastCap = "BM_OpenBroadcastsOnAnswerNearTheTransportCap";
    std::printf(
        "\nbroadcast page on a %.1f MB answer of %zu rows (the list's cap): longest main-thread stall %.1f "
        "ms "
        "(%.1f ms of its own time; goal < 100 ms), %.1f ms of the main thread's time in all, peak %.0f MB "
        "(goal < 800 MB) from %.0f MB before it\n",
        double(facts.bytes) / (1 << 20), facts.rows, figure(atCap, "longest_stall_ms"),
        figure(atCap, "longest_stall_cpu_ms"), figure(atCap, "main_thread_ms"), figure(atCap, "peak_MB"),
        figure(atCap, "before_MB"));
    std::printf(
        "broadcast page on a %.1f MB answer of %zu rows: %.0f rows listed (0: refused), longest main-thread "
        "stall %.1f ms (%.1f ms of its own time), %.1f ms of the main thread's time in all, peak %.0f MB "
        "from %.0f MB before it\n",
        double(facts.pastBytes) / (1 << 20), facts.pastRows, figure(pastCap, "rows"),
        figure(pastCap, "longest_stall_ms"), figure(pastCap, "longest_stall_cpu_ms"),
        figure(pastCap, "main_thread_ms"), figure(pastCap, "peak_MB"), figure(pastCap, "before_MB"));
    if (figure(atCap, "peak_resets") == 0)
        std::printf("(the kernel keeps one peak: figures are since start)\n");
}

}  // namespace

int main(int argc, char** argv) {
    // The server's process is made before this one starts any thread.
    int portPipe[2], endPipe[2];
    if (pipe(portPipe) != 0 || pipe(endPipe) != 0) return 1;
    const pid_t server = fork();
    if (server == 0) {
        close(portPipe[0]);
        close(endPipe[1]);
        serveAnswers(portPipe[1], endPipe[0]);
    }
    close(portPipe[1]);
    close(endPipe[0]);
    if (read(portPipe[0], &facts, sizeof facts) != sizeof facts) return 1;

    RunLoop::main();  // the loop belongs to this thread
    BackgroundQueue::shared();
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "traffic-bench-answer-at-cap";
    AppHome::setRoot(home);
    setApiServerHost("127.0.0.1:" + std::to_string(facts.port));
    const int result = bench::MedianReporter::run(argc, argv, printGoals);
    close(endPipe[1]);
    waitpid(server, nullptr, 0);
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return result;
}
