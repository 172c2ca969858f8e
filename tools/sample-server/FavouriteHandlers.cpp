#include "tools/sample-server/FavouriteHandlers.h"

#include "tools/sample-server/SampleServer.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sampleserver {

namespace {

using platform::Json;

// Until the city has camera, sign and diagram lists of its own, an item is described from its id
// alone, so any id can be liked and always reads back the same.
Json cameraRecord(const std::string& id, const std::string& pictures) {
    return Json::object({{"roadname", "样例大道"},
                         {"poiname", "样例摄像机" + id},
                         {"poiid", id},
                         {"imagepathfull", pictures + "/camera-" + id + ".jpg"},
                         {"imagepathsimple", pictures + "/camera-" + id + "-small.jpg"},
                         {"longitude", "108.320000"},
                         {"latitude", "22.820000"},
                         {"modified", "2026-12-12 08:00:00"}});
}

Json signRecord(const std::string& id, const std::string& pictures) {
    return Json::object({{"imagepathfull", pictures + "/sign-" + id + ".png"},
                         {"imagepathsimple", pictures + "/sign-" + id + "-small.png"},
                         {"latitude", "22.810000"},
                         {"longitude", "108.330000"},
                         {"modified", "2026-12-12 08:00:00"},
                         {"poiid", id},
                         {"poiname", "样例情报板" + id},
                         {"region", "青秀区"},
                         {"roadname", "样例大道"}});
}

Json diagramRecord(const std::string& id, const std::string& pictures) {
    return Json::object({{"imagename", "样例简图" + id},
                         {"imageid", id},
                         {"imagepath", pictures + "/diagram-" + id + ".png"},
                         {"imagesmallpath", pictures + "/diagram-" + id + ".png"}});
}

struct FavouriteKind {
    const char* fetchPath;
    const char* likePath;
    const char* dislikePath;
    const char* idField;
    Json (*record)(const std::string& id, const std::string& pictures);
};

constexpr FavouriteKind kKinds[] = {
    {"poi/fetchCameraLiked", "poi/likeCamera", "poi/dislikeCamera", "poiid", cameraRecord},
    {"poi/fetchBoardliked", "poi/likeBoard", "poi/dislikeBoard", "poiid", signRecord},
    {"simpleimage/fetchSimpleImageLiked", "simpleimage/likeSimpleImage", "simpleimage/dislikeSimpleImage",
     "imageid", diagramRecord},
};

// Liked ids per device and kind, in the order they were liked.
class FavouriteStore {
public:
    std::vector<std::string> liked(const std::string& device, const FavouriteKind& kind) {
        std::lock_guard lock(mutex_);
        return lists_[{device, kind.fetchPath}];
    }
    void like(const std::string& device, const FavouriteKind& kind, const std::string& id) {
        std::lock_guard lock(mutex_);
        std::vector<std::string>& list = lists_[{device, kind.fetchPath}];
        if (std::ranges::find(list, id) == list.end()) list.push_back(id);
    }
    void dislike(const std::string& device, const FavouriteKind& kind, const std::string& id) {
        std::lock_guard lock(mutex_);
        std::erase(lists_[{device, kind.fetchPath}], id);
    }

private:
    std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> lists_;
};

// Pictures are named under the address the client used to reach the server.
std::string picturesBase(const Request& request) {
    return "http://" + request.header("Host").value_or("127.0.0.1") + "/pictures";
}

// A device that has not registered has no favourites.
Answer fetch(FavouriteStore& store, const FavouriteKind& kind, const Request& request) {
    Json list = Json::array();
    if (const auto device = request.field("totaldeviceid")) {
        for (const std::string& id : store.liked(*device, kind))
            list.push(kind.record(id, picturesBase(request)));
    }
    return Answer::ok(std::move(list));
}

using Change = void (FavouriteStore::*)(const std::string&, const FavouriteKind&, const std::string&);

Answer change(FavouriteStore& store, const FavouriteKind& kind, Change apply, const Request& request) {
    const auto device = request.field("totaldeviceid");
    const auto id = request.field(kind.idField);
    if (!device || device->empty()) return Answer::refused("缺少设备编号");
    if (!id || id->empty()) return Answer::refused("缺少收藏对象");
    (store.*apply)(*device, kind, *id);
    return Answer::ok(Json::object());
}

}  // namespace

void registerFavouriteHandlers(SampleServer& server) {
    const auto store = std::make_shared<FavouriteStore>();
    for (const FavouriteKind& kind : kKinds) {
        server.handle(kind.fetchPath,
                      [store, &kind](const Request& request) { return fetch(*store, kind, request); });
        server.handle(kind.likePath, [store, &kind](const Request& request) {
            return change(*store, kind, &FavouriteStore::like, request);
        });
        server.handle(kind.dislikePath, [store, &kind](const Request& request) {
            return change(*store, kind, &FavouriteStore::dislike, request);
        });
    }
}

}  // namespace sampleserver
