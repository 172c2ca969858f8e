// The launch screen, the advert carousel, the weather and the outside traffic text, against the
// sample city (which also stands in for the traffic-text service).
#include "api/GlobalDatas.h"
#include "model/EtyAd.h"
#include "model/EtyModal.h"
#include "model/EtyWeather.h"
#include "model/QRV_LocationManager.h"
#include "platform/ui/draw/Image.h"
#include "tests/support/samplecity/SampleCityTest.h"
#include "tools/sample-server/CityMap.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using platform::Coordinate2D;
using platform::Json;
using sampleserver::Answer;
using sampleserver::Fault;
using testsupport::CallbackLog;
using testsupport::Calls;
using testsupport::fetch;
using testsupport::runToEnd;
using testsupport::SampleCityTest;

namespace {

using G = GlobalDatas;
using Fields = std::map<std::string, std::string>;
using Weather = std::shared_ptr<EtyWeather>;
using Adverts = SharedRecordList<EtyAd>;

// Where the location service saw the device: outside every named area, so the shared location
// manager gets no place name that later tests would see.
constexpr Coordinate2D kLastFix{29.8850, 118.7350};
constexpr Coordinate2D kModelPlace{29.8700, 118.4350};  // on the city's first road
// Stands in for either position in turn, to show which of the two an operation reads.
constexpr Coordinate2D kFarAway{39.5, 100.25};
constexpr const char* kTrafficTextPath = "/GetTrafficText/getTrafficText";

class HomePageEndpoints : public SampleCityTest {
protected:
    // The location manager and the model are shared objects that outlive the test, so the model's
    // place and flag are saved before placeDevice overwrites them. Without TearDown putting them
    // back, later tests would start from this suite's positions.
    void SetUp() override {
        SampleCityTest::SetUp();
        savedPlace_ = EtyModal::sharedModal().currentCoor();
        hadPlace_ = EtyModal::sharedModal().beenGetLocation;
        placeDevice(kLastFix, kModelPlace);
    }
    // The location service loses its fix again, and the model gets its own position back.
    void TearDown() override {
        QRV_LocationManager& manager = QRV_LocationManager::sharedInstance();
        manager.didFailWithError(manager.locManager(), platform::LocationError::LocationUnknown);
        EtyModal::sharedModal().setCurrentCoor(savedPlace_);
        // The flag goes back after the coordinate, so the saved value stands whatever
        // setCurrentCoor does to it.
        EtyModal::sharedModal().beenGetLocation = hadPlace_;
        SampleCityTest::TearDown();
    }
    // The location service's last fix and the model's position, set apart on purpose.
    static void placeDevice(Coordinate2D lastFix, Coordinate2D modelPlace) {
        QRV_LocationManager& manager = QRV_LocationManager::sharedInstance();
        manager.didUpdateLocations(manager.locManager(), {{lastFix, 10, {}}});
        // Set after the update, so the model ends at modelPlace even if the manager passes its fix
        // on.
        EtyModal::sharedModal().setCurrentCoor(modelPlace);
    }

private:
    Coordinate2D savedPlace_;
    bool hadPlace_ = false;
};

}  // namespace

// Runs each operation with a fresh log, waits for its end, then compares the path and fields the
// server saw last. As the two positions differ, the rows also show their source: weather sends
// latitude 29.885000 from the last fix, the traffic text 29.870000 from the model.
TEST_F(HomePageEndpoints, EachOperationSendsItsOwnParameters) {
    struct Case {
        const char* name;
        std::function<void(CallbackLog&)> call;
        const char* path;
        Fields sent;
    };
    // Coordinates go out with six decimals, as two fields for the weather but as one GLoc text,
    // latitude first, for the traffic. Each lambda takes auto&, so log has a dependent type and
    // callbacks needs the template keyword.
    const Case cases[] = {
        {"launch picture",
         [](auto& log) { G::getHomePageImg(log.template callbacks<Json>()); },
         "launchscreen/launchscreenios",
         {}},
        {"launch text",
         [](auto& log) { G::getLaunchScreen(log.template callbacks<std::optional<std::string>>()); },
         "launchscreen/launchscreenios",
         {}},
        {"adverts",
         [](auto& log) { G::getMainAd(log.template callbacks<Adverts>()); },
         "message/fetchNews",
         {}},
        {"weather at the last fix",
         [](auto& log) { G::getMainWeather(log.template callbacks<Weather>()); },
         "weather/fetchWeatherInfo",
         {{"latitude", "29.885000"}, {"longitude", "118.735000"}}},
        {"traffic text at the model's place",
         [](auto& log) { G::getNearTraffic(log.template callbacks<Json>()); },
         kTrafficTextPath,
         {{"IMEI", "861549027736205"},
          {"LM", "0"},
          {"GLoc", "29.870000,118.435000"},
          {"MCC", "86"},
          {"MNC", "1"},
          {"LAC", "1"},
          {"CID", "1"},
          {"Type", "1"},
          {"Radius", "5"},
          {"FM", "0"},
          {"Bzcode", "IME"},
          {"Key", "e20f5a9b83c6d41f"}}},
    };
    for (const Case& c : cases) {
        CallbackLog log;
        c.call(log);
        ASSERT_TRUE(log.waitForEnd()) << c.name;
        EXPECT_EQ(log.calls(), (Calls{"completed", "finally"})) << c.name;
        // If no request came at all, an empty one takes its place, so the path check fails under
        // the row's name instead of an empty optional being read.
        const sampleserver::Request sent = server().lastRequest().value_or(sampleserver::Request{});
        EXPECT_EQ(sent.path, c.path) << c.name;
        // The whole map is compared, so an extra field fails the test just as a missing one does.
        EXPECT_EQ(sent.fields, c.sent) << c.name;
    }
}

