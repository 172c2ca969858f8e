#include "platform/services/web/WebPage.h"

#include "platform/ui/draw/Image.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

// How far across the page the picture reaches on the row through its middle.
double pictureRight(const WebPage& page, double middle) {
    double right = 0;
    for (double x = 0; x < page.size().width; x += 1) {
        for (const WebElement& element : page.elementsAt({x, middle}))
            if (element.tagName == "IMG") right = x + 1;
    }
    return right;
}

// The lowest row of the page the picture covers.
double pictureBottom(const WebPage& page) {
    double bottom = 0;
    for (double y = 0; y < page.size().height; y += 1) {
        for (const WebElement& element : page.elementsAt({20, y}))
            if (element.tagName == "IMG") bottom = y + 1;
    }
    return bottom;
}

// A picture wider than the page shrinks to the width the page gives it, keeping its shape; a narrow
// one keeps its own size. The body's 8-point margins leave 304 points of a 320-point viewport.
TEST(WebPageLayoutTest, PicturesWiderThanThePageAreScaledToItsWidth) {
    const struct {
        const char* tag;
        int width, height;
        double shownWidth, shownHeight;
    } cases[] = {
        {"<img src=\"p.png\">", 640, 200, 304, 95},
        {"<img src=\"p.png\">", 100, 50, 100, 50},
        {"<table><tr><td><img src=\"p.png\"></td></tr></table>", 1000, 100, 300, 30},
    };
    for (const auto& each : cases) {
        WebPage page(std::string("<html><body style=\"margin:8px\">") + each.tag + "</body></html>", "",
                     [](const std::string&) {});
        ASSERT_TRUE(page.setImage("p.png", Image::blank(each.width, each.height))) << each.tag;
        page.layOut({320, 568});
        EXPECT_EQ(page.size().width, 320) << each.tag;
        const double top = 8;
        EXPECT_NEAR(pictureRight(page, top + each.shownHeight / 2), 8 + each.shownWidth, 6) << each.tag;
        EXPECT_NEAR(pictureBottom(page) - top, each.shownHeight, 6) << each.tag;
    }
}

}  // namespace
