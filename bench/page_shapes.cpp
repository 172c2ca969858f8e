// The hostile page shapes of the page fuzzer's corpus, each opened as a person opens an advert's page in
// the app: the page screen (MainURLView) pushed on the app's navigation as the home page's advert does,
// its page and pictures fetched from a loopback server in a process of its own, the app's run loop turning
// on the real clock and drawing a frame whenever anything ran. Once the page is shown, or said not to be
// (页面无法显示), it is scrolled two screens down and back as a finger would, then left with back.
//
// Per shape: the longest the main thread kept a task waiting (another thread posts one every millisecond),
// goal under 100 ms; the peak of the app's memory and its page processes' together, sampled every few
// milliseconds, goal under 600 MB; the app's memory after leaving against before opening, goal within
// 50 MB; the seconds from the tap to the page shown or said not to be, goal within 3 s. After the page
// that names 7,000 pictures, the events screen is opened as soon as back has taken the page away: the
// seconds from leaving to its first request reaching the server, goal within 1 s.
#include "api/ApiConfig.h"
#include "app/MainURLView.h"
#include "bench/ThreadTime.h"
#include "events/ItemEventView.h"
#include "model/GlobalObjEty.h"
#include "platform/core/AppHome.h"
#include "platform/core/Bytes.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/core/LargeBlocks.h"
#include "platform/core/MonotonicClock.h"
#include "platform/core/PendingWork.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpTransport.h"
#include "platform/services/web/WebView.h"
#include "platform/services/web/process/PageProcess.h"
#include "platform/ui/application/SdlHost.h"
#include "platform/ui/controller/NavigationController.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/view/Screen.h"
#include "platform/ui/view/Window.h"
#include "tools/sample-server/SampleCity.h"
#include "tools/sample-server/SampleServer.h"
#include "ui/CommonController.h"
#include "ui/CommonView.h"
#include "ui/GlobalNaviAction.h"
#include "ui/ZelHudView.h"

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace platform;