// Both operations ask the same path. The Json one hands over the data as it came, with its
// trailing line break, and the optional text one cuts that off, so the two results differ by
// exactly the two characters \r\n.
TEST_F(HomePageEndpoints, TheLaunchAddressIsTrimmedOnlyByTheFacadesOwnOperation) {
    const Json untouched = fetch<Json>(G::getHomePageImg);
    const auto trimmed = fetch<std::optional<std::string>>(G::getLaunchScreen);
    ASSERT_TRUE(trimmed.has_value());
    EXPECT_EQ(*trimmed, server().baseUrl() + "/pictures/launch-screen.jpg");
    EXPECT_EQ(untouched, Json(*trimmed + "\r\n"));
    const auto picture = pictureAt(*trimmed);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->height(), 1136);

    struct Case {
        const char* name;
        Fault fault;
        Json data;
        std::optional<std::string> text;
    };
    // Json() is absent, whereas Json::null() is present but null. The raw operation keeps the two
    // apart, while the text operation turns both into nullopt; a text that is no address passes
    // through both unchanged.
    const Case cases[] = {
        {"no data", Fault::DataMissing, Json(), std::nullopt},
        {"null data", Fault::DataNull, Json::null(), std::nullopt},
        {"data not a text", Fault::DataWrongKind, Json("not what you expected"), "not what you expected"}};
    for (const Case& c : cases) {
        server().setFault("launchscreen/launchscreenios", c.fault);
        EXPECT_EQ(fetch<Json>(G::getHomePageImg), c.data) << c.name;
        EXPECT_EQ(fetch<std::optional<std::string>>(G::getLaunchScreen), c.text) << c.name;
    }
}

// First reads the sample city's four adverts and loads the first banner, then replaces the answer
// with a crafted list to show that values are neither converted nor filled in.
TEST_F(HomePageEndpoints, AdvertsArriveWithBannersAndKeepTheirValuesAsTheyCame) {
    const Adverts adverts = fetch<Adverts>(G::getMainAd);
    ASSERT_EQ(adverts->size(), 4u);
    for (const auto& advert : *adverts) {
        EXPECT_TRUE(advert->newstitle.isString());
        EXPECT_TRUE(advert->url.asString()->starts_with(server().baseUrl() + "/news/"));
    }
    const auto banner = pictureAt(*adverts->front()->featureimage.asString());
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->width(), 640);

    // Two items go in and one advert comes out, as the bare 3 is not an object. The number 12
    // stays a number, the null title stays null, and the keys left out read as absent.
    server().handle("message/fetchNews", [](const auto&) {
        return Answer::ok(Json::array({Json::object({{"newsid", 12}, {"newstitle", nullptr}}), Json(3)}));
    });
    const Adverts crafted = fetch<Adverts>(G::getMainAd);
    ASSERT_EQ(crafted->size(), 1u);
    const EtyAd& advert = *crafted->front();
    EXPECT_EQ(advert.newsid, Json(12));
    EXPECT_EQ(advert.newstitle, Json::null());
    EXPECT_TRUE(advert.featureimage.isAbsent());
    EXPECT_TRUE(advert.url.isAbsent());
}

