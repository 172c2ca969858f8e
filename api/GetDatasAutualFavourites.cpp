// The device's favourite cameras and diagrams on the server: fetch, like and dislike.
#include "api/ApiRequest.h"
#include "api/GetDatasAutual.h"
#include "api/RecordReaders.h"
#include "api/ResultBuilders.h"
#include "model/EtyCCTV.h"
#include "model/EtySimplyPic.h"

namespace {

// Uses the same null-safe reading as the cameras of a region, so code that shows those can show
// favourites too.
std::shared_ptr<EtyCCTV> likedCamera(const platform::Json& record) {
    return cameraFromRecord(record, ValueReading::NullSafe);
}

// Read raw, unlike the liked cameras above, so a field the server left out must be expected as
// absent and not as an empty text.
std::shared_ptr<EtySimplyPic> likedDiagram(const platform::Json& record) {
    return simplyPicFromRecord(record, ValueReading::Raw);
}

// Lets like and dislike accept a null camera: the id becomes an empty optional and the request is
// still posted.
std::optional<std::string> cameraIDOf(const std::shared_ptr<EtyCCTV>& cctv) {
    return cctv ? cctv->cctvID : std::nullopt;
}

std::optional<std::string> diagramIDOf(const std::shared_ptr<EtySimplyPic>& pic) {
    return pic ? pic->picID : std::nullopt;
}

}  // namespace

void GetDatasAutual::fetchCCTVLiked(ListCallbacks<EtyCCTV> callbacks) {
    fetchCCTVLiked(std::move(callbacks), DataNotAList::EmptyList);
}

// Goes through postAsDevice, as do all the requests in this file, because favourites belong to a
// device. A plain post here would not go out in the device's name.
void GetDatasAutual::fetchCCTVLiked(ListCallbacks<EtyCCTV> callbacks, DataNotAList notAList) {
    ApiRequest::postAsDevice({"index.php?/poi/fetchCameraLiked"}, listOfData<EtyCCTV>(likedCamera, notAList),
                             std::move(callbacks));
}

// Must send the same "poiid" as dislikeCCTV, or a camera liked here could not be removed there.
void GetDatasAutual::likeCCTV(const std::shared_ptr<EtyCCTV>& cctv, AckCallbacks callbacks) {
    ApiRequest::postAsDevice(
        {"index.php?/poi/likeCamera", RequestParameters().add("poiid", cameraIDOf(cctv))},
        std::move(callbacks));
}

void GetDatasAutual::dislikeCCTV(const std::shared_ptr<EtyCCTV>& cctv, AckCallbacks callbacks) {
    ApiRequest::postAsDevice(
        {"index.php?/poi/dislikeCamera", RequestParameters().add("poiid", cameraIDOf(cctv))},
        std::move(callbacks));
}

void GetDatasAutual::getLikedSimpleImage(ListCallbacks<EtySimplyPic> callbacks) {
    getLikedSimpleImage(std::move(callbacks), DataNotAList::EmptyList);
}

// The choice in notAList affects only how the answer is read; the request is the same for both
// overloads.
void GetDatasAutual::getLikedSimpleImage(ListCallbacks<EtySimplyPic> callbacks, DataNotAList notAList) {
    ApiRequest::postAsDevice({"index.php?/simpleimage/fetchSimpleImageLiked"},
                             listOfData<EtySimplyPic>(likedDiagram, notAList), std::move(callbacks));
}

// Diagrams are named by "imageid" where cameras use "poiid"; the two keys are not interchangeable.
void GetDatasAutual::likeSimpleImage(const std::shared_ptr<EtySimplyPic>& pic, AckCallbacks callbacks) {
    ApiRequest::postAsDevice(
        {"index.php?/simpleimage/likeSimpleImage", RequestParameters().add("imageid", diagramIDOf(pic))},
        std::move(callbacks));
}

// Completes with an acknowledgement and does not touch the picture passed in, so a list on screen
// must be updated by the caller.
void GetDatasAutual::dislikeSimpleImage(const std::shared_ptr<EtySimplyPic>& pic, AckCallbacks callbacks) {
    ApiRequest::postAsDevice(
        {"index.php?/simpleimage/dislikeSimpleImage", RequestParameters().add("imageid", diagramIDOf(pic))},
        std::move(callbacks));
}
