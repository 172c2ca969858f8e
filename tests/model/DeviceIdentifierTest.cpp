/*
 * Checks that the device identifier is kept in the keychain across runs, differs between
 * installations and is replaced when the stored item holds no usable one. A new run is played by
 * dropping the in-memory copy, so that the next uuidValue has to go back to the keychain.
 * getKeyChainUUID shows what is stored, whatever the current run still remembers, and Renew clears
 * the stored item alone.
 */
#include "model/MyUIDevice.h"
#include "platform/core/AppHome.h"
#include "platform/core/Keychain.h"
#include "platform/core/KeyedArchiver.h"
#include "tests/support/AppTestFixture.h"

#include <cstdint>
#include <regex>
#include <string>

namespace {

// Goes in as both leading arguments of Keychain::add. It has to match what MyUIDevice looks up, or
// the well-formed item planted in the replacement test would not be found.
constexpr const char* kService = "xcf.oghfrz.YppjknyxMdqdClydvfuVldbUuqfmn";
constexpr const char* kIdentifierKey = "RivaderoFullVersionFromDazazi";

class DeviceIdentifierTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The copy belongs to the process, so one left by an earlier test would answer in place of
        // this test's keychain.
        MyUIDevice::forgetInMemoryCopyForNewRun();
    }
    static std::string identifierOfANewRun() {
        MyUIDevice::forgetInMemoryCopyForNewRun();
        return MyUIDevice::uuidValue().value_or("");
    }
};

TEST_F(DeviceIdentifierTest, IsFortyLowerCaseHexDigitsAndStaysTheSameAcrossRuns) {
    const auto first = MyUIDevice::uuidValue();
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(std::regex_match(*first, std::regex("[0-9a-f]{40}"))) << *first;
    EXPECT_EQ(MyUIDevice::uuidValue(), first);
    EXPECT_EQ(identifierOfANewRun(), *first);
    EXPECT_EQ(MyUIDevice::getKeyChainUUID(), first);
}

TEST_F(DeviceIdentifierTest, TwoInstallationsGetDifferentIdentifiers) {
    const std::string first = identifierOfANewRun();
    // Going back to the first root afterwards shows that the second installation left the first
    // one's item alone.
    platform::AppHome::setRoot(home() / "second-installation");
    const std::string second = identifierOfANewRun();
    platform::AppHome::setRoot(home());
    EXPECT_NE(first, second);
    EXPECT_EQ(identifierOfANewRun(), first);
}

TEST_F(DeviceIdentifierTest, RenewKeepsThisRunsCopyAndTheNextRunDerivesAnew) {
    const std::string first = identifierOfANewRun();
    MyUIDevice::Renew();
    EXPECT_EQ(MyUIDevice::uuidValue(), first);
    EXPECT_FALSE(MyUIDevice::getKeyChainUUID().has_value());
    const std::string next = identifierOfANewRun();
    EXPECT_NE(next, first);
    EXPECT_EQ(MyUIDevice::getKeyChainUUID(), next);
}

TEST_F(DeviceIdentifierTest, AnItemWithoutAProperIdentifierIsReplacedByAStableOne) {
    const auto archived = [](platform::ArchiveValue root) {
        return platform::KeyedArchiver::archive(root).value_or(platform::Bytes{});
    };
    const auto holding = [&](platform::ArchiveValue identifier) {
        return archived(platform::ArchiveValue::dictionary({{kIdentifierKey, std::move(identifier)}}));
    };
    const std::string stored = "0123456789abcdef0123456789abcdef01234567";
    struct Case {
        const char* what;
        platform::Bytes item;
    };
    // The last two miss the format narrowly: 39 digits instead of 40, and 40 digits in capitals.
    const Case cases[] = {
        {"not an archive", platform::bytesOf("not an archive")},
        {"not a dictionary", archived(platform::ArchiveValue(stored))},
        {"entry missing", archived(platform::ArchiveValue::dictionary({{"other", stored}}))},
        {"not text", holding(std::int64_t{7})},
        {"empty text", holding("")},
        {"one digit short", holding(stored.substr(1))},
        {"upper case", holding("0123456789ABCDEF0123456789ABCDEF01234567")},
    };
    for (const auto& c : cases) {
        // Clears the identifier that the previous case stored, so the planted item is the one the
        // next run finds.
        MyUIDevice::Renew();
        ASSERT_TRUE(platform::Keychain::shared().add(kService, kService, c.item)) << c.what;
        const std::string identifier = identifierOfANewRun();
        EXPECT_TRUE(std::regex_match(identifier, std::regex("[0-9a-f]{40}"))) << c.what << ": " << identifier;
        // A second run must agree, which it can only do if the replacement was stored and not just
        // returned.
        EXPECT_EQ(identifierOfANewRun(), identifier) << c.what;
    }

    // The counterpart: a proper item planted the same way is kept, so the cases above were turned
    // down for their content.
    MyUIDevice::Renew();
    ASSERT_TRUE(platform::Keychain::shared().add(kService, kService, holding(stored)));
    EXPECT_EQ(identifierOfANewRun(), stored);
}

TEST_F(DeviceIdentifierTest, Sha1HashOfUtf8Text) {
    // SHA-1 gives 20 bytes, hence 40 hex digits whatever the length of the text.
    EXPECT_EQ(MyUIDevice::sha1Hash("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(MyUIDevice::sha1Hash("交警").size(), 40u);
}

}  // namespace
