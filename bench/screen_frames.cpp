// Every screen must draw its first frame within half a 16.7 ms frame, a full frame again within a
// quarter, and a one-row step of its list within 2 ms. This starts the whole app against the sample city
// on loopback (virtual clock), opens every registered screen in turn as the tour does, lets its loads
// settle, and times at scale 2 the whole screen drawn afresh (every view's content and scaled picture
// drawn with nothing kept, what a user waits for when the screen opens), the whole screen drawn again
// from the rasters the first frames kept, and a scroll of its largest list by one row with the list's
// area drawn again (down and back up, so it stays in place). The table at the end lists the screens
// worst first.
#include "api/ApiConfig.h"
#include "app/AppDelegate.h"
#include "app/AppShell.h"
#include "bench/MedianReporter.h"
#include "model/GlobalObjEty.h"
#include "platform/core/BundleInfo.h"
#include "platform/core/Dispatch.h"
#include "platform/core/LargeBlocks.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpTransport.h"
#include "platform/services/FixedLocationProvider.h"
#include "platform/services/weibo/WeiboApiClient.h"
#include "platform/ui/application/Application.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/controller/LaunchScreen.h"
#include "platform/ui/controller/NavigationController.h"
#include "platform/ui/draw/BackingStores.h"
#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/draw/ScaledPictures.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/view/Screen.h"
#include "platform/ui/view/Window.h"
#include "platform/ui/view/WindowStack.h"
#include "tools/sample-server/SampleCity.h"
#include "tools/sample-server/SampleServer.h"
#include "ui/ScreenRegistry.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace platform;

namespace {

constexpr double kScale = 2;
constexpr const char* kHomeName = "(home page)";
constexpr double kLoadLimitSeconds = 20;
constexpr double kNavigationGuardSeconds = 0.6;

// Nothing the app asked is still on its way: no transfer, no background work, no task queued.
bool isQuiet() {
    return HttpTransport::shared().transfersUnfinished() == 0 && BackgroundQueue::shared().isIdle() &&
           !RunLoop::main().hasPostedTasks();
}

double rowHeight(const ScrollView& scroll) {
    const auto* table = dynamic_cast<const TableView*>(&scroll);
    return table && table->rowHeight() > 0 ? table->rowHeight() : TableView::kDefaultRowHeight;
}

// The app on the headless host, one screen at a time on top of the home page.
class App {
public:
    explicit App(HeadlessHost& host) : host_(host) {}

    // The screen on top, opened afresh unless it already is; false when it cannot be opened.
    bool show(const std::string& name) {
        if (name == shown_) return true;
        if (auto navigation = GlobalObjEty::sharedNaviController())
            navigation->popToRootViewController(false);
        settle();
        if (name != kHomeName && !ScreenRegistry::shared().open(name)) return false;
        settle();
        shown_ = name;
        return true;
    }

    // The largest scroll view on the screen that can scroll by a row, if any.
    ScrollView* mainList() const {
        ScrollView* largest = nullptr;
        double largestArea = 0;
        for (Window* window : WindowStack::shared().windows()) find(*window, largest, largestArea);
        return largest;
    }

private:
    void settle() {
        for (int round = 0; round < 3; ++round) {
            host_.settle();
            RunLoop::main().runUntil(isQuiet, kLoadLimitSeconds);
            host_.wait(kNavigationGuardSeconds);
        }
    }

    static void find(View& view, ScrollView*& largest, double& largestArea) {
        if (view.isHidden() || view.alpha() <= 0) return;
        if (auto* scroll = dynamic_cast<ScrollView*>(&view)) {
            const double area = view.bounds().width() * view.bounds().height();
            const bool scrolls = scroll->contentSize().height > view.bounds().height() + rowHeight(*scroll);
            if (scrolls && area > largestArea) largest = scroll, largestArea = area;
        }
        for (const auto& subview : view.subviews()) find(*subview, largest, largestArea);
    }

