// Feeds arbitrary server answers to the record building of every family of data operations, with no
// network: each post is answered locally with the input as a JSON body, then judged exactly as an
// answer from the wire, and the outside traffic-text service's reader takes the input as its answer.
// Every operation must end once: one outcome, then finally.
#include "api/APIClient.h"
#include "api/GlobalDatas.h"
#include "api/TrafficTextAnswer.h"
#include "model/ArchivableRecords.h"
#include "platform/core/AppHome.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

using G = GlobalDatas;

// How one operation ended: its outcomes (completed, failure or off-line) and its finallies.
struct Ending {
    int outcomes = 0;
    int finallies = 0;
};

// Callbacks of whatever result an operation completes with, counting into one ending.
struct Counting {
    Ending* ending;

    template <class Result>
    operator RequestCallbacks<Result>() const {
        RequestCallbacks<Result> callbacks;
        if constexpr (std::is_void_v<Result>) {
            callbacks.completed = [e = ending] { ++e->outcomes; };
        } else {
            callbacks.completed = [e = ending](Result) { ++e->outcomes; };
        }
        callbacks.failure = [e = ending](platform::Json) { ++e->outcomes; };
        callbacks.offline = [e = ending] { ++e->outcomes; };
        callbacks.finally = [e = ending] { ++e->finallies; };
        return callbacks;
    }
};

std::string_view currentAnswer;

// One operation per way of building records, family by family. Record arguments are left empty:
// the operations must cope with that as well.
const std::vector<std::function<void(Counting)>> kOperations = {
    // Cameras, roads, regions, enforcement cameras and ramps
    [](Counting c) { G::getAllRoad(c); },
    [](Counting c) { G::getCCTVByRoad(nullptr, c); },
    [](Counting c) { G::getAllRegion(c); },
    [](Counting c) { G::getCCTVByRegion(nullptr, c); },
    [](Counting c) { G::getCCTVByCCTV(nullptr, c); },
    [](Counting c) { G::fetchAllCamera(c); },
    [](Counting c) { G::fetchAllEPolice(c); },
    [](Counting c) { G::fetchAllRamp(c); },
    // Near-by
    [](Counting c) { G::getNearCCTVWithPageSize(4, 1, 1000, c); },
    [](Counting c) { G::getNearCCTV2New(c); },
    [](Counting c) { G::getNearRoad(c); },
    [](Counting c) { G::getNearEvent(c); },
    // Routes and their cameras
    [](Counting c) { G::getAllMyRoute(c); },
    [](Counting c) { G::getRouteCCTVWithRouteName(nullptr, c); },
    [](Counting c) { G::getDemoRouteCCTVWithRouteName(nullptr, c); },
    [](Counting c) { G::addRouteWithRouteEty(nullptr, c); },
    // Versions, diagram base data and live states, the gallery
    [](Counting c) { G::getCCTVFileVerson(c); },
    [](Counting c) { G::getSimPicMaps(c); },
    [](Counting c) { G::getSimPicDatas(c); },
    [](Counting c) { G::getPicRoadRelation(c); },
    [](Counting c) { G::getCurrentTrafficStatis(c); },
    [](Counting c) { G::getAllSimpleImage(c); },
    [](Counting c) { G::getServiceSimPic(c); },
    [](Counting c) { G::fetchSJGTLatestURLByEty(nullptr, c); },
    // Message signs, voice search and videos
    [](Counting c) { G::getVMSRoad(c); },
    [](Counting c) { G::getAllVMS(c); },
    [](Counting c) { G::fetchCameraByVioceKeyword("人民路", c); },
    [](Counting c) { G::getAskMeReconDataWithText("中山路", c); },
    [](Counting c) { G::getVideo(c); },
    // Every event list
    [](Counting c) { G::getBroadCastEventCount(c); },
    [](Counting c) { G::getBroadCastEvent(c); },
    [](Counting c) { G::getTrafficBroadcastEvent(c); },
    [](Counting c) { G::getTrafficBroadcastEventByPage(1, c); },
    [](Counting c) { G::getSuddenEvent(c); },
    [](Counting c) { G::getSuddenEventByPage(1, c); },
    [](Counting c) { G::getPlanEvent(c); },
    [](Counting c) { G::getPlanEventByPage(1, c); },
    [](Counting c) { G::getTrafficAnnouncement(c); },
    [](Counting c) { G::getTrafficAnnouncementByPage(1, c); },
    [](Counting c) { G::getCrossTime(c); },
    [](Counting c) { G::getCarFriendSharedEvents(c); },
    // News, home page, app version
    [](Counting c) { G::getNewsByPage(1, c); },
    [](Counting c) { G::getNewsContentByNews(nullptr, c); },
    [](Counting c) { G::getLaunchScreen(c); },
    [](Counting c) { G::getMainAd(c); },
    [](Counting c) { G::getMainWeather(c); },
    // The traffic text comes by a GET that the local answering does not reach, so its reader is fed
    // directly.
    [](Counting c) { handTrafficText(std::string(currentAnswer), c); },
    [](Counting c) { G::getAPPVerson(c); },
    // Reports, push orders, offices, convenience points, captcha, device, favourites
    [](Counting c) { G::getAllReport(c); },
    [](Counting c) { G::uploadSuggestionWithContent("路灯坏了", "a@b.cn", std::nullopt, c); },
    [](Counting c) { G::fetchAllLink(c); },
    [](Counting c) { G::fetchLinkOrder(c); },
    [](Counting c) { G::getDaDui(c); },
    [](Counting c) { G::getBianMinWithType(405, c); },
    [](Counting c) { G::fetchYanZhengMa(c); },
    [](Counting c) { G::registerDeviceNew(c); },
    [](Counting c) { G::fetchCCTVLiked(c); },
    [](Counting c) { G::getLikedSimpleImage(c); },
    [](Counting c) { G::fetchVMSLiked(c); },
};

// A temporary app home holding a registered device, and every post answered with the current input.
class Stage {
public:
    Stage() {
        std::string pattern = (std::filesystem::temp_directory_path() / "traffic-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        home_ = pattern;
        platform::AppHome::setRoot(home_);
        platform::RunLoop::main().useVirtualClock();
        registerArchivableRecords();
        platform::UserDefaults::standard().setString("totaldeviceid", "9");
        APIClient::answerLocally([](const platform::HttpRequest&) {
            return platform::HttpResponse{std::nullopt, 200, "application/json", std::string(currentAnswer)};
        });
    }
    ~Stage() {
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }

private:
    std::filesystem::path home_;
};

bool allEnded(const std::vector<Ending>& endings) {
    for (const Ending& ending : endings) {
        if (ending.finallies == 0) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Stage stage;
    currentAnswer = {reinterpret_cast<const char*>(data), size};
    std::vector<Ending> endings(kOperations.size());
    for (size_t i = 0; i < kOperations.size(); ++i) kOperations[i](Counting{&endings[i]});
    for (int round = 0; round < 10 && !allEnded(endings); ++round) platform::RunLoop::main().runUntilIdle();
    for (size_t i = 0; i < endings.size(); ++i) {
        if (endings[i].outcomes != 1 || endings[i].finallies != 1) {
            std::fprintf(stderr, "operation %zu ended with %d outcomes and %d finallies\n", i,
                         endings[i].outcomes, endings[i].finallies);
            std::abort();
        }
    }
    return 0;
}
