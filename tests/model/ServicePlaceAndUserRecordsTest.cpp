/*
 * Checks that user and program-setting records survive being archived to a file and read back, and
 * that car records take their fields from JSON. The archive tests share a fixture that registers
 * both record classes and sends each root through a file in the temporary home, so what they
 * compare has been decoded from that file. Some roots are real records; others are raw ones with a
 * class name and hand-picked keys, which show how missing or mistyped entries are read. The car
 * record test needs neither the fixture nor the archive.
 */
#include "model/EtyCarInfo.h"
#include "model/EtyProgramSetting.h"
#include "model/EtyUser.h"
#include "model/PersisctencesData.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"
#include "platform/ui/draw/Image.h"
#include "tests/model/RecordArchiveTesting.h"
#include "tests/support/AppTestFixture.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using platform::ArchiveDictionary;
using platform::ArchiveValue;
using platform::Json;
using platform::KeyedArchiver;
using platform::KeyedUnarchiver;

namespace {

class ArchivedRecords : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        EtyUser::registerArchiveClass();
        EtyProgramSetting::registerArchiveClass();
    }

    // Archives the root into a file of the temporary home and reads the file back.
    template <class Record>
    std::shared_ptr<Record> throughFile(const ArchiveValue& root) {
        const auto path = home() / "record.plist";
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed write is
        // recorded here and the read still goes ahead.
        EXPECT_TRUE(KeyedArchiver::archiveToFile(path, root, PersisctencesData::kMaxFileLength));
        const auto back = KeyedUnarchiver::unarchiveFile(path, PersisctencesData::kMaxFileLength);
        // A file that cannot be read gives null, not an empty record, so callers assert the
        // pointer before looking at its fields.
        return back ? back->asObject<Record>() : nullptr;
    }
    template <class Record>
    std::shared_ptr<Record> fromPartialFile(const char* className, ArchiveDictionary fields) {
        // The raw record is archived under the real class's name, so reading it back as Record can
        // feed that class entries its own records would not hold, such as a number for a flag.
        return throughFile<Record>(
            ArchiveValue(std::make_shared<recordtesting::RawRecord>(className, std::move(fields))));
    }
};

TEST_F(ArchivedRecords, UserKeepsBothTextsAndBothFlagsApart) {
    struct Case {
        std::optional<std::string> nikyName, phoneNumber;
        bool isLogin, isInnerUser;
    };
    // The flags differ within the first two rows, so swapped flags would show. An empty name has
    // to come back as empty text, while an absent one stays absent.
    const Case cases[] = {{"小王", "13800000000", true, false},
                          {"", std::nullopt, false, true},
                          {std::nullopt, "110", true, true}};
    for (const auto& c : cases) {
        const auto user = EtyUser::createNewWithFileName(c.nikyName, c.phoneNumber, c.isLogin, c.isInnerUser);
        const auto back = throughFile<EtyUser>(ArchiveValue(user));
        ASSERT_TRUE(back);
        // A different pointer shows that the record was rebuilt and is not the object that was
        // passed in.
        EXPECT_NE(back, user);
        EXPECT_EQ(back->nikyName, c.nikyName);
        EXPECT_EQ(back->phoneNumber, c.phoneNumber);
        EXPECT_EQ(back->isLogin, c.isLogin);
        EXPECT_EQ(back->isInnerUser, c.isInnerUser);
    }
}

TEST_F(ArchivedRecords, UserReadsItsKeysAndTakesMissingOnesAsAbsentOrFalse) {
    const auto full = fromPartialFile<EtyUser>("EtyUser", {{"kCodingNikyName", "小王"},
                                                           {"kCodingphoneNumber", "110"},
                                                           {"kCodingislogin", true},
                                                           {"kCodingisinner", true}});
    ASSERT_TRUE(full);
    EXPECT_EQ(full->nikyName, "小王");
    EXPECT_EQ(full->phoneNumber, "110");
    EXPECT_TRUE(full->isLogin);
    EXPECT_TRUE(full->isInnerUser);

    const auto withoutStaffFlag =
        fromPartialFile<EtyUser>("EtyUser", {{"kCodingNikyName", "小王"}, {"kCodingislogin", true}});
    ASSERT_TRUE(withoutStaffFlag);
    EXPECT_EQ(withoutStaffFlag->nikyName, "小王");
    EXPECT_EQ(withoutStaffFlag->phoneNumber, std::nullopt);
    EXPECT_TRUE(withoutStaffFlag->isLogin);
    EXPECT_FALSE(withoutStaffFlag->isInnerUser);

    // A flag written as a number by something else is not a logged-in user.
    const auto numberFlag = fromPartialFile<EtyUser>("EtyUser", {{"kCodingislogin", 1}});
    ASSERT_TRUE(numberFlag);
    EXPECT_FALSE(numberFlag->isLogin);
}

