#include "app/MainAppHomePageView.h"
#include "tests/diagrams/DiagramScreenTest.h"

using namespace platform;

namespace {

constexpr Coordinate2D kOldTown{29.8890, 118.4400};   // on the main and the old-town diagrams
constexpr Coordinate2D kLakeSide{29.9300, 118.4400};  // on the main and the lake diagrams
constexpr const char* kWeather = "weather/fetchWeatherInfo";

// The home page asks for the weather at the device's first fix; the diagram screens then follow the
// device with the same location service.
class DiagramFollowsTheDevice : public testsupport::DiagramScreenTest {};

TEST_F(DiagramFollowsTheDevice, TheFullViewOverTheOverviewFollowsEachMoveAndAsksNoWeather) {
    loadDiagramData();
    auto home = MainAppHomePageView::initView();
    ASSERT_NE(home, nullptr);
    showAppWindow(home, 568);
    locations->pushLocation(kOldTown);
    ASSERT_TRUE(waitForMain([] { return requestsTo(kWeather).size() == 1; }));

    auto overview = openOverview();
    ASSERT_NE(overview, nullptr);
    ASSERT_TRUE(waitForWrittenRefreshes(*overview, 1));
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    auto full = openFullView(*overview, 0);
    ASSERT_NE(full, nullptr);
    ASSERT_TRUE(waitForWrittenRefreshes(*full, 1));
    ASSERT_TRUE(testsupport::waitUntilQuiet());

    for (const Coordinate2D at : {kLakeSide, kOldTown}) {
        locations->pushLocation(at);
        host->wait(SimPicDiagramView::kCheckSeconds + SimPicDiagramView::kMarkerMoveSeconds);
        ASSERT_TRUE(full->userViewDic.contains("11")) << at.latitude;
        const Point expected = expectedPixel(*full, "11", at);
        EXPECT_NEAR(markerCentre(*full, "11").x, expected.x, 1.0) << at.latitude;
        EXPECT_NEAR(markerCentre(*full, "11").y, expected.y, 1.0) << at.latitude;
    }
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_EQ(requestsTo(kWeather).size(), 1u) << "the diagrams' fixes are not the home page's";
}

}  // namespace
