/*
 * Lets a client look up towed vehicles after solving a captcha. Fetching a captcha opens a
 * session, sends its picture and sets the session id as a cookie; a query must bring that cookie
 * and the matching text before plate and type are compared with the records. The text is never
 * stored with the session but computed again from its id. Records and photos are made once per
 * process from a fixed seed, and handler threads share the open sessions and the newest captcha
 * text, each behind its own mutex.
 */
#include "tools/sample-server/TowQueryHandlers.h"

#include "platform/core/Base64.h"
#include "tools/sample-server/PictureCanvas.h"
#include "tools/sample-server/SampleServer.h"
#include "tools/sample-server/ScenePhotos.h"
#include "tools/sample-server/ServicePlaces.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <set>

namespace sampleserver {

namespace {

using platform::Json;

// Letters and digits that cannot be mistaken for one another on a noisy picture or a plate.
constexpr std::string_view kClearCharacters = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr std::string_view kPlateCharacters = "0123456789ABCDEFGHJKLMNPQRSTUVWXYZ";

// The set must not be empty, since the last index is its size minus one.
char pickFrom(SeededRandom& random, std::string_view characters) {
    return characters[size_t(random.between(0, int(characters.size()) - 1))];
}

// Changes only ASCII letters. The bytes of multi-byte UTF-8 characters lie outside a to z, so a
// Chinese character in a plate number comes through intact.
std::string upperCased(std::string text) {
    std::ranges::transform(text, text.begin(),
                           [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; });
    return text;
}

// Builds the envelope by hand to control the spelling of its status. Both successful answers of
// this module go through it, while refusals use Answer::refused.
Answer okInLowerCase(Json data) {
    return Answer::withEnvelope(Json::object({{"status", "ok"}, {"data", std::move(data)}, {"msg", ""}}));
}

platform::Bytes captchaPicture(const std::string& text, std::uint64_t seed) {
    SeededRandom random(seed);
    PictureCanvas canvas(120, 44, {0.93, 0.95, 0.90});
    // The stray lines are drawn first, so the characters lie on top of them.
    for (int i = 0; i < 6; ++i) {
        canvas.line(random.unit() * 120, random.unit() * 44, random.unit() * 120, random.unit() * 44, 1.2,
                    {0.4 + 0.4 * random.unit(), 0.5 * random.unit(), 0.6 * random.unit()});
    }
    for (size_t i = 0; i < text.size(); ++i) {
        // Characters start 27 apart, at 8, 35, 62 and 89, plus a shift of up to 4. The last one,
        // 26 high, thus still fits the width of 120. Taking one byte at a time requires ASCII
        // text.
        canvas.text(8 + 27.0 * double(i) + random.unit() * 4, 4 + random.unit() * 8, text.substr(i, 1), 26,
                    {0.6 * random.unit(), 0.2 * random.unit(), 0.5 + 0.4 * random.unit()}, true);
    }
    return canvas.png();
}

// Open captcha sessions, shared by the handler threads; a new captcha closes the client's old one.
class CaptchaSessions {
public:
    std::string open(const std::optional<std::string>& previous) {
        std::lock_guard lock(mutex_);
        // The previous id comes from the client's cookie; erasing one that is not open does
        // nothing.
        if (previous) open_.erase(*previous);
        std::string session = "S" + std::to_string(next_++);
        open_.insert(session);
        return session;
    }
    // Only looks: a query leaves its session open, so one captcha serves further queries until the
    // client fetches a new one.
    bool isOpen(const std::string& session) const {
        std::lock_guard lock(mutex_);
        return open_.contains(session);
    }

private:
    mutable std::mutex mutex_;
    std::set<std::string> open_;
    int next_ = 1;
};

struct TowRecord {
    TowedPlate plate;
    std::string photoPath;
    platform::Bytes photo;
    std::string carPark;
    std::string place;
    std::string date;
    std::string time;
    std::string unit;
};

std::string twoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// The draws follow a fixed order, on which the records' sameness between runs depends. The photo
// comes last because it shows the finished place and plate; the plate has been moved into the
// record by then, so the caption reads it from there.
TowRecord makeRecord(SeededRandom& random, TowedPlate plate, int index) {
    const CityRoad& road = random.pick(cityMap().roads);
    const ServicePlaceDirectory& places = servicePlaces();
    TowRecord record;
    record.plate = std::move(plate);
    record.photoPath = "/pictures/tow-" + std::to_string(index + 1) + ".jpg";
    record.place = road.district + road.name + std::to_string(random.between(1, 300)) + "号门前";
    record.carPark = random.pick(places.carParks).name;
    record.date = "2026-12-" + twoDigits(random.between(1, 11));
    record.time =
        record.date + " " + twoDigits(random.between(7, 21)) + ":" + twoDigits(random.between(0, 59));
    // Taken from the directory, so the unit is the name of a brigade that the brigade list also
    // shows.
    record.unit = places.brigadeOf(road.district).name;
    record.photo = scenePhoto(record.place, "违停拖移 " + record.plate.number, random.next());
    return record;
}

// The city's towed vehicles, the same every run; the first was towed twice. Their scene photos are
// drawn once per process.
const std::vector<TowRecord>& towRecords() {
    static const std::vector<TowRecord> records = [] {
        std::vector<TowRecord> made;
        SeededRandom random(kCitySeed ^ 0x544f5753ULL);
        for (int i = 0; i < 5; ++i) {
            std::string number = cityMap().platePrefix;
            for (int c = 0; c < 5; ++c) number += pickFrom(random, kPlateCharacters);
            // The fourth vehicle gets type "01", the others "02", so a query with the right number
            // but the wrong type finds nothing.
            made.push_back(makeRecord(random, {number, i == 3 ? "01" : "02"}, i));
        }
        // Repeats the first plate with a new place, time and photo. The index is 5 here, which
        // gives the photo path tow-6.jpg.
        made.push_back(makeRecord(random, made.front().plate, int(made.size())));
        return made;
    }();
    return records;
}

Json recordOf(const TowRecord& record, const SampleServer& server) {
    return Json::object({{"hphm", record.plate.number},
                         {"hpzl", record.plate.type},
                         {"pic", server.baseUrl() + record.photoPath},
                         {"stopaddress", record.carPark},
                         {"voilation", "违反规定停放、临时停车，驾驶人不在现场，妨碍其他车辆、行人通行"},
                         {"wfdz", record.place},
                         {"wfsj", record.date},
                         {"zfdw", record.unit},
                         {"zfsj", record.time}});
}

// Text of the captcha handed out last, whichever client asked for it; read through
// newestCaptchaText().
struct NewestCaptcha {
    std::mutex mutex;
    std::string text;
};

NewestCaptcha& newestCaptcha() {
    static NewestCaptcha newest;
    return newest;
}

Answer newCaptcha(CaptchaSessions& sessions, const Request& request) {
    const std::string session = sessions.open(request.cookie(kCaptchaCookie));
    const std::string text = captchaTextFor(session);
    {
        // The lock covers just the assignment; drawing the picture happens outside it and holds up
        // no other thread.
        std::lock_guard lock(newestCaptcha().mutex);
        newestCaptcha().text = text;
    }
    const platform::Bytes picture = captchaPicture(text, hashOf(session));
    Answer answer = okInLowerCase(Json::object({{"image", platform::base64Encode(picture)}}));
    answer.setCookie(kCaptchaCookie, session);
    return answer;
}

Answer query(const CaptchaSessions& sessions, const SampleServer& server, const Request& request) {
    const auto session = request.cookie(kCaptchaCookie);
    // The checks run in order: open session, captcha text, then plate and type. A missing captcha
    // field counts as empty and never equals the four characters expected.
    if (!session || !sessions.isOpen(*session)) return Answer::refused("验证码已失效，请点击图片刷新");
    if (upperCased(request.field("captcha").value_or("")) != captchaTextFor(*session))
        return Answer::refused("验证码错误");
    const std::string number = upperCased(request.field("hphm").value_or(""));
    const std::string type = request.field("hpzl").value_or("");
    if (number.empty() || type.empty()) return Answer::refused("请输入号牌种类和号码");
    Json found = Json::array();
    // Number and type must both match. The plate towed twice yields two records, and no match is
    // an ok answer with an empty list.
    for (const TowRecord& record : towRecords())
        if (record.plate.number == number && record.plate.type == type) found.push(recordOf(record, server));
    return okInLowerCase(std::move(found));
}

}  // namespace

// The same session id gives the same text each time, which is how query can check an answer
// without a stored copy.
std::string captchaTextFor(std::string_view session) {
    SeededRandom random(hashOf(session) ^ kCitySeed);
    std::string text;
    for (int i = 0; i < 4; ++i) text += pickFrom(random, kClearCharacters);
    return text;
}

std::string newestCaptchaText() {
    std::lock_guard lock(newestCaptcha().mutex);
    return newestCaptcha().text;
}

// Each number appears once, with the type of its first record, so the vehicle towed twice is not
// repeated.
std::vector<TowedPlate> towedPlates() {
    std::vector<TowedPlate> plates;
    for (const TowRecord& record : towRecords())
        if (std::ranges::none_of(
                plates, [&](const TowedPlate& plate) { return plate.number == record.plate.number; }))
            plates.push_back(record.plate);
    return plates;
}

void registerTowQueryHandlers(SampleServer& server) {
    // Both handlers hold this pointer, so the sessions live as long as either handler does.
    const auto sessions = std::make_shared<CaptchaSessions>();
    // The first use of the records, here at the latest, draws all the scene photos, so that work
    // is done before any query arrives.
    for (const TowRecord& record : towRecords())
        server.serveFile(record.photoPath, record.photo, "image/jpeg");
    server.handle("tuoche/fetchCaptchaImage",
                  [sessions](const Request& request) { return newCaptcha(*sessions, request); });
    // Keeps a reference to the server, which must outlive the handler; it is needed for the base
    // address of the photos.
    server.handle("tuoche/query",
                  [sessions, &server](const Request& request) { return query(*sessions, server, request); });
}

}  // namespace sampleserver
