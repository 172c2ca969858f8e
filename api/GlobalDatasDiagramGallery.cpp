// The facade's own requests for the gallery of server-made diagrams.
#include "api/ApiRequest.h"
#include "api/GlobalDatas.h"
#include "api/RecordReaders.h"
#include "api/ResultBuilders.h"
#include "model/EtyServiceSimPic.h"

namespace {

// The gallery records are not read yet: the list stays empty.
SharedRecordList<EtyServiceSimPic> galleryList(const ResponseEnvelope&) {
    return std::make_shared<RecordList<EtyServiceSimPic>>();
}

}  // namespace

void GlobalDatas::getServiceSimPic(ListCallbacks<EtyServiceSimPic> callbacks) {
    ApiRequest::post({"index.php?/simpleimage/fetchAllSJGTSimpleImage"}, galleryList, std::move(callbacks));
}

// The record itself takes the newest address, so every list that shows it sees the new picture; an
// answer without a record leaves it as it was.
void GlobalDatas::fetchSJGTLatestURLByEty(const std::shared_ptr<EtyServiceSimPic>& pic,
                                          RecordCallbacks<EtyServiceSimPic> callbacks) {
    ApiRequest::post(
        {"index.php?/simpleimage/fetchSJGTLatestURLByID",
         RequestParameters().add("imageid", pic ? pic->imageid : std::nullopt)},
        [pic](const ResponseEnvelope& envelope) {
            const platform::Json& newest = envelope.data()[size_t{0}];
            if (pic && newest.isObject()) pic->imagepath = readText(newest["imagepath"], ValueReading::Raw);
            return pic;
        },
        std::move(callbacks));
}
