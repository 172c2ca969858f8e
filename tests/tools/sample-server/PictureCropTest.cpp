#include "platform/ui/draw/Image.h"
#include "tools/sample-server/MessagePictures.h"
#include "tools/sample-server/ScenePhotos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

using Draw = std::function<platform::Bytes(bool withTexts)>;

int channelDifference(std::uint32_t a, std::uint32_t b) {
    int largest = 0;
    for (int shift : {0, 8, 16})
        largest = std::max(largest, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
    return largest;
}

// The largest difference of a colour channel between the two pictures, inside or outside the centred
// square that the lists crop the picture to.
struct Differences {
    int inside = 0;
    int outside = 0;
};

Differences differences(const platform::Image& a, const platform::Image& b) {
    Differences found;
    const int side = std::min(a.width(), a.height());
    const int left = (a.width() - side) / 2, top = (a.height() - side) / 2;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const bool inside = x >= left && x < left + side && y >= top && y < top + side;
            int& largest = inside ? found.inside : found.outside;
            largest = std::max(largest, channelDifference(a.pixel(x, y), b.pixel(x, y)));
        }
    }
    return found;
}

}  // namespace

// A list row shows a message's or a report's picture cropped to its centred square; what is written
// in the picture must survive that crop. The same picture drawn without its texts differs from it only
// inside the square (a little JPEG noise aside).
TEST(SamplePictures, TheirTextsStayInsideTheSquareTheListsCropTo) {
    const struct {
        const char* name;
        Draw draw;
    } cases[] = {
        {"message picture",
         [](bool texts) {
             return sampleserver::drawMessagePicture(texts ? "突发事件" : "", texts ? "环城北路" : "",
                                                     texts ? "2026-12-14 08:30:00" : "", {0.8, 0.2, 0.2});
         }},
        {"scene photo",
         [](bool texts) {
             return sampleserver::scenePhoto(texts ? "北湖大道与站前路交叉口" : "",
                                             texts ? "群众上报 1024" : "", 7);
         }},
    };
    for (const auto& c : cases) {
        const auto with = platform::Image::decode(c.draw(true));
        const auto without = platform::Image::decode(c.draw(false));
        ASSERT_TRUE(with && without) << c.name;
        const Differences found = differences(*with, *without);
        EXPECT_GT(found.inside, 100) << c.name << ": the texts are drawn";
        EXPECT_LT(found.outside, 24) << c.name << ": nothing written outside the square";
    }
}
