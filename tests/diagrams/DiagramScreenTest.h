#pragma once
#include "api/ApiRequest.h"
#include "diagrams/ItemSimPicNewController.h"
#include "diagrams/ItemSimPicNewMenuController.h"
#include "diagrams/ItemSimPicNewMenuView.h"
#include "diagrams/ItemSimPicNewView.h"
#include "diagrams/SimPicUserBlinkView.h"
#include "model/EtyModal.h"
#include "platform/core/Dispatch.h"
#include "platform/core/UserDefaults.h"
#include "platform/services/ScriptedLocationProvider.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/Image.h"
#include "tests/support/AppWindowTest.h"
#include "tests/support/Require.h"
#include "tests/support/ViewSearch.h"
#include "tests/support/samplecity/SampleCityTest.h"
#include "ui/PageScrollView.h"
#include "ui/ZelCropperView.h"
#include "ui/ZelHudView.h"

#include <memory>
#include <string>

namespace testsupport {

// The diagram screens against the sample city: the model's diagram data loaded the way the app loads
// them at start, a window with the app's navigation controller, and a location source the test moves.
class DiagramScreenTest : public AppWindowTest<SampleCityTest> {
protected:
    static constexpr std::uint32_t kSmooth = 0xFF14FF00, kSlow = 0xFFFF5700, kCongested = 0xFFFF0000;
    static constexpr std::uint32_t kRoadGrey = 0xFFC2C2C2;

    void SetUp() override {
        SampleCityTest::SetUp();
        platform::UserDefaults::standard().setString("totaldeviceid", "D-diagram-test");
        EtyModal::resetSharedModalForNewRun();
        locations = std::make_shared<platform::ScriptedLocationProvider>();
        platform::LocationProvider::setShared(locations);
        useScreenHeight(568);
    }
    void TearDown() override {
        testsupport::HeldAnswers::releaseAll();
        EXPECT_TRUE(testsupport::waitUntilQuiet());
        platform::BackgroundQueue::shared().waitUntilIdle();
        closeAppWindow();
        platform::LocationProvider::setShared(nullptr);  // the next test stands where the app stands
        SampleCityTest::TearDown();
    }

    // The three diagram data sets from the server, and every source picture when asked for.
    void loadDiagramData(bool withSourcePictures = true) {
        EtyModal::readVerson();
        ASSERT_TRUE(waitForMain([] {
            EtyModal& modal = EtyModal::sharedModal();
            return !modal.localSimpicPicMaps()->empty() && !modal.localSimpicDatas()->empty() &&
                   !modal.localPicRoadRelation()->empty();
        }));
        ASSERT_TRUE(testsupport::waitUntilQuiet());
        if (!withSourcePictures) return;
        bool ended = false;
        ASSERT_TRUE(
            EtyModal::proccessLocalSimPicsWithCompleted([&] { ended = true; }, [&] { ended = true; }));
        ASSERT_TRUE(waitForMain([&] { return ended; }));
        ASSERT_TRUE(EtyModal::checkIsAllSimPicHasSouceImg());
    }
    // Every link in the given server state ("ROADCOLOR"), except the listed ones in their own.
    static void answerStates(const std::string& roadColour, std::map<std::string, std::string> except = {}) {
        server().handle("simpleimage/getSimpleImageRoadColor",
                        [roadColour, except](const sampleserver::Request&) {
                            return sampleserver::Answer::ok(statesJson(roadColour, except));
                        });
    }
    static platform::Json statesJson(const std::string& roadColour,
                                     const std::map<std::string, std::string>& except) {
        platform::Json records = platform::Json::array();
        for (const auto& link : *EtyModal::sharedModal().localSimpicDatas()) {
            const std::string id = link->linkID.value_or("");
            const auto special = except.find(id);
            records.push(platform::Json::object(
                {{"PUBID", id}, {"ROADCOLOR", special == except.end() ? roadColour : special->second}}));
        }
        return records;
    }

    // The overview, opened as the home tile opens it, before the run loop has turned: no render has
    // come back yet.
    std::shared_ptr<ItemSimPicNewMenuView> openOverviewAsBuilt() {
        EXPECT_TRUE(ItemSimPicNewController::proccessPushIn());
        auto* controller = dynamic_cast<ItemSimPicNewMenuController*>(navigation->topViewController());
        EXPECT_NE(controller, nullptr);
        return controller ? controller->contentV() : nullptr;
    }
    // The same once the push is over.
    std::shared_ptr<ItemSimPicNewMenuView> openOverview() {
        auto screen = openOverviewAsBuilt();
        host->wait(0.6);
        return screen;
    }
    // Waits until `count` refreshes of the screen have rendered every diagram and written the list.
    [[nodiscard]] static bool waitForWrittenRefreshes(const SimPicDiagramView& screen, int count) {
        return waitForMain([&] { return screen.writtenRefreshes() >= count; });
    }
    static std::string toast() { return ZelHudView::sharedView()->stringLabel().text(); }

    // The picture a diagram's page shows now.
    static std::shared_ptr<const platform::Image> shownPicture(const SimPicDiagramView& screen,
                                                               size_t index) {
        return require(screen.cropOf(index).get(), "the diagram's picture view").getInnerImg();
    }
    // The first link of the diagram whose seed lies on road grey in its source picture.
    static std::shared_ptr<EtyLocalRenderLink> linkOnRoad(const EtyLocalRenderSimPic& diagram) {
        for (const auto& link : *EtyModal::sharedModal().localSimpicDatas()) {
            if (link->mapid != diagram.picID) continue;
            const int x = std::stoi(*link->coorX), y = std::stoi(*link->coorY);
            if ((diagram.sourceImg->pixel(x, y) & 0xFFFFFF) == 0xC2C2C2) return link;
        }
        return nullptr;
    }
    static std::uint32_t pixelAtLink(const platform::Image& picture, const EtyLocalRenderLink& link) {
        return picture.pixel(std::stoi(*link.coorX), std::stoi(*link.coorY)) | 0xFF000000u;
    }

    // The full view, opened by a tap beside the picture of the overview's page at `index`, where no icon
    // lies.
    std::shared_ptr<ItemSimPicNewView> openFullView(ItemSimPicNewMenuView& overview, int index) {
        overview.pageV->scrollToIndex(index, false);
        const auto& crop = require(overview.cropOf(size_t(index)).get(), "the diagram's picture view");
        EXPECT_TRUE(
            host->tap(crop.window()->convertPointToScreen(crop.convertPointToView({20, 20}, nullptr))));
        host->wait(0.6);
        auto* controller = dynamic_cast<ItemSimPicNewController*>(navigation->topViewController());
        return controller ? controller->contentV() : nullptr;
    }
    // Where the position marker of a diagram stands, and where a position should put it.
    static platform::Point markerCentre(const SimPicDiagramView& screen, const std::string& id) {
        return screen.userViewDic.at(id)->frame().center();
    }
    static platform::Point expectedPixel(const SimPicDiagramView& screen, const std::string& id,
                                         platform::Coordinate2D at) {
        return SimPicCoorMapping::calPointWithX(float(at.longitude), float(at.latitude),
                                                screen.relationCoorDicList.at(id));
    }

    std::shared_ptr<platform::ScriptedLocationProvider> locations;
};

}  // namespace testsupport
