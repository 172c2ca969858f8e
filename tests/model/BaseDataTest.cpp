#include "api/ApiRequest.h"
#include "model/EtyModal.h"
#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Image.h"
#include "tests/support/samplecity/SampleCityTest.h"

#include <string>
#include <vector>

namespace {

using sampleserver::Fault;

const std::vector<std::string> kListPaths = {
    "simpleimage/fetchSimpleImageNew", "simpleimage/getSimpleImageData",
    "poi/fetchSimpleImagePoi",         "poi/fetchAllCamera",
    "poi/fetchDigitalPolice",          "poi/fetchAllRamps"};

class BaseDataTest : public testsupport::SampleCityTest {
protected:
    void SetUp() override {
        SampleCityTest::SetUp();
        EtyModal::resetSharedModalForNewRun();
    }
    // A start of the app over the same documents folder: a new model brings its sets up to date.
    void start() {
        EtyModal::resetSharedModalForNewRun();
        server().clearRequests();
        EtyModal::readVerson();
        ASSERT_TRUE(waitForMain([] { return ApiRequest::requestsInFlight() == 0; }));
        platform::BackgroundQueue::shared().waitUntilIdle();  // the diagram list is written in the background
    }
    bool listWasFetched() const {
        for (const auto& request : server().requests()) {
            for (const auto& path : kListPaths) {
                if (request.path == path) return true;
            }
        }
        return false;
    }
    struct Counts {
        size_t diagrams, links, spots, cameras, enforcement, ramps;
        bool operator==(const Counts&) const = default;
    };
    static Counts counts() {
        EtyModal& modal = EtyModal::sharedModal();
        return {modal.localSimpicPicMaps()->size(),   modal.localSimpicDatas()->size(),
                modal.localPicRoadRelation()->size(), modal.localcctvDatas()->size(),
                modal.localtrafficDatas()->size(),    modal.localRampDatas()->size()};
    }
};

TEST_F(BaseDataTest, AFreshInstallFetchesEverySetAndTheNextStartFindsThemOnDisk) {
    start();
    const Counts loaded = counts();
    EXPECT_GE(loaded.diagrams, 3u);
    EXPECT_GT(loaded.links, 0u);
    EXPECT_GT(loaded.spots, 0u);
    EXPECT_GT(loaded.cameras, 100u);
    EXPECT_GT(loaded.enforcement, 0u);
    EXPECT_GT(loaded.ramps, 0u);
    for (const auto& version :
         {EtyModal::sharedModal().versonSimPicMaps(), EtyModal::sharedModal().versonCCTV()}) {
        EXPECT_TRUE(version->currentVerson.has_value());
        EXPECT_TRUE(version->fileName.has_value());
    }

    start();  // unchanged versions: only the versions are asked for
    EXPECT_FALSE(listWasFetched());
    EXPECT_EQ(counts(), loaded);
}

TEST_F(BaseDataTest, AnOfflineStartKeepsWhatIsStored) {
    start();
    const Counts loaded = counts();
    for (const char* path :
         {"dataversion/getEPoliceDataVersion", "dataversion/getCameraDataVersion",
          "dataversion/getRampDataVersion", "dataversion/getSimpleimageVersion",
          "dataversion/getSimpleimageDataVersion", "dataversion/getSimpleimagePOIVersion"}) {
        server().setFault(path, Fault::ServerError);
    }
    start();
    EXPECT_FALSE(listWasFetched());
    EXPECT_EQ(counts(), loaded);
}

TEST_F(BaseDataTest, ANewDiagramListKeepsThePicturesOfDiagramsStillInIt) {
    start();
    auto& modal = EtyModal::sharedModal();
    const auto kept = (*modal.localSimpicPicMaps())[0];
    kept->sourceImg = platform::Image::blank(8, 6);
    modal.versonSimPicMaps()->currentVerson = "an older version";
    modal.saveLocalSimpicPicMaps();
    PersisctencesData::write(platform::ArchiveValue(modal.versonSimPicMaps()),
                             "kPersitencePathVersonSimPicMaps.plist");
    platform::BackgroundQueue::shared().waitUntilIdle();

    start();
    bool found = false;
    for (const auto& diagram : *EtyModal::sharedModal().localSimpicPicMaps()) {
        if (diagram->picID != kept->picID) continue;
        found = true;
        ASSERT_NE(diagram->sourceImg, nullptr);
        EXPECT_EQ(diagram->sourceImg->width(), 8);
    }
    EXPECT_TRUE(found);
    EXPECT_NE(EtyModal::sharedModal().versonSimPicMaps()->currentVerson, "an older version");
}

// A run's downloads are out when a newer diagram version replaces the list. With the background
// queue held no picture can arrive before the replacement, so every picture lands after it.
TEST_F(BaseDataTest, PicturesThatArriveAfterANewDiagramListGoIntoThatList) {
    start();
    auto& modal = EtyModal::sharedModal();
    modal.versonSimPicMaps()->currentVerson = "an older version";
    auto& background = platform::BackgroundQueue::shared();
    background.setManual(true);
    bool completed = false;
    bool failed = false;
    ASSERT_TRUE(
        EtyModal::proccessLocalSimPicsWithCompleted([&] { completed = true; }, [&] { failed = true; }));

    const auto listOfTheRun = modal.localSimpicPicMaps();
    EtyModal::readVerson();
    ASSERT_TRUE(waitForMain(
        [&] { return ApiRequest::requestsInFlight() == 0 && modal.localSimpicPicMaps() != listOfTheRun; }));
    ASSERT_TRUE(waitForMain([&] {
        background.runPending();
        return completed || failed;
    }));
    platform::RunLoop::main().runUntilIdle();
    background.setManual(false);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(EtyModal::checkIsAllSimPicHasSouceImg());

    start();
    ASSERT_EQ(counts().diagrams, listOfTheRun->size());
    EXPECT_TRUE(EtyModal::checkIsAllSimPicHasSouceImg());
}

}  // namespace
