/*
 * Answers version requests for the offline data sets with one "dataversion" value each. Some
 * versions are literals in a table; the diagram ones are hashes over the diagrams' own fields, so
 * a moved link or camera spot shows up as a new version. Registration works out each version once
 * and its handler keeps the result, so requests do no hashing.
 */
#include "tools/sample-server/VersionHandlers.h"

#include "tools/sample-server/CityDiagrams.h"
#include "tools/sample-server/SampleServer.h"

#include <cstdio>
#include <functional>

namespace sampleserver {

namespace {

using platform::Json;

// FNV-1a over the texts a data set is made of.
class Fingerprint {
public:
    Fingerprint& add(const std::string& text) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would give non-ASCII text another hash there.
        for (const char c : text) hash_ = (hash_ ^ static_cast<std::uint8_t>(c)) * 16777619u;
        hash_ = (hash_ ^ 0x1Fu) * 16777619u;  // a separator, so "ab","c" differs from "a","bc"
        return *this;
    }
    Fingerprint& add(int number) { return add(std::to_string(number)); }
    std::string version(const char* prefix) const {
        // The longest prefix used here, "simpleimagedata", takes 15 + 1 + 8 characters and the
        // closing zero, 25 of 48. A prefix over 38 characters would cut off hash digits.
        char text[48];
        std::snprintf(text, sizeof text, "%s-%08x", prefix, hash_);
        return text;
    }

private:
    std::uint32_t hash_ = 2166136261u;
};

// The list names each diagram's picture, which is drawn from its links, so the links count too.
std::string diagramListVersion() {
    Fingerprint print;
    for (const CityDiagram& diagram : cityDiagrams()) {
        print.add(diagram.id).add(diagram.name).add(diagram.width).add(diagram.height);
        for (const DiagramLink& link : diagram.links) print.add(link.x).add(link.y);
    }
    return print.version("simpleimage");
}

std::string linkMarkerVersion() {
    Fingerprint print;
    for (const CityDiagram& diagram : cityDiagrams()) {
        // The diagram's id goes in with each link, so moving a link to another diagram changes the
        // version too.
        for (const DiagramLink& link : diagram.links)
            print.add(diagram.id).add(link.id).add(link.x).add(link.y);
    }
    return print.version("simpleimagedata");
}

std::string cameraSpotVersion() {
    Fingerprint print;
    for (const CityDiagram& diagram : cityDiagrams()) {
        for (const DiagramCameraSpot& spot : diagram.cameraSpots)
            print.add(diagram.id).add(spot.road->name).add(spot.x).add(spot.y);
    }
    return print.version("simpleimagepoi");
}

struct VersionedSet {
    const char* path;
    std::function<Json()> version;
};

const VersionedSet kSets[] = {
    {"dataversion/getEPoliceDataVersion", [] { return Json("2026.12.01"); }},
    {"dataversion/getCameraDataVersion", [] { return Json("2026.12.03"); }},
    {"dataversion/getRampDataVersion", [] { return Json("2026.11.20"); }},
    {"dataversion/getBanklistDataVersion", [] { return Json(3); }},  // this one the server sends as a number
    {"dataversion/getSimpleimageVersion", [] { return Json(diagramListVersion()); }},
    {"dataversion/getSimpleimageDataVersion", [] { return Json(linkMarkerVersion()); }},
    {"dataversion/getSimpleimagePOIVersion", [] { return Json(cameraSpotVersion()); }},
};

}  // namespace

void registerVersionHandlers(SampleServer& server) {
    for (const VersionedSet& set : kSets) {
        // The capture calls set.version() while registering, so data changed later keeps its old
        // version until the handlers are registered again.
        server.handle(set.path, [version = set.version()](const Request&) {
            return Answer::ok(Json::object({{"dataversion", version}}));
        });
    }
}

}  // namespace sampleserver
