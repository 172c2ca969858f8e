#include "model/ZelCacheImage.h"

#include "platform/core/AppHome.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/draw/Image.h"
#include "tests/support/AppTestFixture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Keys = std::vector<std::string>;

std::shared_ptr<platform::Image> picture(std::uint32_t color) {
    return platform::Image::fromPixels(2, 2, std::vector<std::uint32_t>(4, color));
}

std::uint32_t colorOf(const std::shared_ptr<platform::Image>& image) {
    return image ? image->pixel(0, 0) : 0;
}

class ImageCacheTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        folder = platform::AppHome::caches();
        cache = ZelCacheImage::create(folder);
    }

    // Lets every store write its file and land on the main thread, and the key list reach its file.
    static void settle() {
        platform::BackgroundQueue::shared().waitUntilIdle();
        platform::RunLoop::main().runUntilIdle();
        platform::BackgroundQueue::shared().waitUntilIdle();
    }

    // One after the other: stores in flight together may land in any order.
    void store(const Keys& keys, std::uint32_t color = 0xFF102030) {
        for (const auto& key : keys) {
            ASSERT_TRUE(cache->CacheImage(picture(color), key));
            settle();
        }
    }

    std::filesystem::path fileOf(const std::string& key) const {
        return cache->createPath(ZelCacheImage::createPathByKey(key));
    }

    std::vector<std::filesystem::path> cacheFiles() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().filename().string().starts_with("ZelCache")) files.push_back(entry.path());
        }
        return files;
    }

    std::filesystem::path folder;
    std::shared_ptr<ZelCacheImage> cache;
};

TEST_F(ImageCacheTest, KeysThatDifferOnlyInTheirSlashesKeepTheirOwnFiles) {
    ASSERT_TRUE(cache->CacheImage(picture(0xFF0000FF), "http://host/cam/12/shot.jpg"));
    ASSERT_TRUE(cache->CacheImage(picture(0xFF00FF00), "http://host/cam12/shot.jpg"));
    settle();
    EXPECT_NE(ZelCacheImage::createPathByKey("http://host/cam/12/shot.jpg"),
              ZelCacheImage::createPathByKey("http://host/cam12/shot.jpg"));
    EXPECT_EQ(cacheFiles().size(), 2u);

    const auto reopened = ZelCacheImage::create(folder);  // reads the files, not the memory map
    EXPECT_EQ(colorOf(reopened->getCacheImageBykey("http://host/cam/12/shot.jpg")), 0xFF0000FFu);
    EXPECT_EQ(colorOf(reopened->getCacheImageBykey("http://host/cam12/shot.jpg")), 0xFF00FF00u);
}

TEST_F(ImageCacheTest, EntriesAndTheirOrderSurviveARestart) {
    store({"k1", "k2"}, 0xFF112233);
    store({"k3"}, 0xFF445566);
    store({"k1"}, 0xFF778899);  // a new picture for a listed key keeps the key's place

    const auto reopened = ZelCacheImage::create(folder);
    EXPECT_EQ(reopened->CacheKeys(), (Keys{"k1", "k2", "k3"}));
    EXPECT_EQ(colorOf(reopened->getCacheImageBykey("k1")), 0xFF778899u);
    EXPECT_EQ(colorOf(reopened->getCacheImageBykey("k3")), 0xFF445566u);
    EXPECT_EQ(reopened->getCacheImageBykey("never stored"), nullptr);
}

TEST_F(ImageCacheTest, TheLimitHoldsAtMostThatManyEntriesAndEvictionDeletesTheFile) {
    cache->setMaxCacheCount(2);
    store({"a", "b", "c"});
    EXPECT_EQ(cache->CacheKeys(), (Keys{"b", "c"}));
    EXPECT_FALSE(std::filesystem::exists(fileOf("a")));
    EXPECT_EQ(cache->getCacheImageBykey("a"), nullptr);
    EXPECT_EQ(cacheFiles().size(), 2u);

    store({"b"});  // already listed: nothing is evicted
    EXPECT_EQ(cache->CacheKeys(), (Keys{"b", "c"}));

    cache->setMaxCacheCount(1);  // a lower limit applies at once
    EXPECT_EQ(cache->CacheKeys(), Keys{"c"});
    EXPECT_FALSE(std::filesystem::exists(fileOf("b")));

    cache->setMaxCacheCount(0);  // no limit
    store({"d", "e", "f"});
    EXPECT_EQ(cache->getCurrentCacheCount(), 4);
    settle();
    EXPECT_EQ(ZelCacheImage::create(folder)->CacheKeys(), (Keys{"c", "d", "e", "f"}));
}

