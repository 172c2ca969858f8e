// The facade's own requests for service offices and points, convenience points and the captcha.
#include "api/ApiRequest.h"
#include "api/GlobalDatas.h"
#include "api/ResultBuilders.h"
#include "model/EtyBanShiDaDui.h"
#include "model/EtyBanShiJJTC.h"
#include "model/EtyBanShiKuaiPei.h"
#include "model/EtyBanShiZhongDui.h"
#include "model/EtyBianmin.h"
#include "model/GlobalFunction.h"
#include "platform/core/Base64.h"
#include "platform/ui/draw/Image.h"

namespace {

using platform::Json;

// The office lists feed map layers that show whatever the server sent, so their values stay as they
// came: a null phone is not an empty phone.
constexpr std::pair<const char*, Json EtyBanShiPlace::*> kPlaceKeys[] = {
    {"address", &EtyBanShiPlace::address},   {"id", &EtyBanShiPlace::etyid},
    {"latitude", &EtyBanShiPlace::latitude}, {"longitude", &EtyBanShiPlace::longitude},
    {"name", &EtyBanShiPlace::name},         {"phone", &EtyBanShiPlace::phone},
    {"postcode", &EtyBanShiPlace::postcode}, {"region", &EtyBanShiPlace::region},
};

template <class T>
std::shared_ptr<T> placeFromRecord(const Json& record) {
    auto place = std::make_shared<T>();
    for (const auto& [key, field] : kPlaceKeys) static_cast<EtyBanShiPlace&>(*place).*field = record[key];
    return place;
}

// The convenience pages print their texts directly, so every value is read null-safe.
constexpr std::pair<const char*, Json EtyBianmin::*> kConveniencePointKeys[] = {
    {"address", &EtyBianmin::address},     {"id", &EtyBianmin::idString}, {"latitude", &EtyBianmin::latitude},
    {"longitude", &EtyBianmin::longitude}, {"name", &EtyBianmin::name},   {"phone", &EtyBianmin::phone},
};

std::shared_ptr<EtyBianmin> conveniencePointFromRecord(const Json& record) {
    auto point = std::make_shared<EtyBianmin>();
    for (const auto& [key, field] : kConveniencePointKeys)
        (*point).*field = Json(GlobalFunction::getSaveString(record[key]));
    return point;
}

template <class T>
void postPlaceList(ApiPost request, ListCallbacks<T> callbacks) {
    ApiRequest::post(std::move(request), listOfData<T>(placeFromRecord<T>), std::move(callbacks));
}

// The picture travels as Base64 text in "data"."image"; no picture when it is missing or unreadable.
std::shared_ptr<platform::Image> captchaFrom(const ResponseEnvelope& envelope) {
    const std::string* text = envelope.data()["image"].asString();
    if (!text) return nullptr;
    return platform::Image::decode(platform::base64DecodeTolerant(*text));
}

}  // namespace

void GlobalDatas::getDaDui(ListCallbacks<EtyBanShiDaDui> callbacks) {
    postPlaceList({"index.php?/poi/fetchDadui"}, std::move(callbacks));
}

void GlobalDatas::getZhongDuiWithEty(const std::shared_ptr<EtyBanShiDaDui>& dadui,
                                     ListCallbacks<EtyBanShiZhongDui> callbacks) {
    postPlaceList({"index.php?/poi/fetchZhongduiByDadui",
                   RequestParameters().addJson("dadui", dadui ? dadui->name : Json())},
                  std::move(callbacks));
}

void GlobalDatas::getAllZhongDui(ListCallbacks<EtyBanShiZhongDui> callbacks) {
    postPlaceList({"index.php?/poi/fetchALLZhongdui"}, std::move(callbacks));
}

void GlobalDatas::getKuaiPei(ListCallbacks<EtyBanShiKuaiPei> callbacks) {
    postPlaceList({"index.php?/poi/fetchKuaipei"}, std::move(callbacks));
}

void GlobalDatas::getJJTC(ListCallbacks<EtyBanShiJJTC> callbacks) {
    postPlaceList({"index.php?/poi/fetchStop"}, std::move(callbacks));
}

void GlobalDatas::getTJYY(ListCallbacks<EtyBanShiJJTC> callbacks) {
    postPlaceList({"index.php?/poi/fetchHospital"}, std::move(callbacks));
}

void GlobalDatas::getJKKC(ListCallbacks<EtyBanShiJJTC> callbacks) {
    postPlaceList({"index.php?/poi/fetchJkkc"}, std::move(callbacks));
}

void GlobalDatas::getCGS(ListCallbacks<EtyBanShiJJTC> callbacks) {
    postPlaceList({"index.php?/poi/fetchCgs"}, std::move(callbacks));
}

// The convenience points have a client of their own.
void GlobalDatas::getBianMinWithType(std::int32_t type, ListCallbacks<EtyBianmin> callbacks) {
    ApiRequest::post({.path = "index.php?/poi/fetchBianmin",
                      .parameters = RequestParameters().addInteger("poitype", type),
                      .client = APIClient::sharedClient2()},
                     listOfData<EtyBianmin>(conveniencePointFromRecord), std::move(callbacks));
}

// The captcha service writes its status in any letter case.
void GlobalDatas::fetchYanZhengMa(RecordCallbacks<platform::Image> callbacks) {
    ApiRequest::post(
        {.path = "index.php?/tuoche/fetchCaptchaImage", .statusRule = StatusRule::OKIgnoringCase},
        captchaFrom, std::move(callbacks));
}