TEST_F(ArchivedRecords, ProgramSettingKeepsItsIntroPicture) {
    auto setting = std::make_shared<EtyProgramSetting>();
    // Two different colours in a 2 by 1 picture would reveal swapped sides, reordered pixels or
    // any loss of colour.
    setting->introImage = platform::Image::fromPixels(2, 1, {0xFF102030u, 0xFFC0B0A0u});
    ASSERT_TRUE(setting->introImage);

    const auto back = throughFile<EtyProgramSetting>(ArchiveValue(setting));
    ASSERT_TRUE(back && back->introImage);
    EXPECT_EQ(back->introImage->width(), 2);
    EXPECT_EQ(back->introImage->height(), 1);
    EXPECT_EQ(back->introImage->pixels(), setting->introImage->pixels());

    // A setting without a picture and one whose picture key holds text both still give a record;
    // only the picture is missing.
    const auto empty = throughFile<EtyProgramSetting>(ArchiveValue(std::make_shared<EtyProgramSetting>()));
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->introImage);
    const auto notAPicture =
        fromPartialFile<EtyProgramSetting>("EtyProgramSetting", {{"kCodingIntroImage", "png"}});
    ASSERT_TRUE(notAPicture);
    EXPECT_FALSE(notAPicture->introImage);
}

TEST(EtyCarInfo, TakesEachSameNamedKeyUnchangedAndLeavesMissingOnesAbsent) {
    // These member pointers stand in the same order as the keys below, because the loop pairs them
    // by position. A new field needs its key at the same place in the other list.
    const auto fields = {&EtyCarInfo::hphm,        &EtyCarInfo::hpzl,      &EtyCarInfo::pic,
                         &EtyCarInfo::stopaddress, &EtyCarInfo::voilation, &EtyCarInfo::wfdz,
                         &EtyCarInfo::wfsj,        &EtyCarInfo::zfdw,      &EtyCarInfo::zfsj};
    const char* keys[] = {"hphm", "hpzl", "pic", "stopaddress", "voilation", "wfdz", "wfsj", "zfdw", "zfsj"};

    Json full = Json::object();
    // Each value names its own key, such as "v-hphm", so a field filled from the wrong key fails.
    for (std::size_t i = 0; i < std::size(keys); ++i) full.set(keys[i], std::string("v-") + keys[i]);
    const auto filled = EtyCarInfo::initEtyWithDic(full);
    std::size_t i = 0;
    for (auto field : fields) EXPECT_EQ((*filled).*field, Json(std::string("v-") + keys[i++]));

    // An object without keys, an absent value, null, an array and plain text all still give a
    // record, with every listed field absent.
    for (const auto& notARecord :
         {Json::object(), Json(), Json::null(), Json::array({"hphm"}), Json("hphm")}) {
        const auto empty = EtyCarInfo::initEtyWithDic(notARecord);
        for (auto field : fields) EXPECT_TRUE(((*empty).*field).isAbsent()) << notARecord.dump();
    }

    // Values keep their JSON kind: null stays null instead of becoming absent, and 20140501 stays
    // a number.
    const auto odd = EtyCarInfo::initEtyWithDic(
        Json::object({{"hphm", "浙A12345"}, {"pic", nullptr}, {"wfsj", 20140501}}));
    EXPECT_EQ(odd->hphm, Json("浙A12345"));
    EXPECT_TRUE(odd->pic.isNull());
    EXPECT_EQ(odd->wfsj, Json(20140501));
    EXPECT_TRUE(odd->hpzl.isAbsent());
    EXPECT_TRUE(odd->zfsj.isAbsent());
}

}  // namespace
