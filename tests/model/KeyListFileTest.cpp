#include "model/KeyListFile.h"

#include "platform/core/ArchiveValue.h"
#include "platform/core/Dispatch.h"
#include "platform/core/KeyedUnarchiver.h"
#include "tests/support/AppTestFixture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Keys = std::vector<std::string>;

class KeyListFileTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        file = home() / "keys.plist";
    }

    // The keys the file holds, read as any reader of the list reads it: an archived list of texts.
    Keys saved() const {
        const auto root = platform::KeyedUnarchiver::unarchiveFile(file, KeyListFile::kMaxFileLength);
        const auto items = root ? root->asList() : nullptr;
        if (!items) {
            ADD_FAILURE() << "no list of keys in " << file;
            return {};
        }
        Keys keys;
        for (const auto& item : *items) {
            const std::string* key = item.asText();
            if (!key) ADD_FAILURE() << "an item that is not a text in " << file;
            keys.push_back(key ? *key : std::string());
        }
        return keys;
    }

    std::filesystem::path file;
};

TEST_F(KeyListFileTest, TheFileEndsHoldingTheListAfterEveryRunOfChanges) {
    struct Change {
        char kind;  // '+' append, '-' remove, '0' clear
        const char* key;
    };
    struct Case {
        Keys start;
        std::vector<Change> changes;
        Keys expected;
    };
    const Case cases[] = {
        {{}, {{'+', "a"}, {'+', "b"}}, {"a", "b"}},
        {{"a", "b", "c"}, {{'-', "b"}}, {"a", "c"}},
        {{"a", "b"}, {{'-', "x"}}, {"a", "b"}},  // a key never listed
        {{"a", "b"}, {{'0', ""}, {'+', "c"}}, {"c"}},
        {{"a", "b"}, {{'-', "a"}, {'+', "a"}}, {"b", "a"}},  // listed again, as the newest
    };
    for (const auto& [start, changes, expected] : cases) {
        KeyListFile list(file, start);
        for (const auto& [kind, key] : changes) {
            if (kind == '+') list.append(key);
            if (kind == '-') list.remove(key);
            if (kind == '0') list.clear();
        }
        platform::BackgroundQueue::shared().waitUntilIdle();
        EXPECT_EQ(saved(), expected) << expected.size();
    }
}

// Changes keep coming while the writes run: whatever order the two threads meet in, the last write
// holds every change.
TEST_F(KeyListFileTest, TheLastWriteHoldsEveryChangeNotedWhileWritesRan) {
    KeyListFile list(file, {});
    Keys expected;
    for (int i = 0; i < 300; ++i) {
        expected.push_back("key " + std::to_string(i));
        list.append(expected.back());
        if (i % 3 == 0) {
            list.remove(expected.front());
            expected.erase(expected.begin());
        }
    }
    platform::BackgroundQueue::shared().waitUntilIdle();
    EXPECT_EQ(saved(), expected);
}

// With the background queue held, as when the app is about to stop: the changes wait for one job, and
// a flush writes them on the calling thread; a change after the flush still gets its job.
TEST_F(KeyListFileTest, ABurstWaitsForOneJobAndAFlushWritesItAtOnce) {
    auto& background = platform::BackgroundQueue::shared();
    background.setManual(true);
    KeyListFile list(file, {"old"});
    Keys expected = {"old"};
    for (int i = 0; i < 100; ++i) {
        expected.push_back(std::to_string(i));
        list.append(expected.back());
    }
    EXPECT_FALSE(std::filesystem::exists(file));  // nothing written on the thread that noted them

    list.flush();
    EXPECT_EQ(saved(), expected);
    EXPECT_EQ(background.runPending(), 1);  // the burst's one job, which finds nothing left
    EXPECT_EQ(saved(), expected);

    list.remove("old");
    EXPECT_EQ(background.runPending(), 1);
    expected.erase(expected.begin());
    EXPECT_EQ(saved(), expected);
    background.setManual(false);
}

}  // namespace
