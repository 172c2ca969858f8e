/*
 * Takes in drivers' reports, device faults and suggestions, and lists what has been filed. An
 * upload is checked field by field and its photos decoded before the desk files it; the desk
 * assigns the id and photo paths, and only then are the photos handed to the server under those
 * paths. The desk starts out with generated city reports, which the fault check and the public
 * list treat like uploaded ones. An empty `action` tells them apart where only uploads are wanted.
 * Handlers share the one desk, whose mutex guards its reports, suggestions and id counter.
 */
#include "tools/sample-server/ReportHandlers.h"

#include "platform/core/Base64.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Text.h"
#include "tools/sample-server/CityMap.h"
#include "tools/sample-server/SampleServer.h"
#include "tools/sample-server/ScenePhotos.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sampleserver {

namespace {

using platform::Json;

// Factors for treating the city as a flat map: 0.01 degrees is 1.11 km going north but 0.963 km
// going east.
constexpr double kKilometresPerDegreeLatitude = 111.0;
constexpr double kKilometresPerDegreeLongitude = 96.3;  // at the city's latitude
constexpr double kCityRadiusKilometres = 30;
constexpr double kSameFaultKilometres = 0.1;

// `photoPath` and `photoPaths` overlap: an upload with photos fills both, while a generated city
// report sets only `photoPath`. Code that wants a picture for either kind has to read `photoPath`.
struct FiledReport {
    std::string id;
    std::string device;  // empty for the city's own reports
    int type = 0;
    GeoPoint point;
    std::string place;
    std::string code;                           // device code of a faulty roadside device, may be empty
    std::string photoPath;                      // "/pictures/report-<id>.jpg", empty without a photo
    std::string action;                         // the upload that filed it; empty for the city's own reports
    std::map<std::string, std::string> fields;  // as sent, the photo texts left out
    std::vector<std::string> photoPaths;        // every photo, the first at photoPath
};

// The actions that file a report, with the report types each takes.
struct UploadKind {
    const char* path;
    int firstType;
    int lastType;
    bool needsPhoto;   // the traffic-report form will not send without one
    bool needsDevice;  // the device-fault form posts without the device id
};

// The handlers keep references to these entries, so the table must live as long as the program.
// Both ends of a type range are included.
constexpr UploadKind kUploads[] = {
    {"userupload/uploadCongestionReport", 301, 308, true, true},
    {"userupload/uploadTrafficCrash", 301, 308, false, true},
    {"userupload/uploadDeviceError", 311, 314, false, false},
    {"userupload/uploadDeviceErrorNew", 311, 314, false, true},
};
// Reuses the upload struct so that typeFor can check the type range; checkFault does not read the
// two `needs` flags.
constexpr UploadKind kFaultCheck = {"userupload/checkExistData", 311, 314, false, false};
// Must match the path in the table above, because fileUpload compares the two texts to choose the
// form of its answer.
constexpr const char* kDeviceFaultAction = "userupload/uploadDeviceError";

// Plain Pythagoras on the scaled differences, which suits city distances.
double kilometresBetween(GeoPoint a, GeoPoint b) {
    return std::hypot((a.latitude - b.latitude) * kKilometresPerDegreeLatitude,
                      (a.longitude - b.longitude) * kKilometresPerDegreeLongitude);
}

// Absent, empty, overflowing or partly numeric text gives nothing, so "311x" is refused rather
// than read as 311.
std::optional<int> wholeNumber(const std::optional<std::string>& text) {
    int value = 0;
    if (!text || text->empty()) return std::nullopt;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return value;
}

// from_chars ignores the locale, so the decimal separator is a point on every machine.
std::optional<double> decimal(const std::optional<std::string>& text) {
    double value = 0;
    if (!text || text->empty()) return std::nullopt;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return value;
}

// A report is filed where it says it happened, and only inside the city.
std::optional<GeoPoint> placeInCity(const Request& request) {
    const auto latitude = decimal(request.field("latitude"));
    const auto longitude = decimal(request.field("longitude"));
    if (!latitude || !longitude) return std::nullopt;
    const GeoPoint point{*latitude, *longitude};
    // Measured from the city's centre: 0.2 degrees due north is 22.2 km and accepted, 0.3 degrees
    // is 33.3 km and refused.
    if (kilometresBetween(point, cityMap().centre) > kCityRadiusKilometres) return std::nullopt;
    return point;
}

std::optional<int> typeFor(const UploadKind& kind, const Request& request) {
    const auto type = wholeNumber(request.field("eventsubtype"));
    if (!type || *type < kind.firstType || *type > kind.lastType) return std::nullopt;
    return type;
}

// A report without a place name is filed under the road it lies nearest to.
std::string nearestRoadPlace(GeoPoint point) {
    // Distance is taken to each road's midpoint, not to the closest spot along it. The search
    // starts from the first road, so the map must have at least one; on a tie the earlier road
    // stays.
    const CityRoad* nearest = &cityMap().roads.front();
    for (const CityRoad& road : cityMap().roads) {
        if (kilometresBetween(point, road.pointAt(0.5)) < kilometresBetween(point, nearest->pointAt(0.5)))
            nearest = &road;
    }
    return nearest->district + nearest->name + "附近";
}

// "imagedata" may hold several photos joined with ";"; the three-photo form adds two more fields.
std::vector<std::string> photoTexts(const Request& request) {
    std::vector<std::string> texts;
    const std::string all = request.field("imagedata").value_or("");
    // A view into `all`, which has to outlive the loop; each text is copied out as it is cut off.
    std::string_view joined = all;
    while (!joined.empty()) {
        // Without another ";" find returns npos, and min turns that into the rest of the text.
        // "a;b" gives two texts and "a;" just one, but "a;;b" gives an empty one in the middle.
        const size_t end = std::min(joined.find(';'), joined.size());
        texts.emplace_back(joined.substr(0, end));
        joined.remove_prefix(std::min(end + 1, joined.size()));
    }
    for (const char* name : {"imagedata2", "imagedata3"}) {
        if (const auto text = request.field(name); text && !text->empty()) texts.push_back(*text);
    }
    return texts;
}

const std::vector<int> kCityReportTypes = {301, 302, 304, 306, 311, 312, 313, 314};

struct SeededReport {
    FiledReport report;
    platform::Bytes photo;
};

// Earlier reports of the city's drivers, the same every run; drawn once per process.
const std::vector<SeededReport>& cityReports() {
    static const std::vector<SeededReport> reports = [] {
        std::vector<SeededReport> made;
        // A fixed seed makes the sequence repeat. The reports depend on the order of the draws
        // too, so adding, removing or moving one changes everything generated after it.
        SeededRandom random(kCitySeed ^ 0x5245504fULL);
        for (size_t i = 0; i < 6; ++i) {
            const CityRoad& road = random.pick(cityMap().roads);
            FiledReport report;
            // Gives 7001 to 7006, below the desk's first id of 8001, so generated and uploaded
            // reports never share an id or a picture path.
            report.id = std::to_string(7001 + i);
            report.type = random.pick(kCityReportTypes);
            // Keeps the spot away from the road's ends: a draw of 0 lands at 0.15 of the way, 0.5
            // at the middle and 1 at 0.85.
            report.point = road.pointAt(0.15 + 0.7 * random.unit());
            report.place = road.district + road.name + std::to_string(random.between(1, 300)) + "号附近";
            // Only the fault types, 311 and up, get a device code.
            if (report.type > 310) report.code = "SB" + std::to_string(random.between(10000, 99999));
            report.photoPath = "/pictures/report-" + report.id + ".jpg";
            made.push_back({report, scenePhoto(report.place, "群众上报 " + report.id, random.next())});
        }
        return made;
    }();
    return reports;
}

// Every report on file and every device's suggestions, shared by the handler threads.
class ReportDesk {
public:
    ReportDesk() {
        for (const SeededReport& seeded : cityReports()) reports_.push_back(seeded.report);
    }