// The pictures in memory stay within their budget in bytes: past it the least recently used goes from
// memory (its file stays, and reads back), and finding a picture makes it the most recently used.
TEST_F(ImageCacheTest, PicturesInMemoryStayWithinTheBudgetLeastRecentlyUsedFirst) {
    const std::size_t onePicture = 2 * 2 * 4;
    cache->setMemoryBudgetBytes(2 * onePicture);
    store({"a"}, 0xFF0000AA);
    store({"b"}, 0xFF0000BB);
    EXPECT_EQ(colorOf(cache->getCacheImageBykey("a")), 0xFF0000AAu);  // now used after b
    store({"c"}, 0xFF0000CC);
    EXPECT_EQ(cache->memoryBytesUsed(), 2 * onePicture);

    std::filesystem::remove(fileOf("b"));  // what is still in memory no longer needs its file
    EXPECT_EQ(colorOf(cache->getCacheImageBykey("a")), 0xFF0000AAu);
    EXPECT_EQ(colorOf(cache->getCacheImageBykey("c")), 0xFF0000CCu);
    EXPECT_EQ(cache->getCacheImageBykey("b"), nullptr);  // b went from memory first

    cache->setMemoryBudgetBytes(0);
    EXPECT_EQ(cache->memoryBytesUsed(), 0u);
    EXPECT_EQ(colorOf(cache->getCacheImageBykey("a")), 0xFF0000AAu);  // read from its file
}

// A picture kept with fewer pixels than it came with reads back at the same size in points.
TEST_F(ImageCacheTest, APictureKeptReducedReadsBackAtItsScale) {
    auto reduced = picture(0xFF123456);
    reduced->setScale(0.25);
    ASSERT_TRUE(cache->CacheImage(reduced, "reduced"));
    settle();
    const auto read = ZelCacheImage::create(folder)->getCacheImageBykey("reduced");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->scale(), 0.25);
}

TEST_F(ImageCacheTest, RemovingAKeyDeletesItsFile) {
    store({"a", "b", "c"});
    ASSERT_TRUE(cache->removeCacheByKey("b"));
    ASSERT_TRUE(cache->removeCacheByIndex(0));
    EXPECT_FALSE(cache->removeCacheByIndex(1));
    EXPECT_FALSE(cache->removeCacheByIndex(-1));
    EXPECT_TRUE(cache->removeCacheByKey("never stored"));
    EXPECT_EQ(cache->CacheKeys(), Keys{"c"});
    EXPECT_EQ(cacheFiles(), std::vector{fileOf("c")});
    EXPECT_EQ(cache->getCacheImageBykey("b"), nullptr);
}

TEST_F(ImageCacheTest, ClearingLeavesNoCacheFileAndNoSize) {
    store({"a", "b"});
    ASSERT_GT(cache->getFileSize(), 0.f);
    EXPECT_FLOAT_EQ(cache->getFileSize(), float(ZelCacheImage::folderSizeAtPath(folder)) / (1 << 20));

    EXPECT_TRUE(cache->clearCache());
    settle();
    EXPECT_TRUE(cacheFiles().empty());
    EXPECT_EQ(cache->getFileSize(), 0.f);
    EXPECT_EQ(cache->getCurrentCacheCount(), 0);
    EXPECT_EQ(cache->getCacheImageBykey("a"), nullptr);
    EXPECT_TRUE(ZelCacheImage::create(folder)->CacheKeys().empty());
    EXPECT_TRUE(std::filesystem::exists(cache->createPath(ZelCacheImage::kKeyListFileName)));
}

