#include "platform/services/web/WebPage.h"

#include "platform/ui/draw/RenderSurface.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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
