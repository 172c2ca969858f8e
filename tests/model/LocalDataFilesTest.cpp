/*
 * Checks how EtyModal loads its stored lists, version records, map tip and intro picture through
 * PersisctencesData. A test puts a file in place, either as an archived value or as raw bytes, and
 * then asks an EtyModal for the matching data. Building a new EtyModal stands for an app restart,
 * because what an older one has loaded is not carried over. Several file names are literals here,
 * so renaming a file in the model means renaming it in these tests too.
 */
#include "model/ArchivableRecords.h"
#include "model/EtyModal.h"
#include "model/PersisctencesData.h"
#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "platform/core/KeyedArchiver.h"
#include "tests/model/RecordArchiveTesting.h"
#include "tests/support/AppTestFixture.h"
#include "tests/support/TestFiles.h"

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

using platform::ArchiveValue;

namespace {

class LocalDataFilesTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Done before a test reads anything back, because the stored lists hold record objects
        // such as EtyTrafficEyes.
        registerArchivableRecords();
    }
    static bool fileExists(const std::string& name) { return PersisctencesData::exists(name); }
    // The remark holds the speed and its unit around a bar: "60|km/h" makes getLimitSpeed() return
    // "60".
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
        // A missing version is an object with empty fields, not a null pointer. The check is fatal
        // because the next lines dereference it.
        ASSERT_NE(version, nullptr);
        EXPECT_FALSE(version->fileName.has_value());
        EXPECT_FALSE(version->currentVerson.has_value());
    }
    EXPECT_EQ(modal.introImage(), nullptr);

    // This must come before the tip is read: currentMarkMapTipString() itself writes the default
    // to the file, which the lines after it confirm.
    EXPECT_FALSE(fileExists(EtyModal::kMapTipFileName));
    EXPECT_EQ(modal.currentMarkMapTipString(), "kMarkMapTipNotShow");
    const auto stored = PersisctencesData::getObj(EtyModal::kMapTipFileName);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored->asText(), "kMarkMapTipNotShow");
}

// The first modal is gone before the second is built, so the text can reach the second one only
// through the file.
TEST_F(LocalDataFilesTest, MapTipShownSurvivesARestartAndAnUnchangedTextWritesNothing) {
    {
        EtyModal modal;
        modal.setCurrentMarkMapTipString("kMarkMapTipBeenShow");
    }
    EtyModal restarted;
    EXPECT_EQ(restarted.currentMarkMapTipString(), "kMarkMapTipBeenShow");

    // With the file removed, a write would show up as a new file. The modal already holds this
    // text from the read above, so setting it again must leave the file missing.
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

    // The comparison below is between pointers, so a reload that gave equal records would still
    // fail it.
    std::filesystem::remove(PersisctencesData::createPath("kPersitencePathTrafficEye2_0.plist"));
    EXPECT_EQ(modal.localtrafficDatas(), loaded);  // the second read does not go to the file
}

// Keeps two results of getObj() apart: a stored list without elements is a value, while a file
// that does not exist gives an empty optional.
TEST_F(LocalDataFilesTest, EmptyListWrittenReadsBackAsAnEmptyListAndAMissingFileAsNoValue) {
    ASSERT_TRUE(PersisctencesData::write(ArchiveValue::list({}), "empty.plist"));
    const auto empty = PersisctencesData::getObj("empty.plist");
    ASSERT_TRUE(empty.has_value());
    ASSERT_NE(empty->asList(), nullptr);
    EXPECT_TRUE(empty->asList()->empty());
    EXPECT_FALSE(PersisctencesData::getObj("never-written.plist").has_value());
}

