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

// The newest picture's address as the answer gives it; nothing when the answer holds no record to take
// it from.
std::optional<std::optional<std::string>> newestAddress(const ResponseEnvelope& envelope) {
    const platform::Json& newest = envelope.data()[size_t{0}];
    if (!newest.isObject()) return std::nullopt;
    return std::make_optional(readText(newest["imagepath"], ValueReading::Raw));
}

}  // namespace

void GlobalDatas::getServiceSimPic(ListCallbacks<EtyServiceSimPic> callbacks) {
    ApiRequest::post({"index.php?/simpleimage/fetchAllSJGTSimpleImage"},
                     listOfData<EtyServiceSimPic>(galleryDiagramFromRecord), std::move(callbacks));
}

// Callers show the picture at the new address, so an answer without one is a failure (without a
// message) rather than a completion with the old address. The address goes into the record itself,
// on the main thread, so every list that shows it sees the new picture.
void GlobalDatas::fetchSJGTLatestURLByEty(const std::shared_ptr<EtyServiceSimPic>& pic,
                                          RecordCallbacks<EtyServiceSimPic> callbacks) {
    RequestCallbacks<std::optional<std::string>> addressed{
        .completed =
            [pic, completed = std::move(callbacks.completed)](std::optional<std::string> address) {
                if (pic) pic->imagepath = std::move(address);
                if (completed) completed(pic);
            },
        .failure = std::move(callbacks.failure),
        .offline = std::move(callbacks.offline),
        .finally = std::move(callbacks.finally),
    };
    ApiRequest::post({"index.php?/simpleimage/fetchSJGTLatestURLByID",
                      RequestParameters().add("imageid", pic ? pic->imageid : std::nullopt)},
                     newestAddress, std::move(addressed));
}
