#include "tools/sample-server/MessagePictures.h"

namespace sampleserver {

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;
// The lists show these pictures cropped to the centred square, so the texts stay inside it.
constexpr double kTextLeft = (kWidth - kHeight) / 2.0 + 16;

}  // namespace

platform::Bytes drawMessagePicture(const std::string& category, const std::string& roadName,
                                   const std::string& time, PictureCanvas::Colour accent) {
    PictureCanvas canvas(kWidth, kHeight, {0.74, 0.84, 0.94});
    canvas.fillRect(0, 150, kWidth, 170, {0.33, 0.34, 0.36});
    for (double x = 10; x < kWidth; x += 70) canvas.line(x, 236, x + 40, 236, 4, {0.95, 0.95, 0.9});
    canvas.fillRect(170, 180, 120, 44, {0.85, 0.86, 0.88});  // a car in the near lane
    canvas.fillCircle(195, 226, 11, {0.1, 0.1, 0.1});
    canvas.fillCircle(265, 226, 11, {0.1, 0.1, 0.1});
    canvas.fillRect(kTextLeft, 16, 132, 40, accent);
    canvas.text(kTextLeft + 10, 22, category, 22, {1, 1, 1}, true);
    canvas.text(kTextLeft, 76, roadName, 34, {0.1, 0.12, 0.16}, true);
    canvas.text(kTextLeft, 286, time.substr(0, 16), 16, {1, 1, 1});
    return canvas.jpeg(0.8);
}

}  // namespace sampleserver
