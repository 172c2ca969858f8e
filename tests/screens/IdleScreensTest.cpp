#include "platform/core/RunLoop.h"
#include "platform/services/FixedLocationProvider.h"
#include "platform/services/SampleCityPlaces.h"
#include "platform/services/map/TileSource.h"
#include "platform/services/map/UserLocationView.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/controller/NavigationController.h"
#include "platform/ui/text/FirstResponder.h"
#include "platform/ui/text/TextInputView.h"
#include "tests/app/ShellScreenTest.h"
#include "tests/support/QuietNetwork.h"
#include "tests/support/ViewSearch.h"
#include "tools/sample-server/MapTileHandlers.h"
#include "ui/ScreenRegistry.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

using namespace platform;

namespace {

constexpr const char* kHomePage = "the home page";

// What moves by itself on a screen that is left alone, so that it draws frames.
const std::map<std::string, std::string> kMovesByItself = {
    {kHomePage, "its adverts turn"},
    {"ItemTempView", "its events roll up in turn"},
};
// Pages of the tour that a tap on a registered screen opens rather than the registry: the screen and the
// text tapped there.
struct TappedPage {
    const char* screen;
    const char* tap;
};
const TappedPage kTappedPages[] = {
    {"MyRouteController", "创建我的路线 1"},  // the new route's name, its field edited at once
    {"ItemEventView", "突发事件"},           {"ItemEventView", "计划施工"},
    {"ItemEventView", "交通新闻"},           {"ItemReportView", "一键报障"},
    {"ItemNearElementView", "附近事件"},
};

// What pulses on a screen while it is in sight: its frames draw only what the pulse covers.
const std::map<std::string, std::string> kPulsesInSight = {
    {"ItemNewMapView", "the halo around the device's place"},
};

// Left alone once its loads have come, each screen the app can open draws no frame unless something on it
// moves by itself: a text field being edited blinks its caret, drawing only the caret again, and a few
// screens move by design.
class IdleScreensTest : public testsupport::ShellScreenTest {
protected:
    // The maps draw the sample city's tiles, as in the app on the sample server; tiles from nowhere would
    // keep failing and being asked for again. The device stands in the city's centre, so the map shows
    // its place and the halo pulses there.
    void SetUp() override {
        ShellScreenTest::SetUp();
        LocationProvider::setShared(
            std::make_shared<FixedLocationProvider>(SampleCityPlaces::shared().centre()));
        baseTiles_ = TileSource::base();
        trafficTiles_ = TileSource::traffic();
        TileSource::setBase({sampleserver::mapTileTemplate(server()), 10, 18, 0});
        TileSource::setTraffic(
            {sampleserver::trafficTileTemplate(server()), 10, 18, trafficTiles_.refreshInterval});
    }
    void TearDown() override {
        TileSource::setBase(baseTiles_);
        TileSource::setTraffic(trafficTiles_);
        ShellScreenTest::TearDown();
        LocationProvider::setShared(nullptr);
    }

    static constexpr double kSettleSeconds = 5;  // a toast that came with the load has gone
    static constexpr double kLeftAloneSeconds = 10;

    void settleLoads(const std::string& name) {
        ASSERT_TRUE(testsupport::waitUntilQuiet()) << name;
        host->wait(kSettleSeconds);
        ASSERT_TRUE(testsupport::waitUntilQuiet()) << name;
        ASSERT_TRUE(host->finishBackgroundWork()) << name;  // pictures decoded off the main thread
    }

    std::uint64_t framesLeftAlone() {
        const auto before = host->framesDrawn();
        host->setDrawsFrames(true);
        host->wait(kLeftAloneSeconds);
        host->setDrawsFrames(false);
        return host->framesDrawn() - before;
    }

    void expectStillUnlessItMoves(const std::string& name) {
        const auto frames = framesLeftAlone();
        const TextInputView* editing = FirstResponder::current();
        const bool blinks = editing && editing->window();
        const auto moves = kMovesByItself.find(name);
        const auto pulse = kPulsesInSight.find(name);
        if (moves != kMovesByItself.end()) {
            EXPECT_GT(frames, 0u) << name << ": " << moves->second;
        } else if (pulse != kPulsesInSight.end()) {
            const auto halo = haloBoxOnScreen();
            ASSERT_TRUE(halo) << name << ": no device's place shows";
            EXPECT_GT(frames, 0u) << name << ": " << pulse->second << " stands still";
            const auto area = host->lastFrameArea();
            EXPECT_TRUE(area && area->unionWith(*halo) == *halo) << name << ": more than " << pulse->second;
        } else if (blinks) {
            EXPECT_LE(frames, std::uint64_t(kLeftAloneSeconds / TextInputView::kCaretBlinkInterval))
                << name << ": more than its caret's blinks";
            const auto blinkArea = host->lastFrameArea();
            EXPECT_TRUE(blinkArea && blinkArea->width() <= TextInputView::kCaretWidth)
                << name << ": a blink draws more than the caret";
        } else {
            EXPECT_EQ(frames, 0u) << name;
        }
    }

    // The square the device's halo covers at its largest, on the screen, a point wider on each side for
    // its smoothed edge; none when the device's place does not show.
    std::optional<Rect> haloBoxOnScreen() const {
        const auto* place = testsupport::subviewOfType<UserLocationView>(*navigation->view());
        if (!place) return std::nullopt;
        const Point centre = testsupport::centreOnScreen(*place);
        const double reach = UserLocationView::kHaloRadius + 1;
        return Rect::make(centre.x - reach, centre.y - reach, 2 * reach, 2 * reach);
    }

    // A screen that cannot open yet says so in a toast and leaves the home page showing.
    std::string shownScreen(const std::string& name) const {
        const bool opened = navigation->viewControllers().size() > 1 || navigation->presentedViewController();
        return opened ? name : kHomePage;
    }

    void closeScreens() {
        if (navigation->presentedViewController())
            navigation->presentedViewController()->dismissViewController(false);
        navigation->popToRootViewController(false);
        settleNavigation();
    }

    TileSource baseTiles_;
    TileSource trafficTiles_;
};

TEST_F(IdleScreensTest, EveryScreenLeftAloneDrawsNothingUnlessItMovesByItself) {
    settleLoads(kHomePage);
    expectStillUnlessItMoves(kHomePage);
    for (const std::string& name : ScreenRegistry::shared().classNames()) {
        open(name);
        settleLoads(name);
        expectStillUnlessItMoves(shownScreen(name));
        closeScreens();
    }
    settleLoads(kHomePage);
    expectStillUnlessItMoves(kHomePage);
}

TEST_F(IdleScreensTest, PagesOpenedByATapLeftAloneDrawNothingButTheirCaretsBlinks) {
    for (const TappedPage& page : kTappedPages) {
        const std::string name = std::string(page.screen) + " > " + page.tap;
        open(page.screen);
        settleLoads(name);
        ASSERT_TRUE(tapText(page.tap)) << name;
        settleLoads(name);
        expectStillUnlessItMoves(name);
        closeScreens();
    }
}

}  // namespace
