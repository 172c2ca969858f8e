// The data the device colours its diagrams from: diagrams, link markers, camera spots and live states.
#include "api/ApiRequest.h"
#include "api/GetDatasAutual.h"
#include "api/ResultBuilders.h"
#include "model/EtyLocalRenderLink.h"
#include "model/EtyLocalRenderSimPic.h"
#include "model/EtySimPicRoadRelation.h"

namespace {

// The diagram records are not read yet: their lists stay empty.
template <class T>
SharedRecordList<T> diagramDataFamilyList(const ResponseEnvelope&) {
    return std::make_shared<RecordList<T>>();
}

}  // namespace

void GetDatasAutual::getSimPicMaps(ListCallbacks<EtyLocalRenderSimPic> callbacks) {
    ApiRequest::post({"index.php?/simpleimage/fetchSimpleImageNew"},
                     diagramDataFamilyList<EtyLocalRenderSimPic>, std::move(callbacks));
}

void GetDatasAutual::getSimPicDatas(ListCallbacks<EtyLocalRenderLink> callbacks) {
    ApiRequest::post({"index.php?/simpleimage/getSimpleImageData"}, diagramDataFamilyList<EtyLocalRenderLink>,
                     std::move(callbacks));
}

void GetDatasAutual::getPicRoadRelation(ListCallbacks<EtySimPicRoadRelation> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchSimpleImagePoi"}, diagramDataFamilyList<EtySimPicRoadRelation>,
                     std::move(callbacks));
}

void GetDatasAutual::getCurrentTrafficStatisWithPic(const std::shared_ptr<EtyLocalRenderSimPic>& pic,
                                                    ListCallbacks<EtyLocalRenderLink> callbacks) {
    ApiRequest::post({"index.php?/simpleimage/getSimpleImageRoadColorById",
                      RequestParameters().add("imageid", pic ? pic->picID : std::nullopt)},
                     diagramDataFamilyList<EtyLocalRenderLink>, std::move(callbacks));
}

void GetDatasAutual::getCurrentTrafficStatis(ListCallbacks<EtyLocalRenderLink> callbacks) {
    ApiRequest::post({"index.php?/simpleimage/getSimpleImageRoadColor"},
                     diagramDataFamilyList<EtyLocalRenderLink>, std::move(callbacks));
}
