// A page as the app shows it: read, laid out and drawn in its page process, its first screen's pixels
// copied onto the screen. Timed from the page's text given to the web view until the load ends with its
// first screen and that screen is drawn, for a 20 KB news article and a 300 KB portal article, with a
// process started for the page (cold) and with a spare that has said it is ready (warm); the main
// thread's own share of that time is the "main_us" counter. Then the main thread's cost of one frame of
// scrolling the laid-out article. Goals: the 20 KB article's first screen within 100 ms warm, of it under 2
// ms on the main thread; a scrolling frame within 4.2 ms. The medians are printed at the end of the run.
#include "bench/MedianReporter.h"
#include "bench/ThreadTime.h"
#include "bench/WebPages.h"
#include "platform/core/RunLoop.h"
#include "platform/services/web/WebView.h"
#include "platform/services/web/WebViewDelegate.h"
#include "platform/services/web/process/PageProcess.h"
#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/view/Window.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>

using namespace platform;
using bench::MedianReporter;

namespace {

constexpr Size kScreen{320, 568};
constexpr double kScale = 2;
constexpr double kSpareReadyLimitSeconds = 10;

const std::string& shortArticle() {
    static const std::string html = [] {
        std::string page =
            "<html><head><title>冬季道路交通安全整治</title></head><body><h1>冬季道路交通安全整治全面展开</"
            "h1>";
        while (page.size() < 20 * 1024)
            page +=
                "<p>记者从市公安局交通警察支队获悉，今冬道路交通安全整治工作已于近日全面展开。"
                "雨雪天气路面湿滑，驾驶人应减速慢行，保持安全车距，避免急刹车和急转弯。</p>";
        return page + "</body></html>";
    }();
    return html;
}

const std::string& longArticle() {
    static const std::string html = bench::longArticle();
    return html;
}

// Notes when the load ended: the main thread's work after it, in the same turn of the loop (the slices
// beside the screen, the spare process started), is not the first screen's.
class Ended : public WebViewDelegate {
public:
    void webViewDidFinishLoad(WebView&) override {
        ended = shown = true;
        note();
    }
    void webViewDidFailLoadWithError(WebView&, const std::string&) override {
        ended = true;
        note();
    }
    void note() {
        at = std::chrono::steady_clock::now();
        mainAt = bench::threadSeconds();
    }
    bool ended = false, shown = false;
    std::chrono::steady_clock::time_point at;
    double mainAt = 0;
};

// Seconds of wall time and of the main thread's own.
struct Spent {
    double wall = 0, main = 0;
};

// The screen's pixels, kept as the app keeps its window's.
RenderSurface& screenSurface() {
    static const auto surface = RenderSurface::create(kScreen, kScale);
    return *surface;
}

// A window with a web view, drawn as the screen is.
struct Screen {
    Screen() {
        window = std::make_shared<Window>(Rect{{0, 0}, kScreen});
        webView = std::make_shared<WebView>(Rect{{0, 0}, kScreen});
        webView->setDelegate(&ended);
        window->addSubview(webView);
        window->makeKeyAndVisible();  // a hidden window draws nothing
    }
    // Shows the page and draws the screen once its first screen has come; none when it was not shown.
    std::optional<Spent> show(const std::string& html) {
        ended = {};
        const auto start = std::chrono::steady_clock::now();
        const double mainStart = bench::threadSeconds();
        webView->loadHTMLString(html);
        RunLoop::main().runUntil([&] { return ended.ended; }, 30);
        const auto drawStart = std::chrono::steady_clock::now();
        const double mainDrawStart = bench::threadSeconds();
        Renderer::render(*window, screenSurface());
        benchmark::DoNotOptimize(screenSurface().data());
        if (!ended.shown) return std::nullopt;
        const std::chrono::duration<double> wall =
            (ended.at - start) + (std::chrono::steady_clock::now() - drawStart);
        return Spent{wall.count(), ended.mainAt - mainStart + bench::threadSeconds() - mainDrawStart};
    }
    void frame() {
        RunLoop::main().runUntilIdle();
        Renderer::render(*window, screenSurface());
        benchmark::DoNotOptimize(screenSurface().data());
    }

    Ended ended;
    std::shared_ptr<Window> window;
    std::shared_ptr<WebView> webView;
};

// A warm process is a spare that has started and said it is ready, as one is when a person opens a page.
void waitForSpare() {
    PageProcess::keepSpare();
    const auto start = std::chrono::steady_clock::now();
    while (!PageProcess::isSpareReady() &&
           std::chrono::steady_clock::now() - start < std::chrono::duration<double>(kSpareReadyLimitSeconds))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// Each page is opened on a screen of its own, as a person opens an article: the page left before ends
// with its screen, outside the time.
void firstScreen(benchmark::State& state, const std::string& html, bool warm) {
    double mainSeconds = 0;
    bool shown = true;
    for (auto _ : state) {
        if (warm) {
            waitForSpare();
        } else {
            PageProcess::setProgram(PageProcess::program());  // the spare goes
        }
        Screen screen;
        const auto spent = screen.show(html);
        shown = shown && spent;
        state.SetIterationTime(spent ? spent->wall : 0);
        mainSeconds += spent ? spent->main : 0;
    }
    state.counters["main_us"] = mainSeconds / double(state.iterations()) * 1e6;
    state.counters["html_bytes"] = double(html.size());
    if (!shown) state.SkipWithError("the page was not shown");
}

void BM_ShortArticleFirstScreenCold(benchmark::State& state) {
    firstScreen(state, shortArticle(), false);
}
void BM_ShortArticleFirstScreenWarm(benchmark::State& state) {
    firstScreen(state, shortArticle(), true);
}
void BM_LongArticleFirstScreenCold(benchmark::State& state) {
    firstScreen(state, longArticle(), false);
}
void BM_LongArticleFirstScreenWarm(benchmark::State& state) {
    firstScreen(state, longArticle(), true);
}

// Each frame moves the page as a finger does and draws the screen; the time is the main thread's own.
void BM_ScrollFrame(benchmark::State& state) {
    Screen screen;
    if (!screen.show(shortArticle())) return state.SkipWithError("the page was not shown");
    const double bottom = screen.webView->contentSize().height - kScreen.height;
    double y = 0, step = 12;
    for (auto _ : state) {
        const double before = bench::threadSeconds();
        if (y + step > bottom || y + step < 0) step = -step;
        y += step;
        screen.webView->setContentOffset({0, y});
        screen.frame();
        state.SetIterationTime(bench::threadSeconds() - before);
    }
}

BENCHMARK(BM_ShortArticleFirstScreenCold)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ShortArticleFirstScreenWarm)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LongArticleFirstScreenCold)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LongArticleFirstScreenWarm)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ScrollFrame)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void printGoals(const MedianReporter& medians) {
    for (const char* name : {"BM_ShortArticleFirstScreenCold", "BM_ShortArticleFirstScreenWarm",
                             "BM_LongArticleFirstScreenCold", "BM_LongArticleFirstScreenWarm"})
        std::printf("\nmedian %s (%.0f bytes): %.1f ms, main thread %.2f ms", name,
                    medians.counter(name, "html_bytes"), medians.median(name),
                    medians.counter(name, "main_us") / 1000);
    std::printf("\ngoals: the short article warm within 100 ms, main thread under 2 ms\n");
    std::printf("median scrolling frame on the main thread %.0f us (goal within 4200 us)\n",
                medians.median("BM_ScrollFrame"));
}

}  // namespace

int main(int argc, char** argv) {
    RunLoop::main();  // the loop belongs to this thread
    return MedianReporter::run(argc, argv, printGoals);
}
