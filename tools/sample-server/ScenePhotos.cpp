/*
 * Draws a 320 by 240 roadside scene and returns it as JPEG bytes. Layers go on from back to front:
 * sky, ground, road, vehicle, then a dark strip with two lines of text. One random generator,
 * started from the caller's seed, runs through the whole picture, so the order of its draws
 * (light, vehicle position, body colour) decides what a given seed shows.
 */
#include "tools/sample-server/ScenePhotos.h"

#include "tools/sample-server/CityMap.h"
#include "tools/sample-server/PictureCanvas.h"

namespace sampleserver {

namespace {

using Colour = PictureCanvas::Colour;

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr double kHorizon = 96;
// Lists show a photo cropped to the centred square, so its texts stay inside it.
constexpr double kTextLeft = (kWidth - kHeight) / 2.0 + 8;

const std::vector<Colour> kVehicleColours = {
    {0.80, 0.12, 0.10}, {0.15, 0.30, 0.65}, {0.92, 0.92, 0.90}, {0.20, 0.20, 0.22}, {0.85, 0.65, 0.10},
};

void drawRoad(PictureCanvas& canvas) {
    // The road narrows towards the horizon in slices, a cheap stand-in for a perspective fill.
    for (double y = kHorizon; y < kHeight; y += 4) {
        // Half the width of a slice: 12 at the horizon (y = 96) and 166 at the last slice (y =
        // 236), which is then 332 across and fills the 320 wide picture.
        const double half = 12 + (y - kHorizon) * 1.1;
        canvas.fillRect(kWidth / 2.0 - half, y, 2 * half, 4, {0.36, 0.36, 0.38});
    }
    for (double y = kHorizon + 10; y < kHeight; y += 26)
        canvas.line(kWidth / 2.0, y, kWidth / 2.0, y + 12, 2 + (y - kHorizon) / 40, {0.95, 0.95, 0.95});
}

void drawVehicle(PictureCanvas& canvas, SeededRandom& random) {
    const double x = 70 + random.unit() * 120;
    const Colour body = random.pick(kVehicleColours);
    canvas.fillRect(x, 150, 96, 34, body);
    // The cabin ends at 152 and the body starts at 150; the overlap keeps a gap from showing
    // between them.
    canvas.fillRect(x + 16, 128, 60, 24, body);
    canvas.fillRect(x + 22, 132, 48, 16, {0.55, 0.70, 0.80});
    canvas.fillCircle(x + 20, 186, 10, {0.08, 0.08, 0.08});
    canvas.fillCircle(x + 76, 186, 10, {0.08, 0.08, 0.08});
}

}  // namespace

platform::Bytes scenePhoto(const std::string& place, const std::string& caption, std::uint64_t seed) {
    SeededRandom random(seed);
    const double light = 0.75 + random.unit() * 0.2;
    PictureCanvas canvas(kWidth, kHeight, {0.55 * light, 0.72 * light, 0.90 * light});
    canvas.fillRect(0, kHorizon, kWidth, kHeight - kHorizon, {0.42, 0.55, 0.35});
    drawRoad(canvas);
    drawVehicle(canvas, random);
    canvas.fillRect(0, kHeight - 44, kWidth, 44, {0, 0, 0, 0.6});
    canvas.text(kTextLeft, kHeight - 42, place, 14, {1, 1, 1}, true);
    canvas.text(kTextLeft, kHeight - 22, caption, 12, {1, 0.9, 0.5});
    return canvas.jpeg(0.7);
}

}  // namespace sampleserver