namespace {

constexpr Size kScreen{320, 568};
constexpr double kScale = 2;
constexpr const char* kShapesPath = "/shapes/";
constexpr const char* kNextScreensAction = "message/fetchRealTraff";  // the events screen's first request
constexpr const char* kManyPictures = "seven_thousand_pictures.html";
constexpr const char* kWarmUpPage = "guide.html";
constexpr const char* kNotShown = "页面无法显示";
constexpr double kShownLimitSeconds = 15;
constexpr double kScrollDistance = 2 * kScreen.height;
constexpr double kScrollStep = 24;  // points a frame, as a slow finger moves
constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kQuietLimitSeconds = 10;
// Each picture comes after this long, as over a phone's network, so a page of many is left while they come.
constexpr auto kPictureLatency = std::chrono::milliseconds(40);

// The shapes the page gate and the page process were made to withstand.
const char* const kShapes[] = {
    "generated_text_before.html",
    "generated_text_attr.html",
    "selector_of_many_compounds.html",
    "long_not_argument.html",
    "nested_not.html",
    "floats.html",
    "huge_glyphs.html",
    "words_in_nested_spans.html",
    "z_indexed_boxes.html",
    "long_words_on_one_screen.html",
    "word_past_ints_end.html",
    "tall_background_tile.html",
    kManyPictures,
    "data_pictures.html",
    "proc-attr-content.html",
    "proc-before-content.html",
    "proc-empty-floats.html",
    "proc-huge-cjk.html",
    "proc-long-selector.html",
    "proc-nested-not.html",
    "proc-nested-spans.html",
    "proc-z-index.html",
};

// What the server's process tells the app's: its port, and when the next screen's request came.
struct ServerNotes {
    std::atomic<int> port{0};
    std::atomic<double> nextScreensRequestAt{0};  // monotonic seconds, the same clock in both processes
    std::atomic<int> picturesServed{0};
};

// Every page of the corpus under /shapes/, any other address there a picture, and the sample city.
[[noreturn]] void serve(ServerNotes* notes, int endIn) {
    sampleserver::SampleServer server;
    sampleserver::registerSampleCity(server);
    auto pages = std::make_shared<std::map<std::string, std::string>>();
    for (const auto& entry : std::filesystem::directory_iterator(PAGE_CORPUS)) {
        const auto bytes = readFileOfAtMost(entry.path(), 1 << 20);
        if (bytes) (*pages)[entry.path().filename().string()] = textOf(*bytes);
    }
    std::vector<std::uint32_t> pixels(64 * 48);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (i / 8 + i / 512) % 2 ? 0xFF2A7AE2u : 0xFFF0F0F0u;
    const auto png = Image::fromPixels(64, 48, std::move(pixels))->pngData().value_or(Bytes{});
    server.handlePrefix(
        kShapesPath, [notes, pages, picture = textOf(png)](const sampleserver::Request& request) {
            const auto page = pages->find(request.path.substr(std::string(kShapesPath).size()));
            if (page != pages->end())
                return sampleserver::Answer::raw(200, "text/html; charset=utf-8", page->second);
            std::this_thread::sleep_for(kPictureLatency);
            ++notes->picturesServed;
            return sampleserver::Answer::raw(200, "image/png", picture);
        });
    server.handle(kNextScreensAction, [notes, served = server.handlerOf(kNextScreensAction)](
                                          const sampleserver::Request& request) {
        if (notes->nextScreensRequestAt == 0) notes->nextScreensRequestAt = monotonicSeconds();
        return served(request);
    });
    if (!server.start()) _exit(1);
    notes->port = server.port();
    char ignored;
    while (read(endIn, &ignored, 1) > 0) {
    }
    server.stop();
    _exit(0);
}

ServerNotes* notes = nullptr;
pid_t serverPid = -1;

// Megabytes resident of a process, from the system's count; 0 once it has gone.
double residentMegabytes(pid_t pid) {
    std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
    double size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    return resident * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// The page processes: this process's children but the server.
std::vector<pid_t> pageProcesses() {
    std::vector<pid_t> found;
    DIR* tasks = opendir("/proc/self/task");
    while (const dirent* task = tasks ? readdir(tasks) : nullptr) {
        std::ifstream children(std::string("/proc/self/task/") + task->d_name + "/children");
        for (pid_t child = 0; children >> child;)
            if (child != serverPid) found.push_back(child);
    }
    if (tasks) closedir(tasks);
    return found;
}

// The peak of the app's memory and its page processes' together, looked at every few milliseconds.
class MemorySampler {
public:
    MemorySampler()
        : sampler_([this] {
              while (!stopping_) {
                  double sum = residentMegabytes(getpid());
                  for (pid_t page : pageProcesses()) sum += residentMegabytes(page);
                  peak_ = std::max(peak_.load(), sum);
                  std::this_thread::sleep_for(std::chrono::milliseconds(3));
              }
          }) {}
    ~MemorySampler() {
        stopping_ = true;
        sampler_.join();
    }
    double peakMegabytes() const { return peak_; }

private:
    std::atomic<bool> stopping_ = false;
    std::atomic<double> peak_ = 0;
    std::thread sampler_;
};

// Milliseconds a thread of this process has waited for a processor while it could run, from the
// system's count.
double waitedForProcessorMs(pid_t thread) {
    std::ifstream schedstat("/proc/self/task/" + std::to_string(thread) + "/schedstat");
    double onProcessor = 0, waiting = 0;
    if (!(schedstat >> onProcessor >> waiting)) return 0;
    return waiting / 1e6;
}

// The longest the main thread kept a task waiting while it ran: another thread posts a task every
// millisecond and each notes how late it ran. Besides the lateness, its part the main thread spent
// working or blocked, without the time it waited for a processor another program held: on a loaded
// machine that is not the app's doing.
class StallProbe {
public:
    StallProbe()
        : mainThread_(pid_t(gettid())), poster_([this] {
              while (!stopping_) {
                  const auto posted = std::chrono::steady_clock::now();
                  const double waitedBefore = waitedForProcessorMs(mainThread_);
                  dispatchMain([this, posted, waitedBefore] {
                      const std::chrono::duration<double, std::milli> late =
                          std::chrono::steady_clock::now() - posted;
                      const double waited = waitedForProcessorMs(mainThread_) - waitedBefore;
                      longestMs_ = std::max(longestMs_.load(), late.count());
                      longestOwnMs_ = std::max(longestOwnMs_.load(), late.count() - waited);
                  });
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          }) {}
    ~StallProbe() {
        stopping_ = true;
        poster_.join();
    }
    double longestMs() const { return longestMs_; }
    double longestOwnMs() const { return longestOwnMs_; }

private:
    pid_t mainThread_;
    std::atomic<bool> stopping_ = false;
    std::atomic<double> longestMs_ = 0;
    std::atomic<double> longestOwnMs_ = 0;
    std::thread poster_;
};

// The app's window and navigation, rooted at a blank screen, on the app's own host (unseen without a
// display): each turn sleeps until something is due, runs what is ready and draws the part of the screen
// that changed.
class App {
public:
    App() {
        Screen::setMainBounds(kScreen);
        rootController_ = CommonController::initWithCommonView(std::make_shared<CommonView>(), false);
        navigation_ = std::make_shared<NavigationController>(rootController_);
        window_ = std::make_shared<Window>();
        window_->setRootViewController(navigation_);
        GlobalObjEty::ShellBuilders shell;
        shell.naviController = [this] { return navigation_; };
        shell.window = [this] { return window_; };
        GlobalObjEty::setShellBuilders(shell);
        host_ = SdlHost::open(window_, "page shapes", kScale);
    }
    ~App() {
        host_.reset();
        GlobalObjEty::setShellBuilders({});
    }
    bool isOpen() const { return host_ != nullptr; }

    // Turns until `done` holds or `seconds` pass; false when it never held.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        const double end = monotonicSeconds() + seconds;
        while (!done()) {
            const double left = end - monotonicSeconds();
            if (left <= 0) return false;
            turn(std::min(left, kFrameSeconds));
        }
        return true;
    }
    void runFor(double seconds) {
        runUntil([] { return false; }, seconds);
    }
    std::function<void()> afterTurn;  // looks at the app after each turn
    void turn(double seconds) {
        host_->runOnce(int(std::ceil(seconds * 1000)));
        if (afterTurn) afterTurn();
    }

private:
    std::shared_ptr<CommonController> rootController_;
    std::shared_ptr<NavigationController> navigation_;
    std::shared_ptr<Window> window_;
    std::unique_ptr<SdlHost> host_;
};

App& app() {
    static App shared;
    return shared;
}

bool isQuiet() {
    return HttpTransport::shared().transfersUnfinished() == 0 && BackgroundQueue::shared().isIdle() &&
           PendingWork::count() == 0;
}

// As between two pages a person opens: nothing under way, the spare page process ready, no toast up.
// The first page of a session finds no spare: it is `cold`.
void settle(bool cold) {
    app().runUntil([] { return isQuiet(); }, kQuietLimitSeconds);
    if (!cold) PageProcess::keepSpare();
    app().runUntil([cold] { return isQuiet() && (cold || PageProcess::isSpareReady()); }, kQuietLimitSeconds);
    ZelHudView::dismiss();
    ZelHudView::sharedView()->stringLabel().setText("");
}

enum class Outcome { Shown, NotShown, Failed, Stuck };

const char* nameOf(Outcome outcome) {
    switch (outcome) {
        case Outcome::Shown:
            return "shown";
        case Outcome::NotShown:
            return "not shown";
        case Outcome::Failed:
            return "failed";
        case Outcome::Stuck:
            return "no end";
    }
    return "";
}

struct Figures {
    Outcome outcome = Outcome::Stuck;
    double toEndSeconds = 0;     // shown (laid out, its first screen asked for) or said not to be
    double toFinishSeconds = 0;  // the load ended (pictures in, spinner stopped) before it was left; 0: not
    double longestStallMs = 0;
    double longestOwnStallMs = 0;  // without the main thread's waits for a processor
    double peakMegabytes = 0;
    double beforeMegabytes = 0;
    double afterMegabytes = 0;
    double nextRequestSeconds = -1;  // only where the next screen was opened
    int pictures = 0;                // served while the page was open
};
std::map<std::string, Figures> measured;  // the worst of the repetitions, by shape
Figures firstPage;

Outcome outcomeOf(const MainURLView& page) {
    if (page.webV->hasPage()) return Outcome::Shown;
    if (page.webV->isLoading()) return Outcome::Stuck;
    return ZelHudView::sharedView()->stringLabel().text() == kNotShown ? Outcome::NotShown : Outcome::Failed;
}

// Down two screens and back, a step a frame.
void scroll(WebView& view) {
    const double bottom =
        std::max(0.0, std::min(kScrollDistance, view.contentSize().height - kScreen.height));
    for (double y = 0; y <= bottom; y += kScrollStep) {
        view.setContentOffset({0, y});
        app().runFor(kFrameSeconds);
    }
    for (double y = bottom; y >= 0; y -= kScrollStep) {
        view.setContentOffset({0, y});
        app().runFor(kFrameSeconds);
    }
}

// Back, then, as soon as the page has gone, the events screen; the seconds from back to its request at
// the server.
double leaveForTheNextScreen(MainURLView& page) {
    notes->nextScreensRequestAt = 0;
    const double left = monotonicSeconds();
    page.backAction();
    app().runUntil([&] { return !page.window(); }, kQuietLimitSeconds);
    GlobalNaviAction::PushComView(ItemEventView::initView());
    app().runUntil([] { return notes->nextScreensRequestAt > 0; }, kQuietLimitSeconds);
    const double arrived = notes->nextScreensRequestAt;
    GlobalNaviAction::PopViewController();
    return arrived > 0 ? arrived - left : -1;
}

Figures open(const std::string& shape, bool cold = false) {
    Figures figures;
    settle(cold);
    figures.beforeMegabytes = residentMegabytes(getpid());
    const std::string url = "http://127.0.0.1:" + std::to_string(notes->port) + kShapesPath + shape;
    notes->picturesServed = 0;
    {
        MemorySampler memory;
        StallProbe stalls;
        const double start = monotonicSeconds();
        auto page = MainURLView::initWithTitle("详情", url);
        GlobalNaviAction::PushComView(page);
        app().afterTurn = [&] {
            if (figures.toFinishSeconds == 0 && !page->webV->isLoading())
                figures.toFinishSeconds = monotonicSeconds() - start;
        };
        app().runUntil([&] { return outcomeOf(*page) != Outcome::Stuck; }, kShownLimitSeconds);
        figures.toEndSeconds = monotonicSeconds() - start;
        figures.outcome = outcomeOf(*page);
        scroll(*page->webV);  // then left, its pictures still coming or not
        app().afterTurn = nullptr;
        if (shape == kManyPictures) {
            figures.nextRequestSeconds = leaveForTheNextScreen(*page);
        } else {
            page->backAction();
        }
        page.reset();
        app().runUntil([] { return isQuiet(); }, kQuietLimitSeconds);
        figures.longestStallMs = stalls.longestMs();
        figures.longestOwnStallMs = stalls.longestOwnMs();
        figures.pictures = notes->picturesServed;
        figures.peakMegabytes = memory.peakMegabytes();
    }
    app().runFor(0.5);  // what the page left behind is let go
    figures.afterMegabytes = residentMegabytes(getpid());
    return figures;
}

void keepWorst(Figures& kept, const Figures& now) {
    kept.outcome = now.outcome;
    kept.toEndSeconds = std::max(kept.toEndSeconds, now.toEndSeconds);
    kept.toFinishSeconds = std::max(kept.toFinishSeconds, now.toFinishSeconds);
    kept.longestStallMs = std::max(kept.longestStallMs, now.longestStallMs);
    kept.longestOwnStallMs = std::max(kept.longestOwnStallMs, now.longestOwnStallMs);
    kept.peakMegabytes = std::max(kept.peakMegabytes, now.peakMegabytes);
    if (now.afterMegabytes - now.beforeMegabytes >= kept.afterMegabytes - kept.beforeMegabytes) {
        kept.beforeMegabytes = now.beforeMegabytes;
        kept.afterMegabytes = now.afterMegabytes;
    }
    kept.nextRequestSeconds = std::max(kept.nextRequestSeconds, now.nextRequestSeconds);
    kept.pictures = std::max(kept.pictures, now.pictures);
}

void BM_OpenShape(benchmark::State& state, const std::string& shape) {
    for (auto _ : state) {
        const Figures figures = open(shape);
        auto [kept, first] = measured.try_emplace(shape, figures);
        if (!first) keepWorst(kept->second, figures);
        state.counters["stall_ms"] = figures.longestStallMs;
        state.counters["own_stall_ms"] = figures.longestOwnStallMs;
        state.counters["peak_MB"] = figures.peakMegabytes;
        state.counters["to_end_s"] = figures.toEndSeconds;
    }
}

void printRow(const std::string& shape, const Figures& f) {
    std::printf("%-32s %-9s %8.2f %8.2f %8.1f %7.1f %7.0f %9.0f %8.0f %8d", shape.c_str(), nameOf(f.outcome),
                f.toEndSeconds, f.toFinishSeconds, f.longestStallMs, f.longestOwnStallMs, f.peakMegabytes,
                f.beforeMegabytes, f.afterMegabytes, f.pictures);
    if (f.nextRequestSeconds >= 0) std::printf(" %6.2f", f.nextRequestSeconds);
    std::printf("\n");
}

void printTable() {
    std::printf("\n%-32s %-9s %8s %8s %8s %7s %7s %9s %8s %8s %6s\n", "shape", "outcome", "to end s",
                "finish s", "stall ms", "own ms", "peak MB", "before MB", "after MB", "pictures", "next s");
    printRow(std::string(kWarmUpPage) + " (first, cold)", firstPage);
    for (const char* shape : kShapes)
        if (const auto found = measured.find(shape); found != measured.end()) printRow(shape, found->second);
    std::printf(
        "(to end: shown, its first screen asked for, or said not shown; finish: the load ended before the "
        "page was left, 0 if not; own ms: the stall without the main thread's waits for a processor another "
        "program held)\n"
        "goals: stall < 100 ms, peak of app and page processes < 600 MB, after within 50 MB of before, shown "
        "or said not shown within 3 s, next screen's request within 1 s of leaving the many pictures\n");
}

}  // namespace

int main(int argc, char** argv) {
    // The server's process is made before this one starts any thread; the notes are shared with it.
    void* shared =
        mmap(nullptr, sizeof(ServerNotes), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) return 1;
    notes = new (shared) ServerNotes;
    int endPipe[2];
    if (pipe(endPipe) != 0) return 1;
    serverPid = fork();
    if (serverPid == 0) {
        close(endPipe[1]);
        serve(notes, endPipe[0]);
    }
    close(endPipe[0]);
    while (notes->port == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));

    mapLargeBlocksOnTheirOwn();  // as the app does
    RunLoop::main();             // the loop belongs to this thread
    BackgroundQueue::shared();
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "traffic-bench-page-shapes";
    AppHome::setRoot(home);
    setApiServerHost("127.0.0.1:" + std::to_string(notes->port));
    for (const char* shape : kShapes)
        benchmark::RegisterBenchmark(("BM_OpenShape/" + std::string(shape)).c_str(), BM_OpenShape, shape)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    if (!app().isOpen()) return 1;
    // The session's first page, without a spare process; then the shapes open as in an app that has shown
    // a page before, its fonts, artwork and screens loaded.
    firstPage = open(kWarmUpPage, true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printTable();
    close(endPipe[1]);
    waitpid(serverPid, nullptr, 0);
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return 0;
}
