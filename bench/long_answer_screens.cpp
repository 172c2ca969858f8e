// Two screens that an answer far longer than usual must not freeze: the home page's advert carousel and
// the near-by cameras (附近快拍), each opened on the sample city's answer and on one made 20,000 rows
// long from it. The first figures are the main thread's own time (the CPU column's share that freezes
// the app) from asking for the answer to the first frame drawn with it; the pictures load in the
// background and are left out. Then each screen is used as a person uses it on 20,000 rows (the
// carousel swiped and turned by its timer, the cameras paged through, each page a new answer), frames
// drawn as the desktop host draws them: the longest the main thread kept its work waiting, goal under
// 100 ms; the process's peak memory, goal under 800 MB (the server's answers, made in this process,
// are in it too); and that it comes to rest, drawing nothing left alone but what moves by itself.
#include "api/ApiConfig.h"
#include "app/MainAppHomePageView.h"
#include "bench/MedianReporter.h"
#include "bench/ScreenInUse.h"
#include "bench/ThreadTime.h"
#include "cameras/ItemNearCCTVView.h"
#include "model/EtyModal.h"
#include "platform/core/AppHome.h"
#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpTransport.h"
#include "platform/ui/controller/ProgressHUD.h"
#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/view/Window.h"
#include "tools/sample-server/LongAnswer.h"
#include "tools/sample-server/SampleCity.h"
#include "tools/sample-server/SampleServer.h"
#include "ui/Inits.h"
#include "ui/OrvelPageScrollView.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

using namespace platform;

