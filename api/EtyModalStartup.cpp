// The model's start-up work: analytics, the image-cache limit, device registration and the
// favourites refresh that follows it.
#include "api/GetDatasAutual.h"
#include "api/GlobalDatas.h"
#include "model/AppKeys.h"
#include "model/EtyModal.h"
#include "model/GlobalFunction.h"
#include "model/GlobalObjEty.h"
#include "model/ZelCacheImage.h"
#include "platform/core/UserDefaults.h"
#include "platform/services/AnalyticsClient.h"

#include <utility>
#include <vector>

// The registration on its way and who waits for it to answer.
struct EtyModal::DeviceRegistration {
    std::vector<std::function<void()>> waiting;
};

namespace {

// Starts a refresh of one favourites list; its answer replaces the list (keeping what the user
// changed meanwhile), a failure leaves it as it was. So does an "OK" without a list: the fetches ask
// for no list then, as an empty one would wipe the user's favourites for the rest of the run.
template <class Record, class Access>
void refreshFavourites(Access list, void (*fetch)(ListCallbacks<Record>)) {
    const auto token = list().beginRefresh();
    const auto abandon = [list, token] { list().abandonRefresh(token); };
    fetch({
        .completed =
            [list, token, abandon](SharedRecordList<Record> fresh) {
                if (!fresh) return abandon();
                list().completeRefresh(token, std::move(fresh));
            },
        .failure = [abandon](platform::Json) { abandon(); },
        .offline = abandon,
    });
}

// The server's id as text; nothing when the answer holds no usable id.
std::optional<std::string> totalDeviceIdOf(const platform::Json& data) {
    const platform::Json& id = data["totaldeviceid"];
    if (!id.isString() && !id.isNumber()) return std::nullopt;
    std::string text = GlobalFunction::getSaveString(id);
    if (text.empty()) return std::nullopt;
    return text;
}

void sendRegistration(const std::shared_ptr<EtyModal::DeviceRegistration>& registration) {
    GlobalDatas::registerDeviceNew({
        .completed =
            [](platform::Json data) {
                // An answer without a usable id must not drop the stored one: the server keeps this
                // device's favourites, routes and push orders under it.
                const auto id = totalDeviceIdOf(data);
                if (!id) return;
                platform::UserDefaults::standard().setString("totaldeviceid", *id);
                EtyModal::createFaviCCTVList();
                EtyModal::createFaviVMSList();
                EtyModal::createFaviSimPicList();
            },
        .finally =
            [registration] {
                // Over before the waiting hear of it, so that a request after a failed one registers anew.
                auto& running = EtyModal::sharedModal().deviceRegistration;
                if (running == registration) running.reset();
                for (auto& next : std::exchange(registration->waiting, {})) next();
            },
    });
}

}  // namespace

void EtyModal::initApp() {
    platform::AnalyticsClient::shared().startWithAppkey(AppKeys::kAnalyticsAppKey);
    ZelCacheImage::sharedObj().setMaxCacheCount(kImageCacheLimit);
    registerTotalDeviceid();
    readVerson();
}

void EtyModal::registerTotalDeviceid(std::function<void()> ended) {
    auto& running = sharedModal().deviceRegistration;
    if (!running) {
        running = std::make_shared<DeviceRegistration>();
        sendRegistration(running);
    }
    if (ended) running->waiting.push_back(std::move(ended));
}

void EtyModal::createFaviCCTVList() {
    refreshFavourites<EtyCCTV>(
        []() -> auto& { return sharedModal().faviCCTV_; },
        [](ListCallbacks<EtyCCTV> callbacks) {
            GlobalObjEty::sharedDatasActual().fetchCCTVLiked(std::move(callbacks), DataNotAList::NoList);
        });
}

void EtyModal::createFaviSimPicList() {
    refreshFavourites<EtySimplyPic>(
        []() -> auto& { return sharedModal().faviSimPic_; },
        [](ListCallbacks<EtySimplyPic> callbacks) {
            GlobalObjEty::sharedDatasActual().getLikedSimpleImage(std::move(callbacks), DataNotAList::NoList);
        });
}

void EtyModal::createFaviVMSList() {
    refreshFavourites<EtyVMS>(
        []() -> auto& { return sharedModal().faviVMS_; },
        [](ListCallbacks<EtyVMS> callbacks) {
            GlobalDatas::fetchVMSLiked(std::move(callbacks), DataNotAList::NoList);
        });
}
