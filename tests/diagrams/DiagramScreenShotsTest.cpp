#include "tests/diagrams/DiagramScreenTest.h"

#include "tests/support/ViewSearch.h"
#include "ui/PageScrollView.h"
#include "ui/ZelCropperView.h"

using testsupport::DiagramScreenTest;

namespace {

class DiagramScreenShots : public DiagramScreenTest {
protected:
    // The shown diagram's name, its coloured picture whole on the screen and the user's place marked.
    void expectDiagramShown(const SimPicDiagramView& screen, const std::string& where) const {
        const std::string name = screen.lbRoadName->text();
        EXPECT_FALSE(name.empty()) << where;
        EXPECT_TRUE(host->findText(name)) << where << ": " << name;
        const auto& crop = testsupport::require(screen.cropOf(size_t(screen.pageV->getCurrentIndex())).get(),
                                                "the shown diagram's picture view");
        EXPECT_NE(crop.getInnerImg(), nullptr) << where;
        EXPECT_TRUE(testsupport::liesWhollyOnScreen(crop)) << where;
        EXPECT_FALSE(screen.userViewDic.empty()) << where << ": the user's place is not marked";
    }
};

// The overview coloured, and the full view it opens, with the user standing in the old town, at both
// screen heights; the pictures are written for a person to look at.
TEST_F(DiagramScreenShots, OverviewAndFullViewShowTheNameThePictureAndTheUsersPlaceAtBothHeights) {
    loadDiagramData();
    for (const double height : {568.0, 480.0}) {
        useScreenHeight(height);
        locations->pushLocation({29.8890, 118.4400});
        auto overview = openOverview();
        ASSERT_NE(overview, nullptr);
        ASSERT_TRUE(waitForWrittenRefreshes(*overview, 1));
        ASSERT_TRUE(testsupport::waitUntilQuiet());
        host->wait(5.1);  // the next position check places the marker
        const std::string suffix = "-" + std::to_string(int(height));
        expectDiagramShown(*overview, "overview" + suffix);
        EXPECT_TRUE(host->shot(shotPath("diagram-overview" + suffix)));

        // Beside the picture, where no icon lies.
        const auto& crop =
            testsupport::require(overview->cropOf(0).get(), "the first diagram's picture view");
        ASSERT_TRUE(
            host->tap(crop.window()->convertPointToScreen(crop.convertPointToView({20, 20}, nullptr))));
        host->wait(0.6);
        auto* full = dynamic_cast<ItemSimPicNewController*>(navigation->topViewController());
        ASSERT_NE(full, nullptr);
        ASSERT_TRUE(waitForWrittenRefreshes(*full->contentV(), 1));
        ASSERT_TRUE(testsupport::waitUntilQuiet());
        host->wait(5.1);
        expectDiagramShown(*full->contentV(), "full view" + suffix);
        EXPECT_TRUE(host->shot(shotPath("diagram-full" + suffix)));
    }
}

}  // namespace
