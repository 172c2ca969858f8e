/*
 * Flattens records into maps from field name to text, so that a test can compare them with one
 * check and a failure prints readable fields. An overload of "of" for each record type feeds its
 * members to a Collector; ofEach applies the fitting one along a list, and recordsOf puts the
 * fetch in front of that. The keys follow the member names, apart from an event's joined position,
 * and expected maps in the tests must spell them alike.
 */
#pragma once
#include "api/ApiResults.h"
#include "model/EtyCCTV.h"
#include "model/EtyEvent.h"
#include "model/EtyMyRoute.h"
#include "model/EtyRamp.h"
#include "model/EtyRegion.h"
#include "model/EtyRoad.h"
#include "model/EtyTrafficEyes.h"
#include "model/EtyVideo.h"
#include "tests/support/samplecity/SampleCityTest.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The fields a camera-side record holds, so a test states a whole record at once and a field set by
// mistake shows up. A text field appears with its text and not at all when it has no value; a field
// kept as JSON appears as its JSON text ("null", "\"畅通\"") unless it is absent.
namespace camerafields {

using Fields = std::map<std::string, std::string>;

class Collector {
public:
    // An empty text is kept as an entry, so a test can tell "" from no value. Returning the
    // collector itself is what lets the calls be chained.
    Collector& text(const char* name, const std::optional<std::string>& value) {
        if (value) fields_[name] = *value;
        return *this;
    }
    Collector& json(const char* name, const platform::Json& value) {
        if (!value.isAbsent()) fields_[name] = value.dump();
        return *this;
    }
    // Returns a copy, so the result outlives the temporary collector that each chain starts from.
    Fields fields() const { return fields_; }

private:
    Fields fields_;
};

inline Fields of(const EtyCCTV& c) {
    return Collector()
        .text("roadName", c.roadName)
        .text("cctvName", c.cctvName)
        .text("cctvID", c.cctvID)
        .text("cctvURL", c.cctvURL)
        .text("cctvURL2", c.cctvURL2)
        .text("cctvURL3", c.cctvURL3)
        .text("modified", c.modified)
        .text("cctcSmallURL", c.cctcSmallURL)
        .text("routeSeq", c.routeSeq)
        .text("x", c.x)
        .text("y", c.y)
        .fields();
}

inline Fields of(const EtyRoad& r) {
    return Collector()
        .text("roadName", r.roadName)
        .text("roadID", r.roadID)
        .text("cctvNum", r.cctvNum)
        .text("tempMarkType", r.tempMarkType)
        .fields();
}

inline Fields of(const EtyRegion& r) {
    return Collector().text("regionName", r.regionName).text("regionID", r.regionID).fields();
}

inline Fields of(const EtyTrafficEyes& e) {
    return Collector()
        .text("roadName", e.roadName)
        .text("trafficEyeName", e.trafficEyeName)
        .text("trafficEyeID", e.trafficEyeID)
        .text("x", e.x)
        .text("y", e.y)
        .text("remark", e.remark)
        .text("imgPath", e.imgPath)
        .text("region", e.region)
        .text("trafficEyeType", e.trafficEyeType)
        .fields();
}

inline Fields of(const EtyRamp& r) {
    return Collector().text("name", r.name).text("poiid", r.poiid).text("x", r.x).text("y", r.y).fields();
}

inline Fields of(const EtyMyRoute& r) {
    Fields fields = Collector().text("myRouteName", r.myRouteName).text("myRouteID", r.myRouteID).fields();
    // Only the number of cameras is kept. An empty list gives "0", while a route without a list
    // gets no entry.
    if (r.myRouteCCTVEtys) fields["myRouteCCTVEtys"] = std::to_string(r.myRouteCCTVEtys->size());
    return fields;
}

inline Fields of(const EtyEvent& e) {
    Fields fields = Collector()
                        .json("content", e.content)
                        .json("eventId", e.eventId)
                        .json("eventTime", e.eventTime)
                        .json("imagePath", e.imagePath)
                        .json("remark", e.remark)
                        .json("messagetype", e.messagetype)
                        .fields();
    // Zero for both coordinates counts as no position; a single one that is not zero is enough to
    // show both.
    if (e.x != 0 || e.y != 0) fields["position"] = std::to_string(e.x) + "," + std::to_string(e.y);
    return fields;
}

inline Fields of(const EtyVideo& v) {
    return Collector()
        .text("videoID", v.videoID)
        .text("videoName", v.videoName)
        .text("videoPath", v.videoPath)
        .text("x", v.x)
        .text("y", v.y)
        .fields();
}

// The records must not be null, as each is dereferenced. An overload of "of" for a new record type
// in the global namespace has to stand above this template, or the call below will not find it.
template <class T>
std::vector<Fields> ofEach(const RecordList<T>& records) {
    std::vector<Fields> fields;
    for (const auto& record : records) fields.push_back(of(*record));
    return fields;
}

// A list operation's records as fields, read when called, for tables of operations.
template <class T>
std::function<std::vector<Fields>()> recordsOf(std::function<void(ListCallbacks<T>)> operation) {
    // The operation is captured by copy, so the call can be stored in a table, and each run
    // fetches anew.
    return [operation] { return ofEach(testsupport::fetchList(operation)); };
}

}  // namespace camerafields
