// The facade's own requests for service offices and points, convenience points and the captcha.
#include "api/ApiRequest.h"
#include "api/GlobalDatas.h"
#include "api/ResultBuilders.h"
#include "model/EtyBanShiDaDui.h"
#include "model/EtyBanShiJJTC.h"
#include "model/EtyBanShiKuaiPei.h"
#include "model/EtyBanShiZhongDui.h"
#include "model/EtyBianmin.h"
#include "platform/core/Base64.h"
#include "platform/ui/Image.h"

namespace {

// The place records are not read yet: their lists stay empty.
template <class T>
SharedRecordList<T> servicePlaceFamilyList(const ResponseEnvelope&) {
    return std::make_shared<RecordList<T>>();
}

// The picture travels as Base64 text in "data"."image"; no picture when it is missing or unreadable.
std::shared_ptr<platform::Image> captchaFrom(const ResponseEnvelope& envelope) {
    const std::string* text = envelope.data()["image"].asString();
    if (!text) return nullptr;
    return platform::Image::decode(platform::base64DecodeTolerant(*text));
}

}  // namespace

void GlobalDatas::getDaDui(ListCallbacks<EtyBanShiDaDui> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchDadui"}, servicePlaceFamilyList<EtyBanShiDaDui>,
                     std::move(callbacks));
}

void GlobalDatas::getZhongDuiWithEty(const std::shared_ptr<EtyBanShiDaDui>& dadui,
                                     ListCallbacks<EtyBanShiZhongDui> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchZhongduiByDadui",
                      RequestParameters().addJson("dadui", dadui ? dadui->name : platform::Json())},
                     servicePlaceFamilyList<EtyBanShiZhongDui>, std::move(callbacks));
}

void GlobalDatas::getAllZhongDui(ListCallbacks<EtyBanShiZhongDui> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchALLZhongdui"}, servicePlaceFamilyList<EtyBanShiZhongDui>,
                     std::move(callbacks));
}

void GlobalDatas::getKuaiPei(ListCallbacks<EtyBanShiKuaiPei> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchKuaipei"}, servicePlaceFamilyList<EtyBanShiKuaiPei>,
                     std::move(callbacks));
}

void GlobalDatas::getJJTC(ListCallbacks<EtyBanShiJJTC> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchStop"}, servicePlaceFamilyList<EtyBanShiJJTC>,
                     std::move(callbacks));
}

void GlobalDatas::getTJYY(ListCallbacks<EtyBanShiJJTC> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchHospital"}, servicePlaceFamilyList<EtyBanShiJJTC>,
                     std::move(callbacks));
}

void GlobalDatas::getJKKC(ListCallbacks<EtyBanShiJJTC> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchJkkc"}, servicePlaceFamilyList<EtyBanShiJJTC>,
                     std::move(callbacks));
}

void GlobalDatas::getCGS(ListCallbacks<EtyBanShiJJTC> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchCgs"}, servicePlaceFamilyList<EtyBanShiJJTC>,
                     std::move(callbacks));
}

// The convenience points have a client of their own.
void GlobalDatas::getBianMinWithType(std::int32_t type, ListCallbacks<EtyBianmin> callbacks) {
    ApiRequest::post({.path = "index.php?/poi/fetchBianmin",
                      .parameters = RequestParameters().addInteger("poitype", type),
                      .client = APIClient::sharedClient2()},
                     servicePlaceFamilyList<EtyBianmin>, std::move(callbacks));
}

// The captcha service writes its status in any letter case.
void GlobalDatas::fetchYanZhengMa(RecordCallbacks<platform::Image> callbacks) {
    ApiRequest::post(
        {.path = "index.php?/tuoche/fetchCaptchaImage", .statusRule = StatusRule::OKIgnoringCase},
        captchaFrom, std::move(callbacks));
}
