#include "tests/diagrams/DiagramScreenTest.h"

#include "tests/support/ViewSearch.h"

using testsupport::DiagramScreenTest;

namespace {

class DiagramScreenShots : public DiagramScreenTest {};

// The overview coloured, and the full view it opens, with the user standing in the old town, at both
// screen heights; written for a person to look at.
TEST_F(DiagramScreenShots, OverviewAndFullViewAtBothHeights) {
    loadDiagramData();
    for (const double height : {568.0, 480.0}) {
        useScreenHeight(height);
        locations->pushLocation({29.8890, 118.4400});
        auto overview = openOverview();
        ASSERT_NE(overview, nullptr);
        ASSERT_TRUE(waitForWrittenRefreshes(*overview, 1));
        ASSERT_TRUE(testsupport::waitUntilQuiet());
        host->wait(5.1);  // the next position check places the marker
        const std::string suffix = "-" + std::to_string(int(height)) + ".png";
        EXPECT_TRUE(host->shot(shotPath("diagram-overview" + suffix)));

        // Beside the picture, where no icon lies.
        const auto& crop = *overview->cropList.front();
        ASSERT_TRUE(
            host->tap(crop.window()->convertPointToScreen(crop.convertPointToView({20, 20}, nullptr))));
        host->wait(0.6);
        auto* full = dynamic_cast<ItemSimPicNewController*>(navigation->topViewController());
        ASSERT_NE(full, nullptr);
        ASSERT_TRUE(waitForWrittenRefreshes(*full->contentV(), 1));
        ASSERT_TRUE(testsupport::waitUntilQuiet());
        host->wait(5.1);
        EXPECT_TRUE(host->shot(shotPath("diagram-full" + suffix)));
    }
}

}  // namespace
