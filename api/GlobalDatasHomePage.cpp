// The facade's own requests for the home page: launch text, adverts, weather and the outside
// service's traffic text.
#include "api/ApiConfig.h"
#include "api/ApiRequest.h"
#include "api/GlobalDatas.h"
#include "api/NetWorkHelper.h"
#include "api/ResultBuilders.h"
#include "api/TrafficTextAnswer.h"
#include "model/EtyAd.h"
#include "model/EtyModal.h"
#include "model/EtyWeather.h"
#include "model/QRV_LocationManager.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Text.h"

#include <memory>

namespace {

// Carousel items and the weather keep every value as it came: a missing key leaves its field
// without a value, a null stays null.
std::shared_ptr<EtyAd> advertFrom(const platform::Json& item) {
    auto advert = std::make_shared<EtyAd>();
    advert->newsid = item["newsid"];
    advert->newstitle = item["newstitle"];
    advert->newssimple = item["newssimple"];
    advert->url = item["url"];
    advert->featureimage = item["featureimage"];
    advert->publishtime = item["publishtime"];
    return advert;
}

const auto advertList = listOfData<EtyAd>(advertFrom);

// No weather when the server has none for the place: "weatherinfo" missing or not an object.
std::shared_ptr<EtyWeather> weatherFrom(const ResponseEnvelope& envelope) {
    const platform::Json& info = envelope.data()["weatherinfo"];
    if (!info.isObject()) return nullptr;
    auto weather = std::make_shared<EtyWeather>();
    weather->city = info["city"];
    weather->cityid = info["cityid"];
    weather->temp1 = info["temp1"];
    weather->temp2 = info["temp2"];
    weather->weather = info["weather"];
    weather->img1 = info["img1"];
    weather->img2 = info["img2"];
    weather->ptime = info["ptime"];
    return weather;
}

std::optional<std::string> trimmedLaunchText(const ResponseEnvelope& envelope) {
    const std::string* text = envelope.data().asString();
    if (!text) return std::nullopt;
    return platform::trimWhitespaceAndNewlines(*text);
}

// The outside service's fixed query: its device number and key identify this app to it.
std::string trafficTextURL(platform::Coordinate2D position) {
    return "http://" + TrafficTextServiceHost() +
           "/GetTrafficText/getTrafficText?IMEI=861549027736205&LM=0&GLoc=" +
           platform::formatFixed6(position.latitude) + "," + platform::formatFixed6(position.longitude) +
           "&MCC=86&MNC=1&LAC=1&CID=1&Type=1&Radius=5&FM=0&Bzcode=IME&Key=e20f5a9b83c6d41f";
}

}  // namespace

void GlobalDatas::getNearTraffic(JsonCallbacks callbacks) {
    const auto shared = std::make_shared<JsonCallbacks>(std::move(callbacks));
    NetWorkHelper::getStringFromUrl(
        trafficTextURL(EtyModal::sharedModal().currentCoor()),
        [shared](const std::string& answer) { handTrafficText(answer, *shared); },
        [shared] {
            if (shared->offline) shared->offline();
            if (shared->finally) shared->finally();
        });
}

void GlobalDatas::getLaunchScreen(RequestCallbacks<std::optional<std::string>> callbacks) {
    ApiRequest::post({"index.php?/launchscreen/launchscreenios"}, trimmedLaunchText, std::move(callbacks));
}

// The carousel asks the news list without a page.
void GlobalDatas::getMainAd(ListCallbacks<EtyAd> callbacks) {
    ApiRequest::post({"index.php?/message/fetchNews"}, advertList, std::move(callbacks));
}

// The weather is for where the location service saw the device last, not the model's position.
void GlobalDatas::getMainWeather(RecordCallbacks<EtyWeather> callbacks) {
    const platform::Coordinate2D position = QRV_LocationManager::sharedInstance().current2DCoordinate();
    ApiRequest::post(
        {"index.php?/weather/fetchWeatherInfo", RequestParameters()
                                                    .addCoordinate("latitude", position.latitude)
                                                    .addCoordinate("longitude", position.longitude)},
        weatherFrom, std::move(callbacks));
}
