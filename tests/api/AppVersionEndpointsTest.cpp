// The newest version of the app that the server offers, against the sample city.
#include "api/GlobalDatas.h"
#include "model/EtyGlobalVersonData.h"
#include "tests/support/samplecity/SampleCityTest.h"

#include <gtest/gtest.h>

using platform::Json;
using sampleserver::Answer;
using testsupport::fetch;
using testsupport::SampleCityTest;

namespace {

using Version = std::shared_ptr<EtyGlobalVersonData>;
using Text = std::optional<std::string>;

class AppVersionEndpoint : public SampleCityTest {
protected:
    static Version fetchVersion() { return fetch<Version>(GlobalDatas::getAPPVerson); }
};

}  // namespace

// Each case replaces the city's answer with fixed data, so what is tested is the reading alone.
TEST_F(AppVersionEndpoint, OnlyTheVersionNumberIsTrimmed) {
    struct Case {
        const char* name;
        Json data;
        Text appversion, downloadlink, updesc;
    };
    // Blanks go from appversion only: the link keeps its spaces and the description its line end.
    // A null key and a missing one both leave no value, while the number 3 is read as the text
    // "3".
    const Case cases[] = {
        {"padded values",
         Json::object({{"appversion", " 2.1.3\n  "}, {"downloadlink", " http://d/ "}, {"updesc", "修复\n"}}),
         "2.1.3", " http://d/ ", "修复\n"},
        {"missing and null keys", Json::object({{"appversion", nullptr}, {"updesc", 3}}), std::nullopt,
         std::nullopt, "3"},
        {"no data", Json(), std::nullopt, std::nullopt, std::nullopt},
        {"data a list", Json::array({Json::object({{"appversion", "9"}})}), std::nullopt, std::nullopt,
         std::nullopt},
    };
    for (const Case& c : cases) {
        server().handle("fetchAppVersion/fetchiPhoneAppVersion",
                        [data = c.data](const auto&) { return Answer::ok(data); });
        const Version version = fetchVersion();
        // An answer without data, or with a list where an object belongs, must still give a
        // version object, one with none of its three texts set. The assertion also guards the
        // reads below it.
        ASSERT_NE(version, nullptr) << c.name;
        EXPECT_EQ(version->appversion, c.appversion) << c.name;
        EXPECT_EQ(version->downloadlink, c.downloadlink) << c.name;
        EXPECT_EQ(version->updesc, c.updesc) << c.name;
    }
}

// No handler is set here, so the sample city's own answer is read, and the download link must lead
// back to the same server.
TEST_F(AppVersionEndpoint, TheCityOffersANewerVersionWithoutAnyParameters) {
    const Version version = fetchVersion();
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->appversion, "2.1.0");
    EXPECT_EQ(version->downloadlink, server().baseUrl() + "/download/TrafficInfo.html");
    EXPECT_TRUE(version->updesc.has_value());

    const sampleserver::Request sent = *server().lastRequest();
    EXPECT_EQ(sent.path, "fetchAppVersion/fetchiPhoneAppVersion");
    // The body is compared rather than the parsed fields, so nothing at all may be posted.
    EXPECT_TRUE(sent.body.empty());
}
