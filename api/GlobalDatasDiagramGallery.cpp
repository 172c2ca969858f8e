// The facade's own requests for the gallery of server-made diagrams; their values are kept as they came.
#include "api/ApiRequest.h"
#include "api/GlobalDatas.h"
#include "api/RecordReaders.h"
#include "api/ResultBuilders.h"
#include "model/EtyServiceSimPic.h"

namespace {

std::shared_ptr<EtyServiceSimPic> galleryDiagramFromRecord(const platform::Json& record) {
    auto diagram = std::make_shared<EtyServiceSimPic>();
    const auto raw = [&](const char* key) { return readText(record[key], ValueReading::Raw); };
    diagram->imageid = raw("imageid");
    diagram->imagename = raw("imagename");
    diagram->imagepath = raw("imagepath");
    diagram->imagesmallpath = raw("imagesmallpath");
    diagram->modified = raw("modified");
    return diagram;
}

// The newest address goes into the record itself, so every list that shows it sees the new picture.
// False when the answer holds no record to take it from; the record then stays as it was.
bool tookNewestAddress(EtyServiceSimPic* diagram, const ResponseEnvelope& envelope) {
    const platform::Json& newest = envelope.data()[size_t{0}];
    if (!newest.isObject()) return false;
    if (diagram) diagram->imagepath = readText(newest["imagepath"], ValueReading::Raw);
    return true;
}

}  // namespace

void GlobalDatas::getServiceSimPic(ListCallbacks<EtyServiceSimPic> callbacks) {
    ApiRequest::post({"index.php?/simpleimage/fetchAllSJGTSimpleImage"},
                     listOfData<EtyServiceSimPic>(galleryDiagramFromRecord), std::move(callbacks));
}

// Callers show the picture at the new address, so an answer without one is a failure (without a
// message) rather than a completion with the old address.
void GlobalDatas::fetchSJGTLatestURLByEty(const std::shared_ptr<EtyServiceSimPic>& pic,
                                          RecordCallbacks<EtyServiceSimPic> callbacks) {
    RequestCallbacks<bool> judged{
        .completed =
            [pic, completed = std::move(callbacks.completed), failure = callbacks.failure](bool took) {
                if (!took) {
                    if (failure) failure(platform::Json());
                } else if (completed) {
                    completed(pic);
                }
            },
        .failure = std::move(callbacks.failure),
        .offline = std::move(callbacks.offline),
        .finally = std::move(callbacks.finally),
    };
    ApiRequest::post(
        {"index.php?/simpleimage/fetchSJGTLatestURLByID",
         RequestParameters().add("imageid", pic ? pic->imageid : std::nullopt)},
        [pic](const ResponseEnvelope& envelope) { return tookNewestAddress(pic.get(), envelope); },
        std::move(judged));
}
