#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/text/TextMeasurer.h"
#include "platform/ui/view/View.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace platform {
void PrintTo(const TextMetrics& metrics, std::ostream* out) {
    *out << metrics.size.width << " x " << metrics.size.height << ", " << metrics.lineCount << " lines";
}
}  // namespace platform

using namespace platform;

namespace {

const std::string kChinese = "交通违法查询";
const std::string kMixed = "京A12345 限行 Beijing traffic";
const std::string kThirtyCharacters = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";
constexpr double kNoLimit = 0;
constexpr auto kWrap = LineBreakMode::WordWrap;
constexpr auto kTail = LineBreakMode::TailTruncation;

TextMetrics measure(const std::string& text, Font font, Size limit, LineBreakMode mode = kWrap,
                    int lines = 0) {
    return TextMeasurer::shared().measure({text, font, limit, mode, lines});
}

}  // namespace

// The face is fixed by the app's own font configuration, so these numbers hold on every machine.
TEST(TextMetrics, ChineseAndMixedTextsMeasureTheSameEverywhere) {
    struct Case {
        const std::string& text;
        Font font;
        Size limit;
        TextMetrics expected;
    };
    const Case cases[] = {
        {kChinese, Font::systemFont(14), {}, {{84, 17}, 1}},
        {kChinese, Font::boldSystemFont(16), {}, {{96, 19}, 1}},
        {kMixed, Font::systemFont(12), {}, {{154, 15}, 1}},
        {kMixed, Font::systemFont(16), {}, {{206, 19}, 1}},
        {kMixed, Font::systemFont(16), {100, kNoLimit}, {{90, 57}, 3}},             // breaks between words
        {kThirtyCharacters, Font::systemFont(16), {100, kNoLimit}, {{96, 94}, 5}},  // between characters
        {kThirtyCharacters, Font::systemFont(16), {100, 40}, {{96, 38}, 2}},        // as many lines as fit
        {kThirtyCharacters, Font::systemFont(16), {100, 5}, {{96, 19}, 1}},         // at least one line
        {"", Font::systemFont(16), {100, 40}, {{0, 0}, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(measure(c.text, c.font, c.limit), c.expected) << c.text << " at " << c.font.pointSize;
}

TEST(TextMetrics, LineHeightGrowsWithTheSize) {
    const struct {
        double size;
        double lineHeight;
    } cases[] = {{12, 14.068}, {14, 16.413}, {16, 18.758}, {20, 23.447}};
    for (auto [size, lineHeight] : cases) {
        EXPECT_NEAR(Font::systemFont(size).lineHeight(), lineHeight, 0.001) << size;
        EXPECT_EQ(Font::boldSystemFont(size).lineHeight(), Font::systemFont(size).lineHeight()) << size;
    }
}

TEST(TextMetrics, TailTruncationEndsTheLastLineThatFitsWithAnEllipsis) {
    const Font font = Font::systemFont(16);
    // Five characters fit in 100 points; the ellipsis after them takes the rest of the line, where a cut
    // line ends after the fifth.
    EXPECT_EQ(measure(kThirtyCharacters, font, {100, kNoLimit}, kTail, 1), (TextMetrics{{100, 19}, 1}));
    EXPECT_EQ(measure(kThirtyCharacters, font, {100, kNoLimit}, kWrap, 1), (TextMetrics{{96, 19}, 1}));

    EXPECT_EQ(measure(kThirtyCharacters, font, {100, 40}, kTail), (TextMetrics{{100, 38}, 2}));
    // Line limits count lines across paragraphs, not within each.
    EXPECT_EQ(measure("甲\n乙\n丙\n丁", font, {100, kNoLimit}, kTail, 2).lineCount, 2);
    EXPECT_EQ(measure("甲\n乙\n丙\n丁", font, {100, kNoLimit}, kWrap, 2).lineCount, 2);
    // A text that fits is not touched.
    EXPECT_EQ(measure(kChinese, font, {100, 40}, kTail), measure(kChinese, font, {}));
}

TEST(TextMetrics, BadInputGivesAClearResult) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const TextMetrics unlimited = measure(kChinese, Font::systemFont(14), {});
    EXPECT_EQ(measure(kChinese, Font::systemFont(14), {nan, nan}), unlimited);
    EXPECT_EQ(measure(kChinese, Font::systemFont(14), {infinity, -5}), unlimited);
    EXPECT_EQ(measure(kChinese, Font::systemFont(nan), {}), unlimited);  // the default size, 14
    EXPECT_EQ(measure(kChinese, Font::systemFont(-3), {}), unlimited);
    EXPECT_EQ(measure(kChinese, Font::systemFont(14), {}, kTail, -2), unlimited);

    const TextMetrics broken =
        measure(std::string("\xff\xfe") + kChinese + std::string(1, '\0') + "x", Font{}, {});
    EXPECT_EQ(broken.lineCount, 1);
    EXPECT_GT(broken.size.width, measure(kChinese, Font{}, {}).size.width);
}

TEST(TextMeasurerCache, ReturnsTheSameResultAndKeysOnEveryInput) {
    TextMeasurer& measurer = TextMeasurer::shared();
    measurer.clearCache();
    const TextBlock block{kMixed, Font::systemFont(14), {120, 200}, kWrap, 0};
    const TextMetrics first = measurer.measure(block);
    EXPECT_EQ(measurer.measure(block), first);
    EXPECT_EQ(measurer.cachedCount(), 1u);
    EXPECT_EQ(first, layOutText(block));

    TextBlock other = block;
    other.font.bold = true;
    measurer.measure(other);
    other = block;
    other.limit.width = 60;
    EXPECT_NE(measurer.measure(other), first);
    other = block;
    other.numberOfLines = 1;
    EXPECT_NE(measurer.measure(other), first);
    EXPECT_EQ(measurer.cachedCount(), 4u);

    // Limits that all mean "none" share one entry.
    measurer.measure({kMixed, Font::systemFont(14), {0, 0}, kWrap, 0});
    measurer.measure({kMixed, Font::systemFont(14), {-1, std::nan("")}, kWrap, 0});
    EXPECT_EQ(measurer.cachedCount(), 5u);
}

namespace {

// A label showing the block at its limit's size, drawn at scale 2, as pixels.
std::vector<std::uint32_t> drawnLabelPixels(const TextBlock& block, TextAlignment alignment) {
    const auto root = std::make_shared<View>(Rect::make(0, 0, 200, 80));
    const auto label = std::make_shared<Label>(Rect{{0, 0}, block.limit});
    label->setText(block.text);
    label->setFont(block.font);
    label->setLineBreakMode(block.lineBreakMode);
    label->setNumberOfLines(block.numberOfLines);
    label->setTextAlignment(alignment);
    root->addSubview(label);
    const auto surface = RenderSurface::create(root->bounds().size, 2);
    Renderer::render(*root, *surface);
    return surface->copyPixels({0, 0, surface->pixelWidth(), surface->pixelHeight()});
}

}  // namespace

// A label's drawing takes the layout its measuring made, so it must be the layout of that very block: a
// label drawn just after its text was measured, or after another block of that text was, in any
// alignment, shows what a fresh layout of its own shows.
TEST(TextDrawing, ALabelDrawnAfterMeasuringShowsWhatAFreshLayoutShows) {
    const TextBlock block{kThirtyCharacters, Font::systemFont(15), {190, 60}, kTail, 0};
    TextBlock narrower = block;
    narrower.limit.width = 120;
    const TextAlignment alignments[] = {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right};
    TextMeasurer& measurer = TextMeasurer::shared();
    for (const TextAlignment alignment : alignments) {
        measurer.clearCache();
        measurer.measure(block);
        forgetLaidOutTexts();  // the measure stays known, its layout goes
        const auto afresh = drawnLabelPixels(block, alignment);
        measurer.clearCache();
        EXPECT_EQ(drawnLabelPixels(block, alignment), afresh) << int(alignment);
        measurer.measure(narrower);
        EXPECT_EQ(drawnLabelPixels(block, alignment), afresh) << int(alignment);
        EXPECT_NE(drawnLabelPixels(narrower, alignment), afresh) << int(alignment);
    }
}

// A row measures its text with room to spare for its height, sizes its label to that height and draws it:
// the label is measured and drawn from the layout the first measuring made. A label too short for the
// text cuts it, so it needs a layout of its own. Either way it shows what a fresh layout shows.
TEST(TextDrawing, ALabelSizedToItsMeasuredTextIsNotLaidOutAgain) {
    const struct {
        LineBreakMode mode;
        double linesCut;
        std::uint64_t layoutsToDraw;
    } cases[] = {{kTail, 0, 0}, {kWrap, 0, 0}, {kTail, 1, 1}, {kWrap, 1, 0}};
    TextMeasurer& measurer = TextMeasurer::shared();
    for (const auto& [mode, linesCut, layoutsToDraw] : cases) {
        const std::string name = std::to_string(int(mode)) + " cut " + std::to_string(int(linesCut));
        measurer.clearCache();
        const TextBlock roomy{kThirtyCharacters, Font::systemFont(15), {190, 20000}, mode, 0};
        TextBlock sized = roomy;
        sized.limit.height = measurer.measure(roomy).size.height - linesCut * sized.font.lineHeight();
        const std::uint64_t before = textsLaidOut();
        const auto drawn = drawnLabelPixels(sized, TextAlignment::Left);
        EXPECT_EQ(textsLaidOut() - before, layoutsToDraw) << name;
        measurer.clearCache();
        EXPECT_EQ(drawnLabelPixels(sized, TextAlignment::Left), drawn) << name;
    }
}

// Rows repeat short texts (a date, a unit): one layout draws them all.
TEST(TextDrawing, LabelsOfOneTextShareItsLayout) {
    TextMeasurer::shared().clearCache();
    const auto root = std::make_shared<View>(Rect::make(0, 0, 200, 100));
    for (const double top : {0, 30, 60}) {
        const auto label = std::make_shared<Label>(Rect::make(0, top, 200, 30));
        label->setText(kChinese);
        root->addSubview(label);
    }
    const auto surface = RenderSurface::create(root->bounds().size, 2);
    const std::uint64_t before = textsLaidOut();
    Renderer::render(*root, *surface);
    EXPECT_EQ(textsLaidOut() - before, 1u);
}

TEST(Label, SizeThatFitsWrapsAtTheWidthWithinItsLines) {
    auto label = std::make_shared<Label>(Rect::make(20, 20, 240, 40));
    label->setText(kThirtyCharacters);
    label->setFont(Font::boldSystemFont(19));
    EXPECT_EQ(label->sizeThatFits({240, 40}), (Size{240, 23}));  // one line by default, ending in "…"
    label->setNumberOfLines(0);
    EXPECT_EQ(label->sizeThatFits({240, 40}), (Size{228, 67}));
    label->setNumberOfLines(2);
    EXPECT_EQ(label->sizeThatFits({240, 40}), (Size{240, 45}));
    label->sizeToFit();
    EXPECT_EQ(label->frame(), Rect::make(20, 20, 240, 45));
}

TEST(Label, TextSitsVerticallyCentredAndAligned) {
    auto label = std::make_shared<Label>(Rect::make(0, 0, 200, 40));
    label->setText(kChinese);
    label->setFont(Font::systemFont(14));  // 84 x 17
    const struct {
        TextAlignment alignment;
        double x;
    } cases[] = {{TextAlignment::Left, 0}, {TextAlignment::Center, 58}, {TextAlignment::Right, 116}};
    for (auto [alignment, x] : cases) {
        label->setTextAlignment(alignment);
        EXPECT_EQ(label->textRect(), Rect::make(x, 11.5, 84, 17)) << int(alignment);
    }
    label->drawText(nullptr, {});  // nothing to draw into: no crash
}

TEST(Label, ShrinksToFitTheWidthButNoFurtherThanItsMinimumScale) {
    auto label = std::make_shared<Label>(Rect::make(0, 0, 100, 30));
    label->setFont(Font::boldSystemFont(20));
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(0.5);
    const struct {
        std::string text;
        double size;
    } cases[] = {
        {"查询", 20},             // fits: not shrunk
        {"交通违法查询", 16.5},   // the largest half-point size at which six characters fit in 100
        {kThirtyCharacters, 10},  // would need 3.3: stops at 20 x 0.5
    };
    for (const auto& c : cases) {
        label->setText(c.text);
        EXPECT_EQ(label->displayedFont(), Font::boldSystemFont(c.size)) << c.text;
    }
    label->setAdjustsFontSizeToFitWidth(false);
    EXPECT_EQ(label->displayedFont(), Font::boldSystemFont(20));
}

TEST(Label, ShrinksAWrappingTextUntilItsLinesFitTheHeight) {
    auto label = std::make_shared<Label>(Rect::make(0, 0, 148, 40));
    label->setNumberOfLines(0);
    label->setFont(Font::boldSystemFont(13));
    label->setAdjustsFontSizeToFitWidth(true);
    label->setText("东三环北路三元桥\n三元桥东向西方向双井桥北京站");
    const Font shrunk = label->displayedFont();
    EXPECT_LT(shrunk.pointSize, 13);
    EXPECT_LE(TextMeasurer::shared().measure({label->text(), shrunk, {148, 0}, kWrap, 0}).size.height, 40);
}
