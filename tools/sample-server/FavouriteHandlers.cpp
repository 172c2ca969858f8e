/*
 * Keeps favourites in memory and answers the fetch, like and dislike paths of three kinds of item.
 * One table row describes a kind, and the same two functions, fetch and change, serve them all
 * with that row as parameter. The store holds bare ids; the full records are built anew at each
 * fetch, so they carry the state of the current minute. Everything liked is gone once the server's
 * handlers are.
 */
#include "tools/sample-server/FavouriteHandlers.h"

#include "tools/sample-server/CameraRecords.h"
#include "tools/sample-server/CityCameras.h"
#include "tools/sample-server/CityDiagrams.h"
#include "tools/sample-server/CitySigns.h"
#include "tools/sample-server/CityTraffic.h"
#include "tools/sample-server/DiagramHandlers.h"
#include "tools/sample-server/DrawnPicture.h"
#include "tools/sample-server/SampleServer.h"
#include "tools/sample-server/SignHandlers.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sampleserver {

namespace {

using platform::Json;

// A liked item reads back as the city's own record of it, as the camera, sign and diagram lists give
// it, so its pictures fetch; an id that is none of the city's reads back as nothing.
Json likedCamera(SampleServer&, const Request& request, const std::string& id, std::int64_t minute) {
    const CityCamera* camera = cityCameras().camera(id);
    return camera ? cameraRecord(addressOn(request, ""), *camera, minute) : Json();
}

Json likedSign(SampleServer& server, const Request&, const std::string& id, std::int64_t minute) {
    const CitySign* sign = findCitySign(id);
    return sign ? signRecord(server, *sign, minute) : Json();
}

Json likedDiagram(SampleServer& server, const Request&, const std::string& id, std::int64_t minute) {
    const CityDiagram* diagram = findCityDiagram(id);
    return diagram ? galleryRecord(server, *diagram, minute) : Json();
}

// What sets one kind apart: its three paths, the request field that carries the item's id, and the
// function that turns an id into a record. `fetchPath` also serves as the kind's key in the store,
// so it must differ between rows.
struct FavouriteKind {
    const char* fetchPath;
    const char* likePath;
    const char* dislikePath;
    const char* idField;
    Json (*record)(SampleServer& server, const Request& request, const std::string& id, std::int64_t minute);
};

constexpr FavouriteKind kKinds[] = {
    {"poi/fetchCameraLiked", "poi/likeCamera", "poi/dislikeCamera", "poiid", likedCamera},
    {"poi/fetchBoardliked", "poi/likeBoard", "poi/dislikeBoard", "poiid", likedSign},
    {"simpleimage/fetchSimpleImageLiked", "simpleimage/likeSimpleImage", "simpleimage/dislikeSimpleImage",
     "imageid", likedDiagram},
};

// Liked ids per device and kind, in the order they were liked.
class FavouriteStore {
public:
    std::vector<std::string> liked(const std::string& device, const FavouriteKind& kind) {
        std::lock_guard lock(mutex_);
        // Returns a copy, so the caller builds its records without holding the lock. A device seen
        // for the first time gets an empty list.
        return lists_[{device, kind.fetchPath}];
    }
    void like(const std::string& device, const FavouriteKind& kind, const std::string& id) {
        std::lock_guard lock(mutex_);
        std::vector<std::string>& list = lists_[{device, kind.fetchPath}];
        // Liking an item again leaves it at its old place; to move it to the end it has to be
        // disliked first.
        if (std::ranges::find(list, id) == list.end()) list.push_back(id);
    }
    void dislike(const std::string& device, const FavouriteKind& kind, const std::string& id) {
        std::lock_guard lock(mutex_);
        // An id that is not in the list is no error, so a repeated dislike is answered like the
        // first.
        std::erase(lists_[{device, kind.fetchPath}], id);
    }

private:
    std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> lists_;
};

// A device that has not registered has no favourites.
Answer fetch(SampleServer& server, FavouriteStore& store, const FavouriteKind& kind, const Request& request) {
    Json list = Json::array();
    if (const auto device = request.field("totaldeviceid")) {
        // Read once, so all records of one answer show the same minute even if the clock moves on
        // meanwhile.
        const std::int64_t minute = currentMinute();
        for (const std::string& id : store.liked(*device, kind)) {
            Json record = kind.record(server, request, id, minute);
            // The id stays in the store; it is merely skipped in this answer.
            if (record.isPresent()) list.push(std::move(record));
        }
    }
    return Answer::ok(std::move(list));
}

using Change = void (FavouriteStore::*)(const std::string&, const FavouriteKind&, const std::string&);

// Like and dislike differ only in the store method passed as `apply`. Both checks come before it,
// so no list is ever kept under an empty device id.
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
    // The handlers share ownership of the store, which therefore outlives this function. They hold
    // `kind` by reference, which is sound because kKinds has static storage, and the fetch handler
    // needs `server` to outlive it.
    const auto store = std::make_shared<FavouriteStore>();
    for (const FavouriteKind& kind : kKinds) {
        server.handle(kind.fetchPath, [&server, store, &kind](const Request& request) {
            return fetch(server, *store, kind, request);
        });
        server.handle(kind.likePath, [store, &kind](const Request& request) {
            return change(*store, kind, &FavouriteStore::like, request);
        });
        server.handle(kind.dislikePath, [store, &kind](const Request& request) {
            return change(*store, kind, &FavouriteStore::dislike, request);
        });
    }
}

}  // namespace sampleserver