    HeadlessHost& host_;
    std::string shown_;
};

App* app = nullptr;
std::unique_ptr<RenderSurface> surface;

void drawWholeScreen() {
    Renderer::renderScreen(*surface);
}

void BM_FullFrame(benchmark::State& state, const std::string& name) {
    if (!app->show(name)) return state.SkipWithError("cannot open the screen");
    for (auto _ : state) {
        drawWholeScreen();
        benchmark::DoNotOptimize(surface->data());
    }
}

// The screen's first frame: every view's content and every scaled picture drawn afresh, nothing kept.
void BM_FirstFrame(benchmark::State& state, const std::string& name) {
    BackingStores::shared().setBudgetBytes(0);
    ScaledPictures::shared().setBudgetBytes(0);
    BM_FullFrame(state, name);
    BackingStores::shared().setBudgetBytes(BackingStores::kDefaultBudgetBytes);
    ScaledPictures::shared().setBudgetBytes(ScaledPictures::kDefaultBudgetBytes);
}

void BM_ScrollStep(benchmark::State& state, const std::string& name) {
    if (!app->show(name)) return state.SkipWithError("cannot open the screen");
    ScrollView* list = app->mainList();
    if (!list) return state.SkipWithError("no list that scrolls");
    const double row = rowHeight(*list);
    const Point start = list->contentOffset();
    const Rect area = list->convertRectToView(list->bounds(), nullptr);
    drawWholeScreen();
    double direction = 1;
    for (auto _ : state) {
        list->setContentOffset({start.x, list->contentOffset().y + direction * row});
        direction = -direction;
        for (Window* window : WindowStack::shared().windows()) window->layoutIfNeeded();
        Renderer::renderScreen(*surface, area);
        benchmark::DoNotOptimize(surface->data());
    }
    list->setContentOffset(start);
}

std::vector<std::string> screenNames() {
    std::vector<std::string> names{kHomeName};
    for (const auto& name : ScreenRegistry::shared().classNames()) names.push_back(name);
    return names;
}

void registerScreens() {
    const std::pair<const char*, void (*)(benchmark::State&, const std::string&)> kinds[] = {
        {"BM_FullFrame/", BM_FullFrame},
        {"BM_FirstFrame/", BM_FirstFrame},
        {"BM_ScrollStep/", BM_ScrollStep}};
    for (const std::string& name : screenNames())
        for (const auto& [prefix, function] : kinds)
            benchmark::RegisterBenchmark((prefix + name).c_str(), function, name)
                ->Unit(benchmark::kMicrosecond)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
}

void printTable(const bench::MedianReporter& medians) {
    struct Row {
        std::string name;
        double first, kept, step;
    };
    std::vector<Row> rows;
    for (const std::string& name : screenNames())
        rows.push_back({name, medians.median("BM_FirstFrame/" + name), medians.median("BM_FullFrame/" + name),
                        medians.median("BM_ScrollStep/" + name)});
    std::ranges::sort(rows, [](const Row& a, const Row& b) { return a.first > b.first; });
    std::printf("\n%-36s %14s %14s %14s\n", "screen (worst first)", "first frame ms", "kept frame ms",
                "row step ms");
    for (const Row& row : rows) {
        std::printf("%-36s %14.2f %14.2f ", row.name.c_str(), row.first / 1000, row.kept / 1000);
        if (row.step > 0) {
            std::printf("%14.2f\n", row.step / 1000);
        } else {
            std::printf("%14s\n", "-");
        }
    }
    std::printf("goal: first frame at most 8.4 ms, kept frame at most 4.2 ms, row step at most 2 ms\n");
}

// The sample city answers everything the screens ask, the outside sites and the Weibo API included.
bool startSampleCity(sampleserver::SampleServer& server) {
    sampleserver::registerSampleCity(server);
    if (!server.start()) return false;
    const std::string host = "127.0.0.1:" + std::to_string(server.port());
    setApiServerHost(host);
    setTrafficTextServiceHost(host);
    setViolationQueryHost(host);
    setVehicleOfficeHost(host);
    WeiboApiClient::setServer("http://" + host + "/");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    mapLargeBlocksOnTheirOwn();  // as the app does
    sampleserver::SampleServer server;
    if (!startSampleCity(server)) {
        std::fprintf(stderr, "the sample server did not start\n");
        return 1;
    }
    const auto home = std::filesystem::temp_directory_path() / ("screen-frames-" + std::to_string(getpid()));
    std::filesystem::create_directories(home);
    setenv("TRAFFIC_APP_HOME", home.c_str(), 1);
    RunLoop::main().useVirtualClock();
    LocationProvider::setShared(FixedLocationProvider::fromEnvironment());
    installAppShell();
    HeadlessHost host(makeLaunchWindow());
    App running(host);
    app = &running;
    surface = RenderSurface::create(Screen::mainBounds().size, kScale);
    int result = 0;
    const MainLoop measure{[&] {
                               RunLoop::main().advance(::AppDelegate::kLaunchHoldSeconds);
                               registerScreens();
                               result = bench::MedianReporter::run(argc, argv, printTable);
                           },
                           {}};
    Application::run(std::make_shared<::AppDelegate>(), measure);
    Application::shared().reset();
    GlobalObjEty::setShellBuilders({});
    surface.reset();
    server.stop();
    std::filesystem::remove_all(home);
    return result;
}
