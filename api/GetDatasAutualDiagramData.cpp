// The data the device colours its diagrams from: diagrams, link markers, camera spots and live states.
#include "api/ApiRequest.h"
#include "api/GetDatasAutual.h"
#include "api/ResultBuilders.h"
#include "model/EtyLocalRenderLink.h"
#include "model/EtyLocalRenderSimPic.h"
#include "model/EtySimPicRoadRelation.h"
#include "model/GlobalFunction.h"

#include <cmath>

namespace {

// A missing key and a null both become an empty text, so the entities built below cannot show
// which of the two the server sent.
std::string nullSafe(const platform::Json& record, const char* key) {
    return GlobalFunction::getSaveString(record[key]);
}

// No record is refused: one without an id still gives a diagram, with an empty picID.
std::shared_ptr<EtyLocalRenderSimPic> diagramFromRecord(const platform::Json& record) {
    auto diagram = std::make_shared<EtyLocalRenderSimPic>();
    diagram->picID = nullSafe(record, "id");
    diagram->picName = nullSafe(record, "name");
    diagram->url = nullSafe(record, "url");
    return diagram;
}

// mapid ties the marker to a diagram and linkID ties it to a live state. The keys are upper case
// here and lower case in the camera spots; JSON keys are case-sensitive, so the two spellings
// cannot be swapped. The coordinates stay texts.
std::shared_ptr<EtyLocalRenderLink> linkMarkerFromRecord(const platform::Json& record) {
    auto link = std::make_shared<EtyLocalRenderLink>();
    link->mapid = nullSafe(record, "IMAGEID");
    link->linkID = nullSafe(record, "PUBID");
    link->coorX = nullSafe(record, "X");
    link->coorY = nullSafe(record, "Y");
    return link;
}

std::shared_ptr<EtySimPicRoadRelation> cameraSpotFromRecord(const platform::Json& record) {
    auto spot = std::make_shared<EtySimPicRoadRelation>();
    spot->imageid = nullSafe(record, "imageid");
    spot->roadname = nullSafe(record, "roadname");
    spot->x = nullSafe(record, "x");
    spot->y = nullSafe(record, "y");
    return spot;
}

// The server's colour scale as a whole number, sent as a number or as a text holding one; anything
// else (missing, null, empty, "3a") is no colour at all.
std::optional<double> roadColourNumber(const platform::Json& value) {
    // A JSON number is taken at once, so only other kinds of value go on to the text branch.
    if (const auto number = value.asDouble()) return number;
    const std::string* text = value.asString();
    if (!text) return std::nullopt;
    // Parsing the text as JSON demands that all of it is valid: "2" gives 2, while "3a" and the
    // empty text fail. A text such as "null" does parse but holds no number, so the next line
    // still returns nothing.
    const auto parsed = platform::Json::parse(*text);
    return parsed ? parsed->asDouble() : std::nullopt;
}

// The server counts 1 smooth, 2 slow, 3 congested; the device counts from 0. A link the server
// gives no usable colour for has no data (-1), which the diagrams draw dark rather than as smooth.
std::int32_t statisTypeOfRoadColour(const platform::Json& value) {
    const std::optional<double> colour = roadColourNumber(value);
    // The empty case is tested first, because the later tests dereference the value. Comparing
    // with the floor rejects fractions such as 2.5, and the range check keeps the cast below
    // within what the integer can hold.
    if (!colour || *colour != std::floor(*colour) || *colour < 1 || *colour > 3) return -1;
    // Shifts the scale down by one: 1 becomes 0 and 3 becomes 2. Values such as 0 and 4 have
    // already left as -1, so a 0 from here always means smooth.
    return static_cast<std::int32_t>(*colour) - 1;
}

// Fills in the link's id and state only. The diagram id and the coordinates are not set, so such a
// link must not replace a marker from linkMarkerFromRecord; copy its statisType over instead.
std::shared_ptr<EtyLocalRenderLink> linkStateFromRecord(const platform::Json& record) {
    auto link = std::make_shared<EtyLocalRenderLink>();
    link->linkID = nullSafe(record, "PUBID");
    link->statisType = statisTypeOfRoadColour(record["ROADCOLOR"]);
    return link;
}

}  // namespace

void GetDatasAutual::getSimPicMaps(ListCallbacks<EtyLocalRenderSimPic> callbacks) {
    getSimPicMaps(std::move(callbacks), DataNotAList::EmptyList);
}

void GetDatasAutual::getSimPicDatas(ListCallbacks<EtyLocalRenderLink> callbacks) {
    getSimPicDatas(std::move(callbacks), DataNotAList::EmptyList);
}

void GetDatasAutual::getPicRoadRelation(ListCallbacks<EtySimPicRoadRelation> callbacks) {
    getPicRoadRelation(std::move(callbacks), DataNotAList::EmptyList);
}

// A diagram's picID from this list is what getCurrentTrafficStatisWithPic sends as "imageid".
void GetDatasAutual::getSimPicMaps(ListCallbacks<EtyLocalRenderSimPic> callbacks, DataNotAList notAList) {
    ApiRequest::post({"index.php?/simpleimage/fetchSimpleImageNew"},
                     listOfData<EtyLocalRenderSimPic>(diagramFromRecord, notAList), std::move(callbacks));
}

void GetDatasAutual::getSimPicDatas(ListCallbacks<EtyLocalRenderLink> callbacks, DataNotAList notAList) {
    ApiRequest::post({"index.php?/simpleimage/getSimpleImageData"},
                     listOfData<EtyLocalRenderLink>(linkMarkerFromRecord, notAList), std::move(callbacks));
}

void GetDatasAutual::getPicRoadRelation(ListCallbacks<EtySimPicRoadRelation> callbacks,
                                        DataNotAList notAList) {
    ApiRequest::post({"index.php?/poi/fetchSimpleImagePoi"},
                     listOfData<EtySimPicRoadRelation>(cameraSpotFromRecord, notAList), std::move(callbacks));
}

// A null diagram does not stop the request; it is posted with an empty optional as the image id.
void GetDatasAutual::getCurrentTrafficStatisWithPic(const std::shared_ptr<EtyLocalRenderSimPic>& pic,
                                                    ListCallbacks<EtyLocalRenderLink> callbacks) {
    ApiRequest::post({"index.php?/simpleimage/getSimpleImageRoadColorById",
                      RequestParameters().add("imageid", pic ? pic->picID : std::nullopt)},
                     listOfData<EtyLocalRenderLink>(linkStateFromRecord), std::move(callbacks));
}

// Takes no diagram and sends no parameter, but reads its records exactly as the call for one
// diagram does, so both results can be applied by the same code.
void GetDatasAutual::getCurrentTrafficStatis(ListCallbacks<EtyLocalRenderLink> callbacks) {
    ApiRequest::post({"index.php?/simpleimage/getSimpleImageRoadColor"},
                     listOfData<EtyLocalRenderLink>(linkStateFromRecord), std::move(callbacks));
}
