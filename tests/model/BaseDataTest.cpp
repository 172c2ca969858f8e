#include "model/EtyModal.h"
#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/draw/Image.h"
#include "tests/support/samplecity/SampleCityTest.h"

#include <optional>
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
        ASSERT_TRUE(testsupport::waitUntilQuiet());
        platform::BackgroundQueue::shared().waitUntilIdle();  // the diagram list is written in the background
    }
    bool wasAsked(const std::string& path) const {
        for (const auto& request : server().requests()) {
            if (request.path == path) return true;
        }
        return false;
    }
    bool listWasFetched() const {
        for (const auto& path : kListPaths) {
            if (wasAsked(path)) return true;
        }
        return false;
    }
    // Puts a stored set one version behind the server's, in memory and in its version file.
    static void ageStoredVersion(const std::shared_ptr<EtyVerson>& version, const char* fileName) {
        version->currentVerson = kOlderVersion;
        PersisctencesData::write(platform::ArchiveValue(version), fileName);
    }
    static void ageStoredCameraVersion() {
        ageStoredVersion(EtyModal::sharedModal().versonCCTV(), "kPersitencePathVersonCCTV2_0.plist");
    }
    static constexpr const char* kOlderVersion = "an older version";
    static constexpr const char* kCameraList = "poi/fetchAllCamera";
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
    // Starts a run of picture downloads on an aged diagram list and lets a newer list replace it before
    // any picture arrives (the background queue is held meanwhile), then lets the run end. The list the
    // run began with, and how the run ended.
    struct DownloadRun {
        std::shared_ptr<EtyLocalRenderSimPicList> listOfTheRun;
        bool completed = false;
        bool failed = false;
    };
    static void downloadAcrossANewList(DownloadRun& run) {
        auto& modal = EtyModal::sharedModal();
        modal.versonSimPicMaps()->currentVerson = kOlderVersion;
        auto& background = platform::BackgroundQueue::shared();
        background.setManual(true);
        ASSERT_TRUE(EtyModal::proccessLocalSimPicsWithCompleted([&run] { run.completed = true; },
                                                                [&run] { run.failed = true; }));

        run.listOfTheRun = modal.localSimpicPicMaps();
        EtyModal::readVerson();
        ASSERT_TRUE(waitForMain([&] {
            return platform::HttpTransport::shared().transfersUnfinished() == 0 &&
                   modal.localSimpicPicMaps() != run.listOfTheRun;
        }));
        ASSERT_TRUE(waitForMain([&] {
            background.runPending();
            return run.completed || run.failed;
        }));
        platform::RunLoop::main().runUntilIdle();
        background.setManual(false);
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

// A changed version followed by an answer that brings no list is a failed fetch: the stored set and
// its old version stay, so the next start, answered properly, fetches the set again.
TEST_F(BaseDataTest, AFetchWithoutAListKeepsTheStoredSetAndItsOldVersion) {
    start();
    const size_t cameras = counts().cameras;
    const auto serverVersion = EtyModal::sharedModal().versonCCTV()->currentVerson;
    struct Case {
        const char* name;
        Fault fault;
    };
    const Case cases[] = {{"data missing", Fault::DataMissing},
                          {"data null", Fault::DataNull},
                          {"data a text", Fault::DataWrongKind},
                          {"refused with a message", Fault::Refused},
                          {"off-line", Fault::ServerError}};
    for (const auto& [name, fault] : cases) {
        SCOPED_TRACE(name);
        ageStoredCameraVersion();
        start();  // the whole set stored again, whatever an earlier row left
        ageStoredCameraVersion();
        server().setFault(kCameraList, fault, "暂无数据");
        start();
        EXPECT_TRUE(wasAsked(kCameraList));
        EXPECT_EQ(counts().cameras, cameras);
        EXPECT_EQ(EtyModal::sharedModal().versonCCTV()->currentVerson, kOlderVersion);

        server().setFault(kCameraList, Fault::None);
        start();
        EXPECT_TRUE(wasAsked(kCameraList));
        EXPECT_EQ(counts().cameras, cameras);
        EXPECT_EQ(EtyModal::sharedModal().versonCCTV()->currentVerson, serverVersion);
    }
}

TEST_F(BaseDataTest, AnEmptyListReplacesTheSetAndRecordsTheVersion) {
    start();
    const auto serverVersion = EtyModal::sharedModal().versonCCTV()->currentVerson;
    ageStoredCameraVersion();
    server().handle(kCameraList, [](const sampleserver::Request&) {
        return sampleserver::Answer::ok(platform::Json::array());
    });
    start();
    EXPECT_EQ(counts().cameras, 0u);
    EXPECT_EQ(EtyModal::sharedModal().versonCCTV()->currentVerson, serverVersion);

    start();  // the empty set and its version were written
    EXPECT_FALSE(listWasFetched());
    EXPECT_EQ(counts().cameras, 0u);
}

TEST_F(BaseDataTest, ANewDiagramListKeepsThePicturesOfDiagramsStillInIt) {
    start();
    auto& modal = EtyModal::sharedModal();
    const auto kept = (*modal.localSimpicPicMaps())[0];
    kept->sourceImg = platform::Image::blank(8, 6);
    modal.saveLocalSimpicPicMaps();
    ageStoredVersion(modal.versonSimPicMaps(), "kPersitencePathVersonSimPicMaps.plist");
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
    EXPECT_NE(EtyModal::sharedModal().versonSimPicMaps()->currentVerson, kOlderVersion);
}

// A diagram whose picture moved to another address would be coloured on its old picture: only the
// same address, or the same path on another server, keeps the picture and its preview.
TEST_F(BaseDataTest, ANewDiagramListDropsThePictureOfADiagramWhoseAddressChanged) {
    start();
    const auto served = (*EtyModal::sharedModal().localSimpicPicMaps())[0];
    const std::string address = served->url.value_or("");
    const std::string path = address.substr(address.find('/', address.find("://") + 3));
    struct Case {
        const char* name;
        std::optional<std::string> storedAddress;
        bool kept;
    };
    const Case cases[] = {{"the address served", address, true},
                          {"the same path on the server it moved from", "http://10.0.0.9:8080" + path, true},
                          {"another picture on the same server", address + ".old.png", false},
                          {"no address", std::nullopt, false}};
    for (const auto& [name, storedAddress, kept] : cases) {
        SCOPED_TRACE(name);
        auto& modal = EtyModal::sharedModal();
        const auto stored = (*modal.localSimpicPicMaps())[0];
        stored->url = storedAddress;
        stored->sourceImg = platform::Image::blank(8, 6);
        stored->preImg = platform::Image::blank(8, 6);
        modal.saveLocalSimpicPicMaps();
        ageStoredVersion(modal.versonSimPicMaps(), "kPersitencePathVersonSimPicMaps.plist");
        platform::BackgroundQueue::shared().waitUntilIdle();

        start();
        const auto fresh = (*EtyModal::sharedModal().localSimpicPicMaps())[0];
        ASSERT_EQ(fresh->picID, served->picID);
        EXPECT_EQ(fresh->url, address);
        EXPECT_EQ(fresh->sourceImg != nullptr, kept);
        EXPECT_EQ(fresh->preImg != nullptr, kept);
    }
}

// A run's downloads are out when a newer diagram version replaces the list. With the background
// queue held no picture can arrive before the replacement, so every picture lands after it.
TEST_F(BaseDataTest, PicturesThatArriveAfterANewDiagramListGoIntoThatList) {
    start();
    DownloadRun run;
    downloadAcrossANewList(run);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(run.completed);
    EXPECT_FALSE(run.failed);
    EXPECT_TRUE(EtyModal::checkIsAllSimPicHasSouceImg());

    start();
    ASSERT_EQ(counts().diagrams, run.listOfTheRun->size());
    EXPECT_TRUE(EtyModal::checkIsAllSimPicHasSouceImg());
}

// The same, but the new list names other pictures than those the run is fetching: what arrives from
// the old addresses is dropped, and the run fetches the new ones.
TEST_F(BaseDataTest, PicturesFromAddressesTheNewDiagramListDroppedAreNotKept) {
    start();
    auto& modal = EtyModal::sharedModal();
    server().serveFile("/old/diagram.png", *platform::Image::blank(4, 3)->pngData(), "image/png");
    for (const auto& diagram : *modal.localSimpicPicMaps())
        diagram->url = server().baseUrl() + "/old/diagram.png";
    DownloadRun run;
    downloadAcrossANewList(run);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(run.completed);
    for (const auto& diagram : *modal.localSimpicPicMaps()) {
        ASSERT_NE(diagram->sourceImg, nullptr);
        EXPECT_GT(diagram->sourceImg->width(), 4);
    }
}

}  // namespace
