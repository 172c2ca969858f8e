// Searching by a spoken or typed keyword, and the server's videos.
#include "api/ApiRequest.h"
#include "api/GetDatasAutual.h"
#include "api/RecordReaders.h"
#include "api/ResultBuilders.h"
#include "model/EtyCCTV.h"
#include "model/EtyEvent.h"
#include "model/EtyVideo.h"

#include <string_view>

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

// The groups of an information search are not read yet: the three lists stay empty.
AskMeReconData voiceSearchFamilyResult(const ResponseEnvelope&) {
    return {{}, {}, std::make_shared<RecordList<EtyEvent>>()};
}

// The video records are not read yet: the list stays empty.
SharedRecordList<EtyVideo> videoList(const ResponseEnvelope&) {
    return std::make_shared<RecordList<EtyVideo>>();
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
        voiceSearchFamilyResult, std::move(callbacks));
}

void GetDatasAutual::getVideo(ListCallbacks<EtyVideo> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchVideo"}, videoList, std::move(callbacks));
}