namespace {

constexpr int kLongAnswer = 20000;
constexpr double kScale = 2;
constexpr int kSampleAnswer = 0;  // the rows as the sample city serves them

sampleserver::SampleServer& server() {
    static sampleserver::SampleServer instance;
    return instance;
}

// The sample city's answers at `path`, made `rows` long unless rows is kSampleAnswer.
void serveRows(const std::string& path, int rows, const std::string& idKey) {
    sampleserver::registerSampleCity(server());
    if (rows == kSampleAnswer) return;
    server().handle(path,
                    [served = server().handlerOf(path), rows, idKey](const sampleserver::Request& request) {
                        return sampleserver::lengthened(served(request), size_t(rows), idKey);
                    });
}

// Nothing is on its way: the pictures a round asked for land before the next round.
void waitForQuiet() {
    RunLoop::main().runUntil(
        [] {
            return HttpTransport::shared().transfersUnfinished() == 0 && BackgroundQueue::shared().isIdle() &&
                   !RunLoop::main().hasPostedTasks();
        },
        60);
}

// Each round opens a fresh screen in a window with `open`, runs the loop until `shown` and draws the
// window; the main thread's time for all of it is the counter.
void timeOpening(benchmark::State& state, const std::function<std::shared_ptr<View>()>& open,
                 const std::function<bool(const View&)>& shown) {
    const auto window = std::make_shared<Window>();
    const auto surface = RenderSurface::create(window->bounds().size, kScale);
    double mainThreadSeconds = 0;
    bool allShown = true;
    for (auto _ : state) {
        const double start = bench::threadSeconds();
        const auto screen = open();
        window->addSubview(screen);
        allShown = RunLoop::main().runUntil([&] { return shown(*screen); }, 60) && allShown;
        window->layoutIfNeeded();
        Renderer::render(*window, *surface);
        benchmark::DoNotOptimize(surface->data());
        mainThreadSeconds += bench::threadSeconds() - start;
        state.PauseTiming();
        waitForQuiet();
        screen->removeFromSuperview();
        ProgressHUD::dismiss();
        state.ResumeTiming();
    }
    state.counters["main_thread_ms"] =
        benchmark::Counter(mainThreadSeconds * 1000, benchmark::Counter::kAvgIterations);
    if (!allShown) state.SkipWithError("the screen did not show its answer");
}

void BM_HomeAdvertsOf(benchmark::State& state) {
    const int rows = int(state.range(0));
    serveRows("message/fetchNews", rows, "newsid");
    timeOpening(
        state, [] { return MainAppHomePageView::initView(); },
        [rows](const View& screen) {
            const auto& home = dynamic_cast<const MainAppHomePageView&>(screen);
            return home.pageV && (rows == kSampleAnswer || home.attachAdList.size() == size_t(rows));
        });
}

void BM_NearbyCamerasOf(benchmark::State& state) {
    const int rows = int(state.range(0));
    serveRows("poi/fetchAroundCamera", rows, "poiid");
    timeOpening(
        state,
        [] {
            auto page = inits<ItemNearCCTVView>();
            page->setStart();
            return page;
        },
        [rows](const View& screen) {
            const auto& page = dynamic_cast<const ItemNearCCTVView&>(screen);
            return !page.isgettingData() &&
                   (rows == kSampleAnswer ? !page.attachCCTVList().empty()
                                          : page.attachCCTVList().size() == size_t(rows));
        });
}

// Where the view lies on the screen.
Rect frameOnScreen(const View& view) {
    const Rect inWindow = view.convertRectToView(view.bounds(), nullptr);
    return {view.window()->convertPointToScreen(inWindow.origin), inWindow.size};
}

// The home page on 20,000 adverts: opened, its carousel swiped on six times and back twelve, round its
// start, with the pictures that come each time, and turned by its timer four times.
void BM_HomeInUse(benchmark::State& state) {
    serveRows("message/fetchNews", kLongAnswer, "newsid");
    for (auto _ : state) {
        bench::ScreenInUse use;
        const auto home = MainAppHomePageView::initView();
        use.window().addSubview(home);
        bool used = use.showsAfterItsWork([&] { return home->attachAdList.size() == size_t(kLongAnswer); });
        const Rect box = frameOnScreen(*home->adBackV);
        const Point right{box.maxX() - 20, box.midY()}, left{box.minX() + 20, box.midY()};
        const auto swipe = [&](bool toNext, int times) {
            for (int swiped = 0; swiped < times && used; ++swiped) {
                use.host().drag(toNext ? right : left, toNext ? left : right, 0.1);
                use.host().wait(2);
                used = use.showsAfterItsWork([] { return true; });
            }
        };
        swipe(true, 6);
        for (int turn = 0; turn < 4 && used; ++turn) {
            use.host().wait(MainAppHomePageView::kAdvertSeconds);
            used = use.showsAfterItsWork([] { return true; });
        }
        swipe(false, 12);
        used = used && home->pageV->getCurrentIndex() == kLongAnswer - 2;  // 10 on, then 12 back round
        use.report(state);
        if (!used) state.SkipWithError("the carousel did not turn through its adverts");
    }
}

// The near-by cameras on 20,000 cameras a page: the grid pulled up through its rows onto the next page
// four times, each page a new answer. (A page comes in where the grid stood, so a finger cannot pull
// it down past its top to the page before.)
void BM_NearbyCamerasInUse(benchmark::State& state) {
    serveRows("poi/fetchAroundCamera", kLongAnswer, "poiid");
    for (auto _ : state) {
        bench::ScreenInUse use;
        auto page = inits<ItemNearCCTVView>();
        page->setFrame(Rect::make(0, 64, 320, 504));
        use.window().addSubview(page);
        page->setStart();
        const auto onPage = [&](int index) {
            return use.showsAfterItsWork([&] {
                return !page->isgettingData() && page->index() == index &&
                       page->attachCCTVList().size() == size_t(kLongAnswer);
            });
        };
        bool used = onPage(0);
        const Point middle = frameOnScreen(*page->contentScroll).center();
        const auto pullUp = [&](double by, int toIndex) {
            use.host().drag(middle, {middle.x, middle.y - by}, 0.3);
            use.host().settle();
            used = used && onPage(toIndex);
        };
        for (int next = 1; next <= 4; ++next) pullUp(300, next);
        use.report(state);
        ProgressHUD::dismiss();
        if (!used) state.SkipWithError("the pages did not show their answers");
    }
}

BENCHMARK(BM_HomeAdvertsOf)
    ->Arg(kSampleAnswer)
    ->Arg(kLongAnswer)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_NearbyCamerasOf)
    ->Arg(kSampleAnswer)
    ->Arg(kLongAnswer)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_HomeInUse)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NearbyCamerasInUse)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void printGoals(const bench::MedianReporter& medians) {
    const auto report = [&medians](const char* screen, const char* run) {
        const auto mainThread = [&](int rows) {
            return medians.counter(std::string(run) + "/" + std::to_string(rows), "main_thread_ms");
        };
        std::printf(
            "median %s opened on the sample answer: %.1f ms of the main thread, on %d rows: %.1f ms "
            "(goal < 100 ms)\n",
            screen, mainThread(kSampleAnswer), kLongAnswer, mainThread(kLongAnswer));
    };
    std::printf("\n");
    report("home page with its adverts", "BM_HomeAdvertsOf");
    report("near-by cameras", "BM_NearbyCamerasOf");
    const auto inUse = [&medians](const char* screen, const char* run) {
        const auto figure = [&](const char* counter) { return medians.counter(run, counter); };
        std::printf(
            "median %s in use on %d rows: longest main-thread stall %.1f ms (%.1f ms of its own time; goal "
            "< 100 ms), peak memory %.0f MB%s (goal < 800 MB), %s, %.0f frames in %.0f s left alone\n",
            screen, kLongAnswer, figure("longest_stall_ms"), figure("longest_stall_cpu_ms"),
            figure("peak_rss_mb"), figure("peak_since_start") ? " since start" : "",
            figure("came_to_rest") ? "came to rest" : "did NOT come to rest", figure("frames_left_alone"),
            bench::ScreenInUse::kLeftAloneSeconds);
    };
    inUse("home page, carousel swiped and turning", "BM_HomeInUse");
    inUse("near-by cameras, paged", "BM_NearbyCamerasInUse");
}

}  // namespace

int main(int argc, char** argv) {
    RunLoop::main();  // the loop belongs to this thread
    BackgroundQueue::shared();
    AppHome::setRoot(std::filesystem::temp_directory_path() / "traffic-bench-long-answer-screens");
    EtyModal::sharedModal().setCurrentCoor({29.8850, 118.4350});  // the sample city's centre
    EtyModal::sharedModal().beenGetLocation = true;
    if (!server().start()) return 1;
    setApiServerHost("127.0.0.1:" + std::to_string(server().port()));
    const int result = bench::MedianReporter::run(argc, argv, printGoals);
    server().stop();
    return result;
}
