/*
 * Draws the cameras' JPEGs on request and makes the addresses that lead to them. One random
 * sequence seeded by the camera's id fixes the scenery, another seeded by id and shown minute
 * fixes the traffic, so the same camera and minute give the same scene. Addresses carry the shown
 * minute, while cameraSnapshot takes the newest shot's minute and goes back from there;
 * newestMinuteFor turns the one into the other when a picture is fetched. Scenery, traffic and
 * captions are painted in that order, each over the last.
 */
#include "tools/sample-server/CameraPictures.h"

#include "tools/sample-server/CityCameras.h"
#include "tools/sample-server/CityTraffic.h"
#include "tools/sample-server/DrawnPicture.h"
#include "tools/sample-server/PictureCanvas.h"
#include "tools/sample-server/SampleServer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

namespace sampleserver {

namespace {

using Colour = PictureCanvas::Colour;

constexpr int kWidth = 352;  // the size of a roadside camera's picture
constexpr int kHeight = 288;
constexpr double kHorizon = 0.33;  // of the height
constexpr double kQuality = 0.75;
constexpr std::int64_t kRecentMinutes = 24 * 60;  // how far back a stamped address still shows its minute

struct ShotKind {
    Shot shot;
    const char* suffix;
    int minutesBefore;
    double scale;
};

// Each Shot needs a row here, because kindOf uses what it finds without checking for the end. The
// thumbnail looks back no minutes and is drawn at half size, 176 by 144.
constexpr ShotKind kShots[] = {
    {Shot::Newest, "", 0, 1},
    {Shot::Second, "-2", 1, 1},
    {Shot::Third, "-3", 2, 1},
    {Shot::Thumbnail, "-small", 0, 0.5},
};

const ShotKind& kindOf(Shot shot) {
    return *std::ranges::find(kShots, shot, &ShotKind::shot);
}

Colour shade(Colour colour, double factor) {
    return {colour.red * factor, colour.green * factor, colour.blue * factor, colour.alpha};
}

// Light by day, dusk at the edges, dark at night.
double daylight(int hour) {
    // Full light covers hours 7 to 17. Callers test the result: below 1 oncoming cars show lamps,
    // below 0.5 windows light up, so at 6 and 18 there are headlights but dark windows.
    if (hour >= 7 && hour < 18) return 1;
    if (hour == 6 || hour == 18) return 0.6;
    return 0.25;
}

// As many cars as the road's live state at the camera says, a few more or less every minute.
int carCount(const CityCamera& camera, std::int64_t minute, SeededRandom& minuteRandom) {
    switch (roadColourAt(*camera.road, camera.fraction, minute)) {
        case RoadColour::Congested:
            return minuteRandom.between(14, 20);
        case RoadColour::Slow:
            return minuteRandom.between(7, 11);
        case RoadColour::Smooth:
            break;
    }
    return minuteRandom.between(1, 5);
}

// One drawing in the picture's own points, scaled to the canvas.
class Scene {
public:
    // Keeps a reference, so the canvas must outlive the scene. Line widths and text sizes are
    // scaled along with positions: at 0.5 a caption of size 14 is drawn at 7.
    Scene(PictureCanvas& canvas, double scale) : canvas_(canvas), scale_(scale) {}

    void rect(double x, double y, double w, double h, Colour c) {
        canvas_.fillRect(x * scale_, y * scale_, w * scale_, h * scale_, c);
    }
    void circle(double x, double y, double r, Colour c) {
        canvas_.fillCircle(x * scale_, y * scale_, r * scale_, c);
    }
    void line(double x1, double y1, double x2, double y2, double w, Colour c) {
        canvas_.line(x1 * scale_, y1 * scale_, x2 * scale_, y2 * scale_, w * scale_, c);
    }
    void text(double x, double y, const std::string& t, double size, Colour c) {
        canvas_.text(x * scale_, y * scale_, t, size * scale_, c);
    }

private:
    PictureCanvas& canvas_;
    double scale_;
};

// The road runs from the bottom of the picture to a vanishing point on the horizon.
struct Road {
    double vanishX, horizonY, bottomHalfWidth;

