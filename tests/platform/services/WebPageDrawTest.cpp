#include "platform/services/web/WebPage.h"

#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/RenderSurface.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

std::string repeatedText(const std::string& text, int times) {
    std::string all;
    for (int index = 0; index < times; ++index) all += text;
    return all;
}

// The page drawn into a surface of its size, cairo clipped to `clip`, with the page told to draw `asked`.
std::vector<std::uint32_t> pagePixelsDrawn(const WebPage& page, const Rect& clip, const Rect& asked) {
    const auto surface = RenderSurface::create(page.size(), 1);
    cairo_t* context = cairo_create(surface->cairoSurface());
    cairo_rectangle(context, clip.origin.x, clip.origin.y, clip.size.width, clip.size.height);
    cairo_clip(context);
    page.draw(context, asked);
    cairo_destroy(context);
    return surface->copyPixels({0, 0, surface->pixelWidth(), surface->pixelHeight()});
}

// The page laid out with every picture it names handed the one picture.
std::unique_ptr<WebPage> pageWithPicture(const std::string& body, const std::shared_ptr<Image>& picture) {
    std::vector<std::string> named;
    auto page =
        std::make_unique<WebPage>("<html><body style=\"margin:0\">" + body + "</body></html>",
                                  "http://127.0.0.1/", [&](const std::string& url) { named.push_back(url); });
    page->layOut({320, 568});
    for (const std::string& url : named) page->setImage(url, picture);
    page->layOut({320, 568});
    return page;
}

bool isUnpainted(const std::vector<std::uint32_t>& pixels) {
    return std::ranges::all_of(pixels, [](std::uint32_t pixel) { return pixel == 0; });
}

// A part of the page drawn alone gets the very pixels it has when the whole page is drawn: also where a
// paragraph's words reach out of its box, below a paragraph held to a small height and beside one whose
// word is wider than the page.
TEST(WebPageDrawTest, APartDrawnAloneLooksAsInTheWholePage) {
    const std::string overflowing = repeatedText("交通管理部门提醒驾驶人雨天减速慢行。", 6);
    WebPage page(
        "<html><body style=\"margin:0\"><div style=\"height:200px\"><p style=\"margin:0;height:20px\">" +
            overflowing + "</p></div><p style=\"margin:0\">" + std::string(60, 'W') + "</p>" +
            repeatedText("<p>路面湿滑，请保持安全车距。注意避让行人。</p>", 6) + "</body></html>",
        "", {});
    page.layOut({320, 568});
    ASSERT_GT(page.size().width, 600);
    const Rect whole{{0, 0}, page.size()};
    const struct {
        const char* part;
        Rect clip;
    } cases[] = {
        {"the words below the held paragraph", Rect::make(0, 60, 320, 50)},
        {"the end of the wide word", Rect::make(400, 195, 200, 30)},
        {"two plain paragraphs", Rect::make(0, 240, 320, 60)},
        {"the top of the page", Rect::make(0, 0, 320, 30)},
    };
    for (const auto& each : cases) {
        const auto expected = pagePixelsDrawn(page, each.clip, whole);
        ASSERT_FALSE(isUnpainted(expected)) << each.part;
        EXPECT_TRUE(pagePixelsDrawn(page, each.clip, each.clip) == expected) << each.part;
    }
}

// The part of the page drawn onto the target, whose corner stands for the part's, cairo clipped to the part.
void drawPart(const WebPage& page, const Rect& part, cairo_surface_t* target) {
    cairo_t* context = cairo_create(target);
    cairo_translate(context, -part.minX(), -part.minY());
    cairo_rectangle(context, part.minX(), part.minY(), part.width(), part.height());
    cairo_clip(context);
    page.draw(context, part);
    cairo_destroy(context);
}

std::vector<std::uint32_t> partPixels(const WebPage& page, const Rect& part) {
    const auto surface = RenderSurface::create(part.size, 1);
    drawPart(page, part, surface->cairoSurface());
    return surface->copyPixels({0, 0, surface->pixelWidth(), surface->pixelHeight()});
}

// How many times cairo paints, fills or masks the surface while the part of the page is drawn.
int drawingOperations(const WebPage& page, const Rect& part) {
    const auto surface = RenderSurface::create(part.size, 1);
    cairo_surface_t* observer =
        cairo_surface_create_observer(surface->cairoSurface(), CAIRO_SURFACE_OBSERVER_NORMAL);
    int operations = 0;
    const auto count = [](cairo_surface_t*, cairo_surface_t*, void* counter) {
        ++*static_cast<int*>(counter);
    };
    cairo_surface_observer_add_paint_callback(observer, count, &operations);
    cairo_surface_observer_add_fill_callback(observer, count, &operations);
    cairo_surface_observer_add_mask_callback(observer, count, &operations);
    drawPart(page, part, observer);
    cairo_surface_destroy(observer);
    return operations;
}

// A picture of six colours, one a pixel, so where each copy of it lies shows in the drawn pixels.
std::shared_ptr<Image> sixColours() {
    constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;
    return Image::fromPixels(2, 3, {kRed, kGreen, kBlue, kWhite, kGreen, kRed});
}