    // Gives the report its id and its photos' paths ("report-<id>.jpg", "report-<id>-2.jpg" ...) and
    // files it.
    FiledReport file(FiledReport report, size_t photoCount) {
        std::lock_guard lock(mutex_);
        // Numbered under the lock, so simultaneous uploads get different ids and therefore
        // different photo paths. Report 8001 with two photos gets "/pictures/report-8001.jpg" and
        // "/pictures/report-8001-2.jpg".
        report.id = std::to_string(nextID_++);
        for (size_t index = 0; index < photoCount; ++index) {
            const std::string suffix = index == 0 ? "" : "-" + std::to_string(index + 1);
            report.photoPaths.push_back("/pictures/report-" + report.id + suffix + ".jpg");
        }
        if (photoCount > 0) report.photoPath = report.photoPaths.front();
        reports_.push_back(report);
        // The caller needs this copy, as the id and paths exist only once the report is filed.
        return report;
    }
    // Hands out a copy, so the lists are built without holding up uploads.
    std::vector<FiledReport> all() const {
        std::lock_guard lock(mutex_);
        return reports_;
    }
    // The type must match first. After that an equal, non-empty code is enough at any distance,
    // and so is a place within 0.1 km whatever the codes say. On the same longitude, 0.0005
    // degrees of latitude is about 0.056 km and matches; 0.001 degrees is 0.111 km and does not.
    bool hasSameFault(int type, const std::string& code, GeoPoint point) const {
        std::lock_guard lock(mutex_);
        return std::ranges::any_of(reports_, [&](const FiledReport& filed) {
            if (filed.type != type) return false;
            if (!code.empty() && filed.code == code) return true;
            return kilometresBetween(filed.point, point) <= kSameFaultKilometres;
        });
    }
    // False when the device has sent this text before.
    bool keepSuggestion(const std::string& device, const std::string& text) {
        std::lock_guard lock(mutex_);
        // Indexing creates an empty list for a device not seen before, so its first suggestion is
        // always new.
        std::vector<std::string>& sent = suggestions_[device];
        if (std::ranges::find(sent, text) != sent.end()) return false;
        sent.push_back(text);
        return true;
    }

private:
    mutable std::mutex mutex_;
    std::vector<FiledReport> reports_;
    std::map<std::string, std::vector<std::string>> suggestions_;
    int nextID_ = 8001;
};

bool hasDevice(const Request& request) {
    const auto device = request.field("totaldeviceid");
    return device && !device->empty();
}

// Every refusal comes before anything is filed or served, so a refused upload leaves no trace. The
// order of the checks decides which message the user sees when several things are wrong.
Answer fileUpload(ReportDesk& desk, SampleServer& server, const UploadKind& kind, const Request& request) {
    if (kind.needsDevice && !hasDevice(request)) return Answer::refused("缺少设备编号");
    const auto type = typeFor(kind, request);
    if (!type) return Answer::refused("上报类型不正确");
    const auto point = placeInCity(request);
    if (!point) return Answer::refused("上报位置不在本市范围内");
    const std::vector<std::string> texts = photoTexts(request);
    if (kind.needsPhoto && texts.empty()) return Answer::refused("请上传现场照片");
    std::vector<platform::Bytes> photos;
    for (const std::string& text : texts) {
        // One photo that decodes to nothing refuses the whole upload, even if the others are good.
        photos.push_back(platform::base64DecodeTolerant(text));
        if (photos.back().empty()) return Answer::refused("照片数据有误");
    }
    FiledReport report;
    report.device = request.field("totaldeviceid").value_or("");
    report.type = *type;
    report.point = *point;
    report.place = request.field("occplace").value_or("");
    if (report.place.empty()) report.place = nearestRoadPlace(*point);
    // "devicecode" is consulted only when the request has no "code" field.
    report.code = request.field("code").value_or(request.field("devicecode").value_or(""));
    report.action = kind.path;
    report.fields = request.fields;
    // The photo texts can be large and are already decoded, so they are not stored; the upload
    // list shows the photos' addresses instead.
    for (const char* name : {"imagedata", "imagedata2", "imagedata3"}) report.fields.erase(name);
    // Filing comes first because the paths contain the new id. The desk makes one path per photo,
    // in the same order, so one index serves both lists below.
    const FiledReport filed = desk.file(std::move(report), photos.size());
    for (size_t index = 0; index < photos.size(); ++index)
        server.serveFile(filed.photoPaths[index], photos[index], "image/jpeg");
    // The device-fault form shows the answer's "data" to the user.
    if (kind.path == std::string_view(kDeviceFaultAction)) return Answer::ok("报障已受理，编号" + filed.id);
    return Answer::ok(Json::object({{"reportid", filed.id}}));
}

// Files nothing: an empty success means no such fault is on record, and a refusal tells the user
// it has already been reported. Without a "code" field only type and distance can match.
Answer checkFault(const ReportDesk& desk, const Request& request) {
    const auto type = typeFor(kFaultCheck, request);
    if (!type) return Answer::refused("上报类型不正确");
    const auto point = placeInCity(request);
    if (!point) return Answer::refused("上报位置不在本市范围内");
    if (desk.hasSameFault(*type, request.field("code").value_or(""), *point))
        return Answer::refused("该设施故障已有人上报");
    return Answer::ok(Json::object());
}

bool looksLikeEmail(const std::string& text) {
    const size_t at = text.find('@');
    return at != std::string::npos && at > 0 && text.find('.', at) != std::string::npos;
}

Answer keepSuggestion(ReportDesk& desk, const Request& request) {
    if (!hasDevice(request)) return Answer::refused("缺少设备编号");
    // Trimmed before it is compared and kept, so the same suggestion with extra spaces or line
    // ends around it counts as a repeat.
    const std::string text = platform::trimWhitespaceAndNewlines(request.field("suggestion").value_or(""));
    if (text.empty()) return Answer::refused("请填写您的意见");
    // The address is optional; when given it is only checked, not kept with the suggestion.
    if (const auto email = request.field("email"); email && !email->empty() && !looksLikeEmail(*email))
        return Answer::refused("邮箱格式不正确");
    // hasDevice above has established that the field is present, which this dereference needs.
    if (!desk.keepSuggestion(*request.field("totaldeviceid"), text))
        return Answer::refused("您已提交过相同的意见");
    return Answer::ok(Json::object());
}

Answer listReports(const ReportDesk& desk, const SampleServer& server) {
    Json list = Json::array();
    for (const FiledReport& report : desk.all()) {
        // A report without a photo sends an empty "imagepath" rather than the bare base address,
        // which would look like a picture link.
        list.push(Json::object({
            {"eventsubtype", std::to_string(report.type)},
            {"imagepath", report.photoPath.empty() ? std::string() : server.baseUrl() + report.photoPath},
            {"latitude", platform::formatFixed6(report.point.latitude)},
            {"longitude", platform::formatFixed6(report.point.longitude)},
            {"occplace", report.place},
            {"reportid", report.id},
        }));
    }
    return Answer::ok(std::move(list));
}

// Every upload the city took, with what it was sent, for tests and for people checking the app.
Answer listUploads(const ReportDesk& desk, const SampleServer& server) {
    Json list = Json::array();
    for (const FiledReport& report : desk.all()) {
        // Skips the city's own generated reports, which no upload action filed.
        if (report.action.empty()) continue;
        Json fields = Json::object();
        for (const auto& [name, value] : report.fields) fields.set(name, value);
        Json photos = Json::array();
        for (const std::string& path : report.photoPaths) photos.push(server.baseUrl() + path);
        list.push(Json::object({{"reportid", report.id},
                                {"action", report.action},
                                {"fields", std::move(fields)},
                                {"photos", std::move(photos)}}));
    }
    return Answer::ok(std::move(list));
}

}  // namespace

void registerReportHandlers(SampleServer& server) {
    const auto desk = std::make_shared<ReportDesk>();
    // The desk was filled from this same list, so each generated report it shows has its picture
    // served from here on.
    for (const SeededReport& seeded : cityReports())
        server.serveFile(seeded.report.photoPath, seeded.photo, "image/jpeg");
    for (const UploadKind& kind : kUploads) {
        // `kind` refers to an entry of the static table, so it stays valid after the loop.
        // `server` is captured by reference too and must outlive its handlers, while the desk is
        // kept alive by the shared pointer.
        server.handle(kind.path, [desk, &server, &kind](const Request& request) {
            return fileUpload(*desk, server, kind, request);
        });
    }
    server.handle(kFaultCheck.path, [desk](const Request& request) { return checkFault(*desk, request); });
    server.handle("userupload/uploadSuggestion",
                  [desk](const Request& request) { return keepSuggestion(*desk, request); });
    server.handle("poi/fetchUserReport",
                  [desk, &server](const Request&) { return listReports(*desk, server); });
    server.handle(kUploadsListPath, [desk, &server](const Request&) { return listUploads(*desk, server); });
}

}  // namespace sampleserver