    // Depth 0 is the horizon, where both edges meet at vanishX; depth 1 is the bottom of the
    // picture. With vanishX 176 and a half width of 200, the line at 0.5 across is at x 226
    // halfway down and at 276 at the bottom.
    double xAt(double across, double depth) const {  // across -1..1 from edge to edge, depth 0..1
        return vanishX + across * bottomHalfWidth * depth;
    }
    double yAt(double depth) const { return horizonY + (kHeight - horizonY) * depth; }
};

void drawScenery(Scene& scene, const Road& road, double light, SeededRandom& cameraRandom) {
    scene.rect(0, 0, kWidth, road.horizonY, shade({0.62, 0.76, 0.9}, light));
    scene.rect(0, road.horizonY, kWidth, kHeight - road.horizonY, shade({0.36, 0.46, 0.3}, light));
    for (double x = 0; x < kWidth;) {  // the skyline
        // Both draws are made whatever the light, so a camera keeps its skyline day and night. The
        // horizon is at about 95 and buildings rise at most 60 above it, so their tops stay inside
        // the picture.
        const double width = cameraRandom.between(18, 44), height = cameraRandom.between(12, 60);
        scene.rect(x, road.horizonY - height, width - 3, height, shade({0.55, 0.55, 0.6}, light));
        if (light < 0.5) {
            // Window rows are 8 apart and start 4 below the roof: a building 12 high gets one row,
            // one 60 high gets seven.
            for (double wy = road.horizonY - height + 4; wy < road.horizonY - 4; wy += 8)
                scene.rect(x + 4, wy, width - 11, 2, {0.95, 0.85, 0.45, 0.8});
        }
        x += width;
    }
    for (double y = road.horizonY; y < kHeight; ++y) {  // the carriageway, one row at a time
        const double depth = (y - road.horizonY) / (kHeight - road.horizonY);
        // Rows are 1.5 high but 1 apart, so they overlap and leave no seams. The floor of 0.45
        // keeps the road visible at night.
        scene.rect(road.xAt(-1, depth), y, road.xAt(1, depth) - road.xAt(-1, depth), 1.5,
                   shade({0.4, 0.4, 0.42}, std::max(light, 0.45)));
    }
    const Colour white = shade({0.95, 0.95, 0.95}, std::max(light, 0.6));
    for (double edge : {-1.0, 1.0})
        scene.line(road.xAt(edge, 0), road.horizonY, road.xAt(edge, 1), kHeight, 2, white);
    scene.line(road.xAt(0, 0), road.horizonY, road.xAt(0, 1), kHeight, 2.5, {0.95, 0.8, 0.2});
    for (double lane : {-0.5, 0.5}) {  // dashed lane lines, longer dashes nearer the camera
        for (double depth = 0.05; depth < 1; depth += 0.1)
            scene.line(road.xAt(lane, depth), road.yAt(depth), road.xAt(lane, depth + 0.05),
                       road.yAt(depth + 0.05), 1.5, white);
    }
}

const std::array<Colour, 7> kCarColours = {{{0.85, 0.15, 0.15},
                                            {0.95, 0.95, 0.95},
                                            {0.15, 0.15, 0.18},
                                            {0.2, 0.35, 0.75},
                                            {0.75, 0.75, 0.78},
                                            {0.95, 0.75, 0.1},
                                            {0.2, 0.55, 0.35}}};

void drawTraffic(Scene& scene, const Road& road, int carsOnTheRoad, bool lightsOn,
                 SeededRandom& minuteRandom) {
    struct Car {
        double depth, lane;
        Colour colour;
    };
    std::vector<Car> cars(static_cast<size_t>(carsOnTheRoad));
    for (Car& car : cars) {
        const double lanes[] = {-0.75, -0.25, 0.25, 0.75};
        car = {0.08 + minuteRandom.unit() * 0.88, lanes[minuteRandom.between(0, 3)],
               kCarColours[size_t(minuteRandom.between(0, int(kCarColours.size()) - 1))]};
    }
    std::ranges::sort(cars, {}, &Car::depth);  // far cars first, so near ones cover them
    for (const Car& car : cars) {
        // Size grows with depth as the road does: at a half width of 200 and depth 0.5 a car is 38
        // wide in a lane of 50, with its bottom edge at yAt(depth).
        const double width = road.bottomHalfWidth * car.depth * 0.38, height = width * 0.62;
        const double x = road.xAt(car.lane, car.depth) - width / 2, y = road.yAt(car.depth) - height;
        scene.rect(x, y, width, height, car.colour);
        scene.rect(x + width * 0.15, y + height * 0.12, width * 0.7, height * 0.3, {0.15, 0.2, 0.25});
        const bool coming = car.lane < 0;  // oncoming cars show headlights, the others tail lights
        const Colour lamp = coming ? Colour{1, 0.95, 0.7} : Colour{0.9, 0.1, 0.1};
        // In full daylight oncoming cars get no lamps, while the others still show their tail
        // lights.
        if (lightsOn || !coming) {
            scene.circle(x + width * 0.15, y + height * 0.75, width * 0.07, lamp);
            scene.circle(x + width * 0.85, y + height * 0.75, width * 0.07, lamp);
        }
    }
}

void drawCaptions(Scene& scene, const CityCamera& camera, std::int64_t minute) {
    const Colour band{0, 0, 0, 0.55}, white{1, 1, 1};
    scene.rect(0, 0, kWidth, 24, band);
    scene.text(6, 4, camera.name, 14, white);
    scene.rect(0, kHeight - 22, kWidth, 22, band);
    scene.text(6, kHeight - 19, minuteText(minute), 13, white);
    scene.text(kWidth - 60, kHeight - 19, camera.id, 13, white);
}

// An address keeps showing the minute it was stamped with ("t", the minute the shot shows), as long
// as that minute is a recent one; without a usable stamp the shot is of the current minute.
std::int64_t newestMinuteFor(const Request& request, const ShotKind& kind) {
    const std::int64_t now = currentMinute();
    const std::string stamp = request.field("t").value_or("");
    std::int64_t shown = 0;
    const auto [end, error] = std::from_chars(stamp.data(), stamp.data() + stamp.size(), shown);
    // At minute 1000 the third shot's stamp 998 gives 1000, from which cameraSnapshot goes back
    // two to 998; fetched at minute 1010 it still does. Empty, partly numeric or overflowing text
    // fails the parse, and a minute this shot hasn't reached yet, or one 1440 or more minutes old,
    // is out of range. Each of these falls back to now.
    const bool usable = error == std::errc() && end == stamp.data() + stamp.size() &&
                        shown <= now - kind.minutesBefore && shown > now - kRecentMinutes;
    return usable ? shown + kind.minutesBefore : now;
}

std::string picturePath(const CityCamera& camera, Shot shot) {
    return "/pictures/cameras/" + camera.id + kindOf(shot).suffix + ".jpg";
}

std::string enforcementPicturePath(const EnforcementCamera& camera) {
    return "/pictures/epolice/" + camera.id + ".jpg";
}

}  // namespace

platform::Bytes cameraSnapshot(const CityCamera& camera, Shot shot, std::int64_t minute) {
    const ShotKind& kind = kindOf(shot);
    const std::int64_t shown = minute - kind.minutesBefore;
    const int hour = hourOf(shown);
    SeededRandom cameraRandom(kCitySeed ^ hashOf(camera.id));
    // Seeding by the shown minute makes Second at minute 1000 the same scene as Newest at 999, and
    // the thumbnail a smaller copy of the newest.
    SeededRandom minuteRandom(kCitySeed ^ hashOf(camera.id) ^ std::uint64_t(shown) * 0x9e3779b97f4a7c15ULL);

    PictureCanvas canvas(int(kWidth * kind.scale), int(kHeight * kind.scale), {0, 0, 0});
    Scene scene(canvas, kind.scale);
    // cameraRandom is drawn from in a fixed order: vanishing point, road width, then skyline. A
    // draw added or moved here changes the scenery that follows from it.
    const Road road{kWidth / 2.0 + cameraRandom.between(-60, 60), kHeight * kHorizon,
                    double(cameraRandom.between(150, 230))};
    drawScenery(scene, road, daylight(hour), cameraRandom);
    drawTraffic(scene, road, carCount(camera, shown, minuteRandom), daylight(hour) < 1, minuteRandom);
    drawCaptions(scene, camera, shown);
    return canvas.jpeg(kQuality);
}

std::string snapshotUrl(const std::string& baseUrl, const CityCamera& camera, Shot shot,
                        std::int64_t minute) {
    // At minute 1000 the third shot of camera 20103 gets an address ending in
    // "/pictures/cameras/20103-3.jpg?t=998".
    return baseUrl + picturePath(camera, shot) + "?t=" + std::to_string(minute - kindOf(shot).minutesBefore);
}

platform::Bytes enforcementPicture(const EnforcementCamera& camera) {
    PictureCanvas canvas(240, 180, {0.55, 0.62, 0.7});
    canvas.fillRect(0, 120, 240, 60, {0.4, 0.4, 0.42});
    canvas.fillRect(66, 40, 8, 90, {0.3, 0.3, 0.32});  // the pole with its camera box
    canvas.fillRect(74, 40, 40, 18, {0.85, 0.85, 0.88});
    canvas.fillCircle(170, 62, 40, {0.85, 0.1, 0.1});  // the speed-limit sign
    canvas.fillCircle(170, 62, 31, {1, 1, 1});
    const std::string limit = std::to_string(camera.speedLimit);
    // Moves the text left by 10 per digit to centre it on the sign at x 170: "60" starts at 150,
    // "120" at 140.
    canvas.text(170 - 10.0 * double(limit.size()), 46, limit, 30, {0, 0, 0}, true);
    canvas.text(8, 130, camera.name, 16, {1, 1, 1}, true);
    canvas.text(8, 154, camera.catches, 14, {1, 1, 1});
    return canvas.jpeg(kQuality);
}

std::string enforcementPictureUrl(const std::string& baseUrl, const EnforcementCamera& camera) {
    return baseUrl + enforcementPicturePath(camera);
}

void serveCameraPictures(SampleServer& server) {
    for (const CityCamera& camera : cityCameras().cameras) {
        for (const ShotKind& kind : kShots) {
            // The handler is kept beyond this loop and holds references, which stay valid because
            // cityCameras() and kShots last for the whole program. Drawing waits until the picture
            // is fetched.
            server.handle(picturePath(camera, kind.shot), [&camera, &kind](const Request& request) {
                return Answer::raw(
                    200, "image/jpeg",
                    platform::textOf(cameraSnapshot(camera, kind.shot, newestMinuteFor(request, kind))));
            });
        }
    }
    for (const EnforcementCamera& camera : cityCameras().enforcement)
        serveDrawnPicture(server, enforcementPicturePath(camera),
                          [&camera] { return enforcementPicture(camera); });
}

}  // namespace sampleserver
