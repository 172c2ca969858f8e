#include "model/MyUIDevice.h"
#include "platform/core/AppHome.h"
#include "platform/core/Keychain.h"
#include "tests/support/AppTestFixture.h"

#include <regex>

namespace {

constexpr const char* kService = "xcf.oghfrz.YppjknyxMdqdClydvfuVldbUuqfmn";

class DeviceIdentifierTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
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

TEST_F(DeviceIdentifierTest, AnUnreadableItemIsReplaced) {
    ASSERT_TRUE(platform::Keychain::shared().add(kService, kService, platform::bytesOf("not an archive")));
    const std::string identifier = identifierOfANewRun();
    EXPECT_EQ(identifier.size(), 40u);
    EXPECT_EQ(MyUIDevice::getKeyChainUUID(), identifier);
}

TEST_F(DeviceIdentifierTest, Sha1HashOfUtf8Text) {
    EXPECT_EQ(MyUIDevice::sha1Hash("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(MyUIDevice::sha1Hash("交警").size(), 40u);
}

}  // namespace
