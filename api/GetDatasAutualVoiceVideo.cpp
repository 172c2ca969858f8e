// Searching by a spoken or typed keyword, and the server's videos.
#include "api/ApiRequest.h"
#include "api/GetDatasAutual.h"
#include "api/RecordReaders.h"
#include "api/ResultBuilders.h"
#include "model/EtyCCTV.h"
#include "model/EtyEvent.h"
#include "model/EtyVideo.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// The server matches road names without their last "路", so one trailing "路" goes.
std::optional<std::string> searchKeyword(const std::optional<std::string>& keyword) {
    static constexpr std::string_view kRoad = "路";
    if (keyword && keyword->ends_with(kRoad)) return keyword->substr(0, keyword->size() - kRoad.size());
    return keyword;
}

// Every group's "cameras" in turn, flattened into one list.
SharedRecordList<EtyCCTV> camerasOfGroups(const ResponseEnvelope& envelope) {
    auto cameras = std::make_shared<RecordList<EtyCCTV>>();
    for (const platform::Json& group : envelope.data().items()) {
        for (const platform::Json& record : group["cameras"].items()) {
            if (record.isObject()) cameras->push_back(cameraFromRecord(record, ValueReading::NullSafe));
        }
    }
    return cameras;
}

bool holds(const std::vector<platform::Json>& values, const platform::Json& value) {
    return std::ranges::find(values, value) != values.end();
}

// One pass over the groups, values as they came: every group's road name, each map id at its first
// appearance, and one event per message id across all groups. A group without a road name adds
// none; an event without a message id cannot repeat one, so it is always kept.
AskMeReconData recognisedInformation(const ResponseEnvelope& envelope) {
    AskMeReconData found{{}, {}, std::make_shared<RecordList<EtyEvent>>()};
    std::vector<platform::Json> messageIds;
    for (const platform::Json& group : envelope.data().items()) {
        if (!group["roadname"].isAbsent()) found.roadNames.push_back(group["roadname"]);
        for (const platform::Json& mapId : group["mapids"].items()) {
            if (!holds(found.mapIds, mapId)) found.mapIds.push_back(mapId);
        }
        for (const platform::Json& event : group["events"].items()) {
            const platform::Json& id = event["messageid"];
            if (id.isPresent()) {
                if (holds(messageIds, id)) continue;
                messageIds.push_back(id);
            }
            found.events->push_back(EtyEvent::createNew(event["messagebody"]));
        }
    }
    return found;
}

std::shared_ptr<EtyVideo> videoFromRecord(const platform::Json& record) {
    auto video = std::make_shared<EtyVideo>();
    const auto nullSafe = [&](const char* key) { return readText(record[key], ValueReading::NullSafe); };
    video->videoID = nullSafe("id");
    video->videoName = nullSafe("name");
    video->x = nullSafe("x");
    video->y = nullSafe("y");
    video->videoPath = nullSafe("video");
    return video;
}

}  // namespace

void GetDatasAutual::fetchCameraByVioceKeyword(const std::optional<std::string>& keyword,
                                               ListCallbacks<EtyCCTV> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchCameraByVioceKeyword",
                      RequestParameters().add("keyword", searchKeyword(keyword))},
                     camerasOfGroups, std::move(callbacks));
}

void GetDatasAutual::getAskMeReconDataWithText(const std::optional<std::string>& text,
                                               RequestCallbacks<AskMeReconData> callbacks) {
    ApiRequest::post(
        {"index.php?/poi/fetchInfoByVioceKeyword", RequestParameters().add("keyword", searchKeyword(text))},
        recognisedInformation, std::move(callbacks));
}

void GetDatasAutual::getVideo(ListCallbacks<EtyVideo> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchVideo"}, listOfData<EtyVideo>(videoFromRecord),
                     std::move(callbacks));
}
