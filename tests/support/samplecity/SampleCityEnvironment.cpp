#include "api/ApiConfig.h"
#include "platform/core/BundleInfo.h"
#include "platform/services/weibo/WeiboApiClient.h"
#include "tests/support/samplecity/SampleCityTest.h"

#include <gtest/gtest.h>

namespace testsupport {

namespace {

// Starts the sample city before the first test and points every server's address at it (the outside
// sites and the Weibo open API too). The city
// runs until the program ends, so repeated runs of the tests (--gtest_repeat) keep using it.
class SampleCityEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (sampleCity().port() > 0) return;
        ASSERT_TRUE(sampleCity().start());
        const std::string host = "127.0.0.1:" + std::to_string(sampleCity().port());
        setApiServerHost(host);
        setTrafficTextServiceHost(host);
        setViolationQueryHost(host);
        setVehicleOfficeHost(host);
        platform::WeiboApiClient::setServer("http://" + host + "/");
        platform::BundleInfo info;
        info.displayName = "畅行交警";
        info.version = "2.0.1";
        info.executableName = "TrafficInfo";
        info.systemVersion = "7.1";
        platform::BundleInfo::setMain(info);
    }
};

[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new SampleCityEnvironment);

// The city's threads stop once the last test is through, before the program's static objects go:
// a picture still being served must not outlive the cache it is drawn from.
class StopSampleCityAtTheEnd : public ::testing::EmptyTestEventListener {
    void OnTestProgramEnd(const ::testing::UnitTest&) override { sampleCity().stop(); }
};

[[maybe_unused]] const bool kStopsAtTheEnd = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new StopSampleCityAtTheEnd);
    return true;
}();

}  // namespace

sampleserver::SampleServer& sampleCity() {
    static sampleserver::SampleServer server;
    return server;
}

}  // namespace testsupport