TEST_F(HomePageEndpoints, WeatherComesOnlyWhenTheAnswerHoldsAnObject) {
    const Weather here = fetch<Weather>(G::getMainWeather);
    ASSERT_NE(here, nullptr);
    EXPECT_EQ(here->city, Json(sampleserver::cityMap().cityName));
    EXPECT_EQ(here->weather, Json("多云转小雨"));
    EXPECT_EQ(here->temp1, Json("6℃"));

    // Just the last fix moves; the model stays in the city, so a null result shows that the
    // weather follows the fix.
    placeDevice(kFarAway, kModelPlace);
    EXPECT_EQ(fetch<Weather>(G::getMainWeather), nullptr) << "the city has no forecast that far out";

    struct Case {
        const char* name;
        Json data;
        bool hasWeather;
    };
    // A record is made when data holds a weatherinfo that is itself an object. A missing key, a
    // list or a bare text gives a null result, but a null inside the object does not prevent the
    // record.
    const Case cases[] = {
        {"no weatherinfo", Json::object(), false},
        {"weatherinfo a list", Json::object({{"weatherinfo", Json::array()}}), false},
        {"data a text", Json("晴"), false},
        {"weatherinfo with a null",
         Json::object({{"weatherinfo", Json::object({{"city", nullptr}, {"temp1", 3}})}}), true},
    };
    for (const Case& c : cases) {
        server().handle("weather/fetchWeatherInfo",
                        [data = c.data](const auto&) { return Answer::ok(data); });
        const Weather weather = fetch<Weather>(G::getMainWeather);
        ASSERT_EQ(weather != nullptr, c.hasWeather) << c.name;
        if (!weather) continue;
        // Reached by the last row alone: its null city stays null, its temp1 stays the number 3,
        // and weather, which it lacks, is absent.
        EXPECT_EQ(weather->city, Json::null());
        EXPECT_EQ(weather->temp1, Json(3));
        EXPECT_TRUE(weather->weather.isAbsent());
    }
}

TEST_F(HomePageEndpoints, TheTrafficTextNeedsStatus200AndAvailability1) {
    struct Case {
        const char* name;
        Answer answer;
        bool givesCompleted;
        Calls expected;
        Json text;
    };
    const auto service = [](const char* body) { return Answer::raw(200, "application/json", body); };
    // Status and Availability may come as number or text. A Status of 500 or null, a missing
    // TTResponse or a body that is not JSON ends in failure although HTTP said 200, while HTTP 503
    // ends in offline. Availability 0 gives failure if a completed callback was supplied, and
    // nothing but finally if it was not.
    const Case cases[] = {
        {"status a number",
         service(R"({"TTResponse":{"Status":200,"Traffic_Info":{"Availability":"1","text":"畅通"}}})"),
         true,
         {"completed", "finally"},
         "畅通"},
        {"availability a number",
         service(R"({"TTResponse":{"Status":"200","Traffic_Info":{"Availability":1,"text":7}}})"),
         true,
         {"completed", "finally"},
         7},
        {"no text available",
         service(R"({"TTResponse":{"Status":"200","Traffic_Info":{"Availability":"0"}}})"),
         true,
         {"failure", "finally"},
         Json()},
        {"no text and no completed",
         service(R"({"TTResponse":{"Status":"200","Traffic_Info":{"Availability":"0"}}})"),
         false,
         {"finally"},
         Json()},
        {"another status",
         service(R"({"TTResponse":{"Status":"500"}})"),
         true,
         {"failure", "finally"},
         Json()},
        {"another status, no completed",
         service(R"({"TTResponse":{"Status":"500"}})"),
         false,
         {"failure", "finally"},
         Json()},
        {"null status", service(R"({"TTResponse":{"Status":null}})"), true, {"failure", "finally"}, Json()},
        {"no TTResponse", service(R"({"status":"OK"})"), true, {"failure", "finally"}, Json()},
        {"not JSON", Answer::raw(200, "text/html", "<html></html>"), true, {"failure", "finally"}, Json()},
        {"fetch failed", Answer::raw(503, "text/plain", "busy"), true, {"offline", "finally"}, Json()},
    };
    for (const Case& c : cases) {
        server().handle(kTrafficTextPath, [answer = c.answer](const auto&) { return answer; });
        CallbackLog log;
        RequestCallbacks<Json> callbacks = log.callbacks<Json>();
        if (!c.givesCompleted) callbacks.completed = nullptr;
        G::getNearTraffic(std::move(callbacks));
        ASSERT_TRUE(log.waitForEnd()) << c.name;
        EXPECT_EQ(log.calls(), c.expected) << c.name;
        EXPECT_TRUE(log.msg().isAbsent()) << c.name << ": the service's failures carry no message";
        if (c.expected.front() == "completed") {
            EXPECT_EQ(log.result<Json>(), c.text) << c.name;
        }
    }
}

// No handler is set, so the sample city answers in the service's place, using the position it was
// sent.
TEST_F(HomePageEndpoints, TheCityTellsTheTrafficAroundTheModelsPlace) {
    const Json text = fetch<Json>(G::getNearTraffic);
    ASSERT_TRUE(text.isString());
    EXPECT_TRUE(text.asString()->starts_with("您附近：")) << *text.asString();
    EXPECT_NE(text.asString()->find(sampleserver::cityMap().roads.front().name), std::string::npos)
        << "the model's place lies on the first road: " << *text.asString();

    // Here the model moves away and the last fix stays put, the reverse of the weather test, so
    // the failure shows that the traffic text follows the model. runToEnd gives the log, as there
    // is no result to fetch.
    placeDevice(kLastFix, kFarAway);
    EXPECT_EQ(runToEnd<Json>(G::getNearTraffic).calls(), (Calls{"failure", "finally"}));
}