// The background queue is held, so the test decides whether the store's file write comes before
// or after the clear; either way the store must not come back.
TEST_F(ImageCacheTest, AStoreInFlightDuringAClearDoesNotComeBack) {
    for (const bool writtenBeforeClear : {false, true}) {
        auto& background = platform::BackgroundQueue::shared();
        background.setManual(true);
        ASSERT_TRUE(cache->CacheImage(picture(0xFF123456), "in flight"));
        if (writtenBeforeClear) background.runPending();
        EXPECT_TRUE(cache->clearCache());
        background.runPending();
        platform::RunLoop::main().runUntilIdle();
        background.runPending();

        EXPECT_TRUE(cacheFiles().empty()) << writtenBeforeClear;
        EXPECT_TRUE(cache->CacheKeys().empty()) << writtenBeforeClear;
        EXPECT_EQ(cache->getCacheImageBykey("in flight"), nullptr) << writtenBeforeClear;
        background.setManual(false);

        store({"after"});  // the cache goes on working after the clear
        EXPECT_EQ(cache->CacheKeys(), Keys{"after"});
        ASSERT_TRUE(cache->clearCache());
        settle();
    }
}

// The background queue is held, as when the app leaves the foreground or ends: saving the key list
// now brings its file to the newest store without any background write.
TEST_F(ImageCacheTest, SavingTheKeyListNowNeedsNoBackgroundWrite) {
    store({"a", "b"});
    auto& background = platform::BackgroundQueue::shared();
    background.setManual(true);
    ASSERT_TRUE(cache->CacheImage(picture(0xFF123456), "newest"));
    background.runPending();  // the entry's file
    platform::RunLoop::main().runUntilIdle();
    ASSERT_EQ(cache->CacheKeys(), (Keys{"a", "b", "newest"}));

    EXPECT_TRUE(cache->saveListAction());
    EXPECT_EQ(ZelCacheImage::create(folder)->CacheKeys(), (Keys{"a", "b", "newest"}));
    background.runPending();
    background.setManual(false);
}

TEST_F(ImageCacheTest, DamagedOrForeignFilesReadAsMisses) {
    store({"good", "other"});
    const auto goodFile = fileOf("good");
    const std::vector<platform::Bytes> damaged = {
        {},
        platform::bytesOf("bplist00 not really"),
        platform::readFileOfAtMost(goodFile, ZelCacheImage::kMaxEntryLength)
            .value_or(platform::Bytes{}),  // another key's entry, moved over
    };
    for (const auto& bytes : damaged) {
        ASSERT_TRUE(platform::writeFileAtomically(fileOf("other"), bytes));
        const auto reopened = ZelCacheImage::create(folder);
        EXPECT_EQ(reopened->getCacheImageBykey("other"), nullptr) << bytes.size();
        EXPECT_NE(reopened->getCacheImageBykey("good"), nullptr);
    }

    ASSERT_TRUE(platform::writeFileAtomically(cache->createPath(ZelCacheImage::kKeyListFileName),
                                              platform::bytesOf("garbage")));
    EXPECT_TRUE(ZelCacheImage::create(folder)->CacheKeys().empty());
}

TEST_F(ImageCacheTest, AListedKeyWhoseFileHasGoneIsDroppedOnTheNextStart) {
    store({"a", "b"});
    std::filesystem::remove(fileOf("a"));
    EXPECT_EQ(ZelCacheImage::create(folder)->CacheKeys(), Keys{"b"});
}

// Positions count as the phone counts them, in UTF-16 units.
TEST(ImageCacheHelpers, FindTextsAndSizeFiles) {
    struct Case {
        const char* text;
        const char* part;
        std::int64_t index;
    };
    const Case cases[] = {
        {"cam/12/shot.jpg", "/", 3}, {"路况cam", "cam", 2}, {"abc", "x", -1}, {"abc", "", -1}};
    for (auto [text, part, index] : cases)
        EXPECT_EQ(ZelCacheImage::indexOfIn(text, part), index) << text << part;
    EXPECT_EQ(ZelCacheImage::fileSizeAtPath("/no/such/file"), 0);
}

}  // namespace
