#include "model/ArchivableRecords.h"
#include "model/EtyModal.h"
#include "model/PersisctencesData.h"
#include "model/ZelCacheImage.h"
#include "platform/core/AppHome.h"
#include "tests/support/AppTestFixture.h"
#include "tests/support/TestFiles.h"

#include <filesystem>
#include <functional>

namespace {

class HugeModelFilesTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        registerArchivableRecords();
    }
};

// A damaged home may hold a file of any length in the place of any of the model's files. None is read
// (a read of 64 GB would end the app): each gives what a damaged file gives, and the model goes on.
TEST_F(HugeModelFilesTest, AFileOfAnyLengthInThePlaceOfAModelFileReadsAsDamagedUnread) {
    const auto documents = [](const std::string& name) { return PersisctencesData::createPath(name); };
    const auto caches = platform::AppHome::caches();
    struct Case {
        const char* what;
        std::filesystem::path file;
        std::function<bool()> readsAsDamaged;
    };
    const Case cases[] = {
        {"a data set", documents("kPersitencePathCCTV2_0.plist"),
         [] { return EtyModal().localcctvDatas()->empty(); }},
        {"a data set's version", documents("kPersitencePathVersonRamp2_0.plist"),
         [] { return !EtyModal().versonRamp()->currentVerson; }},
        {"the diagram list", documents("kPersitencePathSimPicMaps.plist"),
         [] { return EtyModal().localSimpicPicMaps()->empty(); }},
        {"the intro picture", documents(EtyModal::kIntroImageFileName),
         [] { return EtyModal().introImage() == nullptr; }},
        {"the map tip", documents(EtyModal::kMapTipFileName),
         [] { return EtyModal().currentMarkMapTipString() == "kMarkMapTipNotShow"; }},
        {"a cached picture", caches / ZelCacheImage::createPathByKey("http://pictures/1.jpg"),
         [&] {
             return ZelCacheImage::create(caches)->getCacheImageBykey("http://pictures/1.jpg") == nullptr;
         }},
        {"the picture cache's key list", caches / ZelCacheImage::kKeyListFileName,
         [&] { return ZelCacheImage::create(caches)->CacheKeys().empty(); }},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(testsupport::makeHugeFile(c.file)) << c.what;
        EXPECT_TRUE(c.readsAsDamaged()) << c.what;
    }
}

}  // namespace
