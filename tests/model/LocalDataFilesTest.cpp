#include "model/ArchivableRecords.h"
#include "model/EtyModal.h"
#include "model/PersisctencesData.h"
#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "platform/core/KeyedArchiver.h"
#include "tests/support/AppTestFixture.h"

#include <filesystem>

using platform::ArchiveValue;

namespace {

class LocalDataFilesTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        registerArchivableRecords();
    }
    static bool fileExists(const std::string& name) { return PersisctencesData::exists(name); }
    static std::shared_ptr<EtyTrafficEyes> camera(const char* id) {
        auto eye = std::make_shared<EtyTrafficEyes>();
        eye->trafficEyeID = id;
        eye->remark = "60|km/h";
        return eye;
    }
};

TEST_F(LocalDataFilesTest, FirstLaunchGivesEveryDefaultAndCreatesTheMapTipFile) {
    EtyModal modal;
    EXPECT_TRUE(modal.localtrafficDatas()->empty());
    EXPECT_TRUE(modal.localcctvDatas()->empty());
    EXPECT_TRUE(modal.localRampDatas()->empty());
    EXPECT_TRUE(modal.localBankListData()->empty());
    EXPECT_TRUE(modal.localSimpicPicMaps()->empty());
    EXPECT_TRUE(modal.localSimpicDatas()->empty());
    EXPECT_TRUE(modal.localPicRoadRelation()->empty());
    for (const auto& version :
         {modal.versonTrafficEye(), modal.versonCCTV(), modal.versonRamp(), modal.versonBankList(),
          modal.versonSimPicMaps(), modal.versonSimPicDatas(), modal.versonPicRoadRelation()}) {
        ASSERT_NE(version, nullptr);
        EXPECT_FALSE(version->fileName.has_value());
        EXPECT_FALSE(version->currentVerson.has_value());
    }
    EXPECT_EQ(modal.introImage(), nullptr);

    EXPECT_FALSE(fileExists(EtyModal::kMapTipFileName));
    EXPECT_EQ(modal.currentMarkMapTipString(), "kMarkMapTipNotShow");
    const auto stored = PersisctencesData::getObj(EtyModal::kMapTipFileName);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored->asText(), "kMarkMapTipNotShow");
}

TEST_F(LocalDataFilesTest, MapTipShownSurvivesARestartAndAnUnchangedTextWritesNothing) {
    {
        EtyModal modal;
        modal.setCurrentMarkMapTipString("kMarkMapTipBeenShow");
    }
    EtyModal restarted;
    EXPECT_EQ(restarted.currentMarkMapTipString(), "kMarkMapTipBeenShow");

    std::filesystem::remove(PersisctencesData::createPath(EtyModal::kMapTipFileName));
    restarted.setCurrentMarkMapTipString("kMarkMapTipBeenShow");
    EXPECT_FALSE(fileExists(EtyModal::kMapTipFileName));
}

TEST_F(LocalDataFilesTest, ListsLoadOnceAndAreSharedUntilExplicitlyWritten) {
    auto list = std::make_shared<EtyTrafficEyesList>(EtyTrafficEyesList{camera("e1"), camera("e2")});
    ASSERT_TRUE(PersisctencesData::write(ArchiveValue::list({(*list)[0], (*list)[1]}),
                                         "kPersitencePathTrafficEye2_0.plist"));
    EtyModal modal;
    const auto loaded = modal.localtrafficDatas();
    ASSERT_EQ(loaded->size(), 2u);
    EXPECT_EQ(*(*loaded)[1]->trafficEyeID, "e2");
    EXPECT_EQ((*loaded)[0]->getLimitSpeed(), "60");

    std::filesystem::remove(PersisctencesData::createPath("kPersitencePathTrafficEye2_0.plist"));
    EXPECT_EQ(modal.localtrafficDatas(), loaded);  // the second read does not go to the file
}

TEST_F(LocalDataFilesTest, EmptyListWrittenReadsBackAsAnEmptyListAndAMissingFileAsNoValue) {
    ASSERT_TRUE(PersisctencesData::write(ArchiveValue::list({}), "empty.plist"));
    const auto empty = PersisctencesData::getObj("empty.plist");
    ASSERT_TRUE(empty.has_value());
    ASSERT_NE(empty->asList(), nullptr);
    EXPECT_TRUE(empty->asList()->empty());
    EXPECT_FALSE(PersisctencesData::getObj("never-written.plist").has_value());
}

TEST_F(LocalDataFilesTest, UnusableFilesGiveTheDefaultAndAreKeptAside) {
    const std::string name = "kPersitencePathCCTV2_0.plist";
    const auto text = platform::KeyedArchiver::archive(ArchiveValue("a text, not a list"));
    const auto foreign = platform::KeyedArchiver::archive(ArchiveValue::list({camera("not a camera")}));
    ASSERT_TRUE(text && foreign);
    const platform::Bytes cases[] = {platform::bytesOf("bplist00 garbage"), *text, *foreign, {}};
    for (const auto& bytes : cases) {
        const auto path = PersisctencesData::createPath(name);
        ASSERT_TRUE(platform::writeFileAtomically(path, bytes));
        EtyModal modal;
        EXPECT_TRUE(modal.localcctvDatas()->empty());
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    // Every bad file is still there, none overwritten by the next.
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(platform::AppHome::documents())) {
        if (entry.path().filename().string().starts_with(name + ".corrupt")) ++kept;
    }
    EXPECT_EQ(kept, 4);
}

TEST_F(LocalDataFilesTest, IntroImageFileCreatedDuringARunIsFoundOnTheNextRead) {
    EtyModal modal;
    EXPECT_EQ(modal.introImage(), nullptr);
    const auto picture = platform::Image::blank(4, 3);
    ASSERT_TRUE(PersisctencesData::write(ArchiveValue(picture->archived()), EtyModal::kIntroImageFileName));
    const auto image = modal.introImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 4);
    EXPECT_EQ(image->height(), 3);
}

}  // namespace