// A background picture repeats from where the page places it, across and down its box or along the one
// row or column the page asks for: each pixel shows the picture's pixel at its place within the copy,
// also far down a box taller than any page.
TEST(WebPageDrawTest, ABackgroundPictureRepeatsAsThePageAsks) {
    const auto picture = sixColours();
    constexpr int kLeft = 3, kTop = 1;  // where the page puts the first copy
    const struct {
        const char* repeat;
        bool acrossX, acrossY;
    } repeats[] = {
        {"repeat", true, true},
        {"repeat-x", true, false},
        {"repeat-y", false, true},
        {"no-repeat", false, false},
    };
    const struct {
        int boxHeight;
        Rect part;
    } places[] = {
        {20, Rect::make(0, 0, 320, 20)},
        {99999999, Rect::make(0, 99999000, 320, 20)},
    };
    for (const auto& place : places) {
        for (const auto& each : repeats) {
            const auto page =
                pageWithPicture("<div style=\"height:" + std::to_string(place.boxHeight) +
                                    "px;background:url(t.png) " + each.repeat + " 3px 1px\"></div>",
                                picture);
            const auto pixels = partPixels(*page, place.part);
            int wrong = 0;
            for (int row = 0; row < int(place.part.height()); ++row) {
                for (int x = 0; x < int(place.part.width()); ++x) {
                    const int y = int(place.part.minY()) + row;
                    const bool inRow = y >= kTop && y < kTop + picture->height();
                    const bool inColumn = x >= kLeft && x < kLeft + picture->width();
                    const bool covered = (each.acrossX || inColumn) && (each.acrossY || inRow);
                    const int px = ((x - kLeft) % 2 + 2) % 2, py = ((y - kTop) % 3 + 3) % 3;
                    const std::uint32_t shown = pixels[size_t(row) * size_t(place.part.width()) + size_t(x)];
                    wrong += shown != (covered ? picture->pixel(px, py) : 0) ? 1 : 0;
                }
            }
            EXPECT_EQ(wrong, 0) << each.repeat << " in a box " << place.boxHeight << " tall";
        }
    }
}

// Drawing a background costs what the drawn part holds, not its box: however many copies the box holds,
// and however small they are, the part is filled as often as where the box holds one copy.
TEST(WebPageDrawTest, ABackgroundOfManyCopiesIsFilledAtOnce) {
    const auto picture = sixColours();
    const Rect part = Rect::make(0, 1500, 320, 30);
    const auto operations = [&](const std::string& background) {
        return drawingOperations(
            *pageWithPicture("<div style=\"height:3000px;background:url(t.png) " + background + "\"></div>",
                             picture),
            part);
    };
    const int once = operations("no-repeat 0 1500px");
    EXPECT_GT(once, 0);
    EXPECT_EQ(operations("repeat"), once);
    EXPECT_EQ(operations("repeat;background-size:1px"), once);
}

// Lengths at int's very ends place words and borders at its ends: the page still lays out and draws, the
// paragraph after them included.
TEST(WebPageDrawTest, WordsAndBordersAtIntsEndsAreDrawn) {
    const char* const bodies[] = {
        "<p style=\"width:2147483647px;text-indent:2147483647px\">交通 a b</p>",
        "<p style=\"text-indent:-2147483647px\">交通 a b</p>",
        "<div style=\"border:2147483647px solid red\">x</div>",
        "<div style=\"border:solid red;border-width:2147483000px;height:2147483000px\">x</div>",
    };
    for (const char* body : bodies) {
        WebPage page(std::string("<html><body style=\"margin:0\">") + body +
                         "<p id=\"after\">路面湿滑，请保持安全车距。</p></body></html>",
                     "", {});
        page.layOut({320, 568});
        const Rect shown = Rect::make(0, 0, 320, 568);
        EXPECT_FALSE(isUnpainted(partPixels(page, shown))) << body;
    }
}

// Styles a paragraph inherits reach each of its words, and the paragraph keeps the tag and attributes the
// page gave it.
TEST(WebPageDrawTest, ParagraphsPassTheirStylesToTheirWords) {
    const auto drawn = [](const std::string& body) {
        WebPage page("<html><body style=\"margin:0\">" + body + "</body></html>", "", {});
        page.layOut({320, 568});
        return pagePixelsDrawn(page, Rect::make(0, 0, 320, 568), Rect::make(0, 0, 320, 568));
    };
    const auto inherited = drawn(
        "<div style=\"text-transform:uppercase;color:#c00000;line-height:2;font-size:20px\">"
        "<p id=\"lead\">road <b>works</b> ahead 前方施工</p></div>");
    const auto ownStyle = drawn(
        "<div><p style=\"color:#c00000;line-height:2;font-size:20px\">ROAD <b>WORKS</b> AHEAD 前方施工</p>"
        "</div>");
    ASSERT_FALSE(isUnpainted(ownStyle));
    EXPECT_TRUE(inherited == ownStyle);

    WebPage page("<html><body><p id=\"lead\" class=\"news\">前方施工</p></body></html>", "", {});
    page.layOut({320, 568});
    const auto chain = page.elementsAt({20, 20});
    const auto paragraph =
        std::ranges::find_if(chain, [](const WebElement& element) { return element.tagName == "P"; });
    ASSERT_NE(paragraph, chain.end());
    EXPECT_EQ(paragraph->attributes.at("id"), "lead");
    EXPECT_EQ(paragraph->attributes.at("class"), "news");
}

}  // namespace
