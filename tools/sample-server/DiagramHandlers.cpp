/*
 * Answers the requests about the city's road diagrams: fixed data such as markers and camera
 * spots, the present colour of each link, and gallery pictures. Handlers read cityDiagrams() and
 * build their records per request; live answers take currentMinute() once and pass it down, so one
 * answer does not mix two minutes. Several handlers keep a reference to the server, which must
 * outlive them. Gallery answers register further picture handlers while requests are being served.
 */
#include "tools/sample-server/DiagramHandlers.h"

#include "platform/core/NumberFormat.h"
#include "tools/sample-server/CityDiagrams.h"
#include "tools/sample-server/CityTraffic.h"
#include "tools/sample-server/DiagramPictures.h"
#include "tools/sample-server/SampleServer.h"

#include <functional>

namespace sampleserver {

namespace {

using platform::Json;

Answer pictureAnswer(const platform::Bytes& bytes, const char* contentType) {
    return Answer::raw(200, contentType, platform::textOf(bytes));
}

// ---- base data: every value a text, as the server's database hands them out

Json diagramRecord(const CityDiagram& diagram, const SampleServer& server) {
    // The address comes from the same diagramPicturePath that registerBaseData serves, so the two
    // cannot drift apart.
    return Json::object({{"id", diagram.id},
                         {"name", diagram.name},
                         {"url", server.baseUrl() + diagramPicturePath(diagram.id)}});
}

Json linkMarkerRecords() {
    Json records = Json::array();
    for (const CityDiagram& diagram : cityDiagrams()) {
        for (const DiagramLink& link : diagram.links) {
            // Keys are spelled in upper case here but in lower case in cameraSpotRecords; the
            // spelling is part of the answer, so do not unify them.
            records.push(Json::object({{"IMAGEID", diagram.id},
                                       {"PUBID", link.id},
                                       {"X", platform::formatInteger(link.x)},
                                       {"Y", platform::formatInteger(link.y)}}));
        }
    }
    return records;
}

Json cameraSpotRecords() {
    Json records = Json::array();
    for (const CityDiagram& diagram : cityDiagrams()) {
        for (const DiagramCameraSpot& spot : diagram.cameraSpots) {
            records.push(Json::object({{"imageid", diagram.id},
                                       {"roadname", spot.road->name},
                                       {"x", platform::formatInteger(spot.x)},
                                       {"y", platform::formatInteger(spot.y)}}));
        }
    }
    return records;
}

// Appends to the caller's list, so one list can take in a single diagram or all of them. The
// records carry no diagram id: PUBID is what ties a colour to its marker in linkMarkerRecords.
void addLinkStates(Json& records, const CityDiagram& diagram, std::int64_t minute) {
    for (const DiagramLink& link : diagram.links) {
        // The enum's value goes out as text: Congested becomes "3".
        const int colour = int(roadColourAt(*link.road, link.roadFraction, minute));
        records.push(Json::object({{"PUBID", link.id}, {"ROADCOLOR", platform::formatInteger(colour)}}));
    }
}

// Answers for one diagram named by the request's "imageid": refused without one, an empty list for
// an id that is none of the city's.
Answer forRequestedDiagram(const Request& request, const std::function<Json(const CityDiagram&)>& records) {
    const std::optional<std::string> id = request.field("imageid");
    if (!id || id->empty()) return Answer::refused("缺少简图编号");
    const CityDiagram* diagram = findCityDiagram(*id);
    // The callback runs before this returns, and just for a known diagram.
    return Answer::ok(diagram ? records(*diagram) : Json::array());
}

void registerBaseData(SampleServer& server) {
    server.handle("simpleimage/fetchSimpleImageNew", [&server](const Request&) {
        Json records = Json::array();
        for (const CityDiagram& diagram : cityDiagrams()) records.push(diagramRecord(diagram, server));
        return Answer::ok(std::move(records));
    });
    server.handle("simpleimage/getSimpleImageData",
                  [](const Request&) { return Answer::ok(linkMarkerRecords()); });
    server.handle("poi/fetchSimpleImagePoi", [](const Request&) { return Answer::ok(cameraSpotRecords()); });
    for (const CityDiagram& diagram : cityDiagrams()) {
        // Copies the id into the handler, which runs after this loop has ended; the picture is
        // asked for on each request.
        server.handle(diagramPicturePath(diagram.id), [id = diagram.id](const Request&) {
            return pictureAnswer(diagramPicture(id), "image/png");
        });
    }
}

void registerLiveStates(SampleServer& server) {
    server.handle("simpleimage/getSimpleImageRoadColor", [](const Request&) {
        const std::int64_t minute = currentMinute();
        Json records = Json::array();
        for (const CityDiagram& diagram : cityDiagrams()) addLinkStates(records, diagram, minute);
        return Answer::ok(std::move(records));
    });
    server.handle("simpleimage/getSimpleImageRoadColorById", [](const Request& request) {
        // The minute is read when a request comes in, not at registration, because this capture
        // belongs to the inner lambda.
        return forRequestedDiagram(request, [minute = currentMinute()](const CityDiagram& diagram) {
            Json records = Json::array();
            addLinkStates(records, diagram, minute);
            return records;
        });
    });
}

// ---- the gallery: a picture per diagram and minute, whose address is served from the moment it is
// handed out

std::string galleryPicturePath(const CityDiagram& diagram, std::int64_t minute, bool thumbnail) {
    // The minute in the name gives each minute's picture its own address, ending for example in
    // -202612120805.jpg or -202612120805-small.jpg, so a later answer does not reuse an earlier
    // address.
    return "/pictures/gallery-" + diagram.id + "-" + minuteStamp(minute) + (thumbnail ? "-small" : "") +
           ".jpg";
}

}  // namespace

// Registers the full picture and the thumbnail before returning their addresses, so a client can
// fetch them at once. The handlers hold `diagram` by reference: pass an element of cityDiagrams(),
// not a temporary or a local copy. The minute is kept by value, so an address goes on showing the
// minute it names. Asking twice within a minute registers the same paths again.
Json galleryRecord(SampleServer& server, const CityDiagram& diagram, std::int64_t minute) {
    for (const bool thumbnail : {false, true}) {
        server.handle(galleryPicturePath(diagram, minute, thumbnail),
                      [&diagram, minute, thumbnail](const Request&) {
                          return pictureAnswer(galleryPicture(diagram, minute, thumbnail), "image/jpeg");
                      });
    }
    return Json::object({{"imageid", diagram.id},
                         {"imagename", diagram.name},
                         {"imagepath", server.baseUrl() + galleryPicturePath(diagram, minute, false)},
                         {"imagesmallpath", server.baseUrl() + galleryPicturePath(diagram, minute, true)},
                         {"modified", minuteText(minute)}});
}

namespace {

void registerGallery(SampleServer& server) {
    // The server-made gallery and the simple-image list show the same pictures.
    for (const char* path : {"simpleimage/fetchAllSJGTSimpleImage", "simpleimage/fetchAllSimpleImage"}) {
        server.handle(path, [&server](const Request&) {
            const std::int64_t minute = currentMinute();
            Json records = Json::array();
            for (const CityDiagram& diagram : cityDiagrams())
                records.push(galleryRecord(server, diagram, minute));
            return Answer::ok(std::move(records));
        });
    }
    for (const char* path : {"simpleimage/fetchSJGTLatestURLByID", "simpleimage/fetchLatestURLByID"}) {
        server.handle(path, [&server](const Request& request) {
            return forRequestedDiagram(request,
                                       [&server, minute = currentMinute()](const CityDiagram& diagram) {
                                           // A list of one, so the answer has the same shape as
                                           // the full gallery and as the empty list for an unknown
                                           // id.
                                           return Json::array({galleryRecord(server, diagram, minute)});
                                       });
        });
    }
}

}  // namespace

void registerDiagramHandlers(SampleServer& server) {
    registerBaseData(server);
    registerLiveStates(server);
    registerGallery(server);
}

}  // namespace sampleserver
