// The simple-image list of diagram pictures and the newest picture of one of them.
#include "api/ApiRequest.h"
#include "api/GetDatasAutual.h"
#include "api/RecordReaders.h"
#include "api/ResultBuilders.h"
#include "model/EtySimplyPic.h"

namespace {

// Gallery entries are read null-safe, while the favourite diagrams are read raw, so the same
// picture can differ in its empty fields between the two lists.
std::shared_ptr<EtySimplyPic> nullSafeDiagram(const platform::Json& record) {
    return simplyPicFromRecord(record, ValueReading::NullSafe);
}

}  // namespace

void GetDatasAutual::getAllSimpleImage(ListCallbacks<EtySimplyPic> callbacks) {
    ApiRequest::post({"index.php?/simpleimage/fetchAllSimpleImage"},
                     listOfData<EtySimplyPic>(nullSafeDiagram), std::move(callbacks));
}

// Only the picture's id goes out. The last record comes back as JSON, and a null picture still
// leads to a request.
void GetDatasAutual::getSimpleImageBySimpleImage(const std::shared_ptr<EtySimplyPic>& pic,
                                                 JsonCallbacks callbacks) {
    ApiRequest::post({"index.php?/simpleimage/fetchLatestURLByID",
                      RequestParameters().add("imageid", pic ? pic->picID : std::nullopt)},
                     lastRecordOfData, std::move(callbacks));
}