TEST_F(LocalDataFilesTest, UnusableFilesGiveTheDefaultAndAreKeptAsideUnchanged) {
    const auto archived = [](const ArchiveValue& root) {
        return platform::KeyedArchiver::archive(root).value_or(platform::Bytes{});
    };
    // Begins with the marker of a binary property list but is not a valid one, so looking at the
    // first bytes is not enough to reject it.
    const auto garbage = platform::bytesOf("bplist00 garbage");
    const auto text = archived(ArchiveValue("a text, not a list"));
    const auto cameras = archived(ArchiveValue::list({camera("e1")}));
    // The archive itself is well formed; what cannot be decoded is the picture inside it.
    const auto notAPicture = archived(ArchiveValue(platform::ArchivedImage{platform::bytesOf("not a png")}));
    // One picture that the list refers to a thousand times: each reference is a copy of its bytes.
    const auto picture = std::make_shared<recordtesting::RawRecord>(
        "UIImage",
        platform::ArchiveDictionary{{"PNGRepresentation", ArchiveValue(platform::Bytes(256 << 10))}});
    // The picture has 256 << 10 = 262144 bytes, so a thousand copies come to 262144000 bytes,
    // although the archive is built from one shared object.
    const auto copiedPastTheBudget =
        archived(ArchiveValue::list(platform::ArchiveList(1000, ArchiveValue(picture))));

    const std::string cctv = "kPersitencePathCCTV2_0.plist";
    const std::string bank = "kPersitencePathBankList.plist";
    const std::string rampVersion = "kPersitencePathVersonRamp2_0.plist";
    const std::string mapTip = EtyModal::kMapTipFileName;
    const std::string intro = EtyModal::kIntroImageFileName;
    const auto noCameras = [](EtyModal& modal) { return modal.localcctvDatas()->empty(); };
    const auto noBankEntries = [](EtyModal& modal) { return modal.localBankListData()->empty(); };
    // The same blank record as on a first launch: present, with neither a file name nor a version.
    const auto blankVersion = [](EtyModal& modal) {
        const auto version = modal.versonRamp();
        return version && !version->fileName && !version->currentVerson;
    };
    const auto tipStillDue = [](EtyModal& modal) {
        return modal.currentMarkMapTipString() == "kMarkMapTipNotShow";
    };
    const auto noIntro = [](EtyModal& modal) { return modal.introImage() == nullptr; };
    // The names and bytes are held by reference, so the locals above have to outlive the table.
    struct Case {
        const char* what;
        const std::string& fileName;
        const platform::Bytes& bytes;
        std::function<bool(EtyModal&)> givesDefault;
    };
    const platform::Bytes empty;
    // Some files appear in more than one row, the CCTV list in four, so a later bad file meets the
    // copy set aside from an earlier row.
    const Case cases[] = {
        {"list: not an archive", cctv, garbage, noCameras},
        {"list: a text", cctv, text, noCameras},
        {"list: records of another kind", cctv, cameras, noCameras},
        {"list: empty file", cctv, empty, noCameras},
        {"list: a picture copied past the read's budget", bank, copiedPastTheBudget, noBankEntries},
        {"version: a list", rampVersion, cameras, blankVersion},
        {"map tip: not an archive", mapTip, garbage, tipStillDue},
        {"map tip: a list", mapTip, cameras, tipStillDue},
        {"intro: not a picture", intro, notAPicture, noIntro},
        {"intro: a text", intro, text, noIntro},
    };
    // Multisets ignore the order in which the directory is listed, yet still count a file that was
    // set aside twice.
    std::map<std::string, std::multiset<platform::Bytes>> expectedAside;
    for (const auto& c : cases) {
        ASSERT_TRUE(platform::writeFileAtomically(PersisctencesData::createPath(c.fileName), c.bytes));
        // A new modal for each row, since one that had already loaded this data could answer
        // without reading the bad file.
        EtyModal modal;
        EXPECT_TRUE(c.givesDefault(modal)) << c.what;
        // Reading the map tip stores its default again, so this file exists with new content; the
        // others are simply gone from their old name.
        if (c.fileName == mapTip) {
            const auto rewritten = PersisctencesData::getObj(mapTip);
            EXPECT_TRUE(rewritten && rewritten->asText() && *rewritten->asText() == "kMarkMapTipNotShow")
                << c.what;
        } else {
            EXPECT_FALSE(fileExists(c.fileName)) << c.what;
        }
        expectedAside[c.fileName].insert(c.bytes);
    }
    // Every bad file is still there as it was, none overwritten by the next.
    std::map<std::string, std::multiset<platform::Bytes>> aside;
    for (const auto& entry : std::filesystem::directory_iterator(platform::AppHome::documents())) {
        const auto name = entry.path().filename().string();
        // The original name is what stands before the suffix; whatever follows it may differ
        // between copies. Files without the suffix, such as the rewritten map tip, are skipped.
        const auto suffix = name.find(".corrupt");
        if (suffix != std::string::npos)
            aside[name.substr(0, suffix)].insert(
                testsupport::readTestFile(entry.path()).value_or(platform::Bytes{}));
    }
    // Comparing whole maps catches a lost or altered file as well as an unexpected extra one.
    EXPECT_EQ(aside, expectedAside);
}

// A missing picture is not remembered as missing: the same modal returns null first and finds the
// file on its next read. The size of 4 by 3 shows that the stored picture was decoded.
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
