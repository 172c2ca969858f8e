/*
 * Draws small view trees into surfaces in memory and checks chosen pixels, whole frames or a
 * stored reference picture. View frames are in points while pixels are read in device pixels, so
 * tests at other scales multiply by the scale before reading. Most tests build a white screen, add
 * coloured boxes and go through rendered(); others call the renderer directly to redraw a part, to
 * draw over an earlier frame or to show the windows of the screen. Windows, animations and the
 * status bar are shared state of the application, which is why those tests show windows, advance
 * the run loop or put the status bar back.
 */
#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/view/GradientLayer.h"
#include "platform/ui/view/StatusBar.h"
#include "platform/ui/view/View.h"
#include "platform/ui/view/Window.h"
#include "tests/support/AppTestFixture.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/TestFiles.h"

#include <cairo/cairo.h>  // the counting view draws with cairo

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <numeric>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Pixels are 0xAARRGGBB, and the two Color values below are the same red and blue with components
// from 0 to 1.
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr Color kRedColor{1, 0, 0, 1};
constexpr Color kBlueColor{0, 0, 1, 1};

using testsupport::largestChannelDifference;

::testing::AssertionResult near(std::uint32_t actual, std::uint32_t expected, int tolerance = 1) {
    // The default tolerance of 1 allows for rounding in a blend, where half of 255 may come out as
    // 0x7F or 0x80.
    if (largestChannelDifference(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hex << "pixel 0x" << actual << ", expected 0x" << expected;
}

std::shared_ptr<View> box(Rect frame, Color color) {
    auto view = std::make_shared<View>(frame);
    view->setBackgroundColor(color);
    return view;
}

// A 100 x 100 white screen to put views on.
std::shared_ptr<View> whiteScreen() {
    return box(Rect::make(0, 0, 100, 100), Color::white(1, 1));
}

// The surface takes its size from the bounds, so the root's own frame origin plays no part: a 100
// x 100 root at scale 2 gives 200 x 200 pixels.
std::unique_ptr<RenderSurface> rendered(const View& root, double scale = 1) {
    auto surface = RenderSurface::create(root.bounds().size, scale);
    Renderer::render(root, *surface);
    return surface;
}

// A picture drawn by code: a diagonal blend from one colour to another with a light disc in the middle.
std::shared_ptr<Image> picture(int side, Color from, Color to) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Runs from 0 in the top left corner to just under 1 in the bottom right: for a side
            // of 64 the last pixel has 126 / 128 = 0.98.
            const double t = double(x + y) / (2.0 * side);
            const double dx = x - side / 2.0, dy = y - side / 2.0;
            const double light = std::hypot(dx, dy) < side / 4.0 ? 0.35 : 0;
            const auto mix = [&](double a, double b) {
                // The cap keeps a channel within its eight bits where the disc brightens it.
                // Without it 0.9 + 0.35 = 1.25 would give 319 and spill into the channel above.
                return std::uint32_t(std::lround(255 * std::min(1.0, a + (b - a) * t + light)));
            };
            pixels.push_back(0xFF000000u | mix(from.red, to.red) << 16 | mix(from.green, to.green) << 8 |
                             mix(from.blue, to.blue));
        }
    }
    return Image::fromPixels(side, side, std::move(pixels));
}

std::shared_ptr<Label> label(Rect frame, std::string text, Font font, Color color,
                             TextAlignment alignment = TextAlignment::Left) {
    auto view = std::make_shared<Label>(frame);
    view->setText(std::move(text));
    view->setFont(font);
    view->setTextColor(color);
    view->setTextAlignment(alignment);
    return view;
}

// A screen with every kind of drawing the app's screens use: a gradient header with a title, rounded
// bordered tiles with pictures and captions, a shadowed strip, a turned badge and a half-transparent overlay.
std::shared_ptr<View> composedScreen() {
    // The order in which subviews are added below is the order they are drawn in. Any change to a
    // frame, colour, text or font here changes the picture that the reference is compared with.
    auto screen = box(Rect::make(0, 0, 320, 280), Color::fromRGBA255(240, 240, 244));

    auto header = std::make_shared<View>(Rect::make(0, 0, 320, 64));
    auto gradient = std::make_shared<GradientLayer>();
    gradient->setFrame(Rect::make(0, 0, 320, 64));
    // The lower end has an alpha of 60 out of 255, so the grey of the screen shows through the
    // header there.
    gradient->setColors({Color::fromRGBA255(20, 90, 200), Color::fromRGBA255(20, 90, 200, 60)});
    header->layer().addSublayer(gradient);
    header->addSubview(label(Rect::make(0, 20, 320, 40), "交通违法查询", Font::boldSystemFont(20),
                             Color::white(1, 1), TextAlignment::Center));
    screen->addSubview(header);

    const char* captions[] = {"路况监控", "违章查询", "限行提醒"};
    const Color tints[][2] = {{{0.9, 0.3, 0.2, 1}, {0.9, 0.8, 0.2, 1}},
                              {{0.2, 0.6, 0.3, 1}, {0.1, 0.3, 0.8, 1}},
                              {{0.5, 0.2, 0.7, 1}, {0.9, 0.4, 0.6, 1}}};
    for (int i = 0; i < 3; ++i) {
        // Tiles start at x 14, 116 and 218. With a width of 88 that leaves 14 points between them
        // and 320 - 306 = 14 at the right.
        auto tile = box(Rect::make(14 + i * 102, 78, 88, 104), Color::white(1, 1));
        tile->layer().setCornerRadius(12);
        tile->layer().setBorderWidth(1.5);
        tile->layer().setBorderColor(Color::fromRGBA255(180, 180, 190));
        // The picture is as wide as the tile and starts at its top, so without clipping it would
        // cover the rounded upper corners.
        tile->setClipsToBounds(true);
        auto pictureButton = std::make_shared<Button>(Rect::make(0, 0, 88, 76));
        pictureButton->setBackgroundImage(picture(64, tints[i][0], tints[i][1]));
        tile->addSubview(pictureButton);
        tile->addSubview(label(Rect::make(0, 78, 88, 24), captions[i], Font::systemFont(14),
                               Color::fromRGBA255(50, 50, 60), TextAlignment::Center));
        screen->addSubview(tile);
    }

    auto strip = box(Rect::make(10, 200, 300, 44), Color::white(1, 1));
    strip->layer().setCornerRadius(6);
    strip->layer().setShadowOpacity(0.6);
    strip->layer().setShadowOffset({0, 3});
    strip->layer().setShadowRadius(5);
    strip->addSubview(label(Rect::make(12, 0, 276, 44), "京A12345 今日限行 Beijing traffic",
                            Font::systemFont(15), Color::fromRGBA255(30, 30, 30)));
    screen->addSubview(strip);

    auto badge = box(Rect::make(268, 66, 40, 22), Color::fromRGBA255(220, 40, 40));
    // Half of the height of 22, which makes the ends of the badge half circles.
    badge->layer().setCornerRadius(11);
    // A twelfth of pi is 15 degrees, so the edges and the text of the badge fall between pixels
    // and need smoothing.
    badge->setTransform(AffineTransform::makeRotation(std::numbers::pi / 12));
    badge->addSubview(label(Rect::make(0, 0, 40, 22), "新", Font::boldSystemFont(13), Color::white(1, 1),
                            TextAlignment::Center));
    screen->addSubview(badge);

    // Lies over parts of the second and third tile and of the strip, so the group fade is tested
    // above pictures, borders and text.
    auto overlay = box(Rect::make(170, 150, 140, 80), Color::white(0, 1));
    overlay->setAlpha(0.5);
    overlay->addSubview(label(Rect::make(0, 0, 140, 80), "半透明遮罩", Font::systemFont(18),
                              Color::white(1, 1), TextAlignment::Center));
    screen->addSubview(overlay);
    return screen;
}

class RendererTest : public testsupport::AppTest {};

}  // namespace

TEST_F(RendererTest, ComposedScreenMatchesItsReferencePicture) {
    // At scale 2 the 320 x 280 points become 640 x 560 pixels. The size is asserted first, so a
    // wrong one stops the test before the pictures are compared.
    const auto image = Renderer::snapshot(*composedScreen(), 2);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), 640);
    ASSERT_EQ(image->height(), 560);
    EXPECT_TRUE(
        testsupport::matchesReferencePicture(*image, "platform/ui/draw/reference/composed_screen.png"));
}

TEST_F(RendererTest, FillsBackgroundsAtEveryScale) {
    auto screen = whiteScreen();
    screen->addSubview(box(Rect::make(10, 20, 30, 40), kRedColor));
    struct Case {
        double scale;
        Point point;  // in points
        std::uint32_t expected;
    };
    // The box spans x 10 to 40 and y 20 to 60. Points just inside and just outside are tried: 39.5
    // at scale 2 is pixel 79, the last red column, and 40 is pixel 80, the first white one.
    const Case cases[] = {
        {1, {10, 20}, kRed}, {1, {39.5, 59.5}, kRed}, {1, {40, 30}, kWhite}, {1, {9.5, 30}, kWhite},
        {2, {10, 20}, kRed}, {2, {39.5, 59.5}, kRed}, {2, {40, 30}, kWhite}, {2, {25, 60}, kWhite},
    };
    for (const auto& c : cases) {
        const auto surface = rendered(*screen, c.scale);
        ASSERT_EQ(surface->pixelWidth(), int(100 * c.scale));
        EXPECT_TRUE(near(surface->pixel(int(c.point.x * c.scale), int(c.point.y * c.scale)), c.expected))
            << c.scale << " at " << c.point.x << "," << c.point.y;
    }
}

TEST_F(RendererTest, ClipsSubviewsToBoundsAndRoundedCornersOnlyWhenAsked) {
    struct Case {
        bool clips;
        double cornerRadius;
        Point point;
        std::uint32_t expected;
    };
    // The child covers x 0 to 70 and y 0 to 40 of the screen, its parent 10 to 50 both ways. With
    // radius 15 the corner's circle is centred on (25, 25); the middle of pixel (11, 11) lies
    // about 19 away from it, hence outside.
    const Case cases[] = {
        {false, 0, {60, 30}, kBlue},  // the child reaches past its parent
        {true, 0, {60, 30}, kWhite},  {true, 0, {45, 30}, kBlue},
        {true, 15, {11, 11}, kWhite},  // cut off by the rounded corner
        {true, 15, {25, 25}, kBlue},  {false, 15, {11, 11}, kBlue},
    };
    for (const auto& c : cases) {
        auto screen = whiteScreen();
        auto parent = box(Rect::make(10, 10, 40, 40), kRedColor);
        parent->setClipsToBounds(c.clips);
        parent->layer().setCornerRadius(c.cornerRadius);
        parent->addSubview(box(Rect::make(-10, -10, 70, 40), kBlueColor));
        screen->addSubview(parent);
        EXPECT_TRUE(near(rendered(*screen)->pixel(int(c.point.x), int(c.point.y)), c.expected))
            << c.clips << " radius " << c.cornerRadius << " at " << c.point.x << "," << c.point.y;
    }
}

// A translucent view fades as one picture: where its children overlap, the one in front hides the other.
TEST_F(RendererTest, TranslucentViewsFadeAsOneGroup) {
    auto screen = whiteScreen();
    auto group = std::make_shared<View>(Rect::make(0, 0, 100, 100));
    group->setAlpha(0.5);
    group->addSubview(box(Rect::make(0, 0, 60, 60), kRedColor));
    group->addSubview(box(Rect::make(40, 40, 60, 60), kBlueColor));
    screen->addSubview(group);
    const auto surface = rendered(*screen);
    // Fading each box by itself would let red through here: blue at half over 0xFFFF8080 gives
    // about 0xFF8040C0.
    EXPECT_TRUE(near(surface->pixel(50, 50), 0xFF8080FF));  // blue at half over white, no red
    EXPECT_TRUE(near(surface->pixel(10, 10), 0xFFFF8080));
    // The group has no background, so where neither box lies the screen stays as it was.
    EXPECT_TRUE(near(surface->pixel(90, 10), kWhite));
}

// A translucent view is blended from a group no larger than its tree can draw on; whatever of the tree
// lies outside its bounds (unclipped subviews, moved, enlarged or scrolled; a shadow) still shows, at
// whole device pixels and at every scale.
TEST_F(RendererTest, TranslucentViewsFadeEverythingTheirTreeDraws) {
    constexpr std::uint32_t kHalfRed = 0xFFFF8080;
    struct Case {
        const char* what;
        std::function<void(View& fading)> build;
        Point at;
        std::uint32_t expected;
    };
    // The fading view covers 10 to 30 on the screen in both directions, and the points looked at
    // lie outside that square. A group cut to the view's bounds would leave them white.
    const Case cases[] = {
        {"subview beyond the bounds",
         [](View& fading) { fading.addSubview(box(Rect::make(50, 50, 20, 20), kRedColor)); },
         {65, 65},
         kHalfRed},
        {"grandchild beyond both",
         [](View& fading) {
             auto child = std::make_shared<View>(Rect::make(15, 15, 5, 5));
             // The offsets add up: 10 + 15 + 40 = 65, so the red box covers 65 to 75 on the screen
             // although both of its ancestors end at 30.
             child->addSubview(box(Rect::make(40, 40, 10, 10), kRedColor));
             fading.addSubview(child);
         },
         {70, 70},
         kHalfRed},
        {"enlarged subview",
         [](View& fading) {
             auto grown = box(Rect::make(0, 0, 10, 10), kRedColor);
             // Enlarged, the box is 60 points across, three times the side of the fading view, so
             // part of it must fall outside.
             grown->setTransform(AffineTransform::makeScale(6, 6));
             fading.addSubview(grown);
         },
         {42, 42},
         kHalfRed},
        {"picture its mode pushes out",
         [](View& fading) {
             auto picture = std::make_shared<ImageView>(Rect::make(0, 0, 10, 10));
             // This mode keeps the picture at its own size: 60 points centred on a view of 10
             // reach 25 beyond it on each side, up to 45 on the screen.
             picture->setContentMode(ContentMode::Center);
             picture->setImage(Image::fromPixels(60, 60, std::vector<std::uint32_t>(3600, kRed)));
             fading.addSubview(picture);
         },
         {40, 40},
         kHalfRed},
        {"scrolled content",
         [](View& fading) {
             // A bounds origin of -50 moves the content down by 50, so the box shows at y 10 + 50
             // = 60 to 70, below the view itself.
             fading.setBounds(Rect::make(0, -50, 20, 20));
             fading.addSubview(box(Rect::make(0, 0, 10, 10), kRedColor));
         },
         {12.5, 62.5},
         kHalfRed},
        {"shadow",
         [](View& fading) {
             fading.setBackgroundColor(kBlueColor);
             fading.layer().setShadowOpacity(1);
             // Without blur the shadow is a sharp copy moved by 50 points, covering 60 to 80.
             // Black at half over white gives the expected grey.
             fading.layer().setShadowRadius(0);
             fading.layer().setShadowOffset({50, 50});
         },
         {65, 65},
         0xFF808080},
    };
    // Scale 1.5 puts some edges between device pixels: the grandchild's box starts at 65 * 1.5 =
    // 97.5.
    for (const double scale : {1.0, 1.5, 2.0}) {
        for (const auto& c : cases) {
            auto screen = whiteScreen();
            auto fading = std::make_shared<View>(Rect::make(10, 10, 20, 20));
            fading->setAlpha(0.5);
            c.build(*fading);
            screen->addSubview(fading);
            const auto surface = rendered(*screen, scale);
            EXPECT_TRUE(near(surface->pixel(int(c.at.x * scale), int(c.at.y * scale)), c.expected, 2))
                << c.what << " at scale " << scale;
        }
    }
}

TEST_F(RendererTest, HiddenAndFullyTransparentViewsAndTheirSubviewsAreNotDrawn) {
    // Each change takes the whole subtree off the screen. The scale of 0 matters beyond the view
    // itself: cairo rejects a matrix that cannot be inverted, and a context in error ignores all
    // later drawing.
    const std::function<void(View&)> hide[] = {
        [](View& v) { v.setHidden(true); },
        [](View& v) { v.setAlpha(0); },
        [](View& v) { v.setTransform(AffineTransform::makeScale(0, 1)); },  // squashed flat
        [](View& v) {
            // Comparisons with a value that is not a number are false, so such a position can slip
            // past plain range checks.
            v.setCenter({std::numeric_limits<double>::quiet_NaN(), 0});
        },
    };
    for (const auto& change : hide) {
        auto screen = whiteScreen();
        auto parent = box(Rect::make(10, 10, 50, 50), kRedColor);
        parent->addSubview(box(Rect::make(0, 0, 20, 20), kBlueColor));
        screen->addSubview(parent);
        change(*parent);
        const auto surface = rendered(*screen);
        // The first pixel lies in the child and the second in the parent alone, so a child drawn
        // without its parent would also be noticed.
        EXPECT_TRUE(near(surface->pixel(15, 15), kWhite));
        EXPECT_TRUE(near(surface->pixel(40, 40), kWhite));
    }
}

// A view filling itself green in its content, counting how often it is drawn.
class CountingView : public View {
public:
    using View::View;
    // Paints without a shape of its own, so the clip set by the renderer decides what turns green.
    void drawContent(cairo_t* context) const override {
        ++draws;
        cairo_set_source_rgb(context, 0, 1, 0);
        cairo_paint(context);
    }
    // Mutable because drawing is const and still has to count.
    mutable int draws = 0;
};

TEST_F(RendererTest, WhatAnOpaqueViewHidesOverTheWholeRedrawnAreaIsNotDrawn) {
    struct Case {
        std::string cover;
        Rect frame;
        std::function<void(View&)> change;
        bool drawsUnder;
    };
    const auto nothing = [](View&) {};
    // The redrawn area is the square from 20 to 60. The rounded, turned and parent-clipped covers
    // still reach over all of it, yet the view below is expected to be drawn: just an unfaded,
    // upright, square-cornered cover counts as hiding. At scale 2 the cover at 20.25 starts at
    // pixel 40.5 and fills half of the first column, which would leave a gap if the view below
    // were skipped.
    const Case cases[] = {
        {"opaque around the area", Rect::make(10, 10, 60, 60), nothing, false},
        {"opaque over exactly the area", Rect::make(20, 20, 40, 40), nothing, false},
        {"a quarter point short of the area", Rect::make(20.25, 20, 40, 40), nothing, true},
        {"a translucent colour", Rect::make(10, 10, 60, 60),
         [](View& v) {
             v.setBackgroundColor({1, 0, 0, 0.99});
         },
         true},
        {"faded", Rect::make(10, 10, 60, 60), [](View& v) { v.setAlpha(0.99); }, true},
        {"rounded", Rect::make(10, 10, 60, 60), [](View& v) { v.layer().setCornerRadius(4); }, true},
        {"hidden", Rect::make(10, 10, 60, 60), [](View& v) { v.setHidden(true); }, true},
        {"turned", Rect::make(10, 10, 60, 60),
         [](View& v) { v.setTransform(AffineTransform::makeRotation(0.01)); }, true},
        {"within its parent's rounded corners", Rect::make(10, 10, 60, 60),
         [](View& v) {
             // Works because the change is applied after the cover was added. With no parent it
             // would return early and leave a plain opaque cover, which does hide the view below.
             auto parent = v.superview();
             if (!parent) return;
             parent->setClipsToBounds(true);
             parent->layer().setCornerRadius(30);
         },
         true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.cover);
        auto screen = whiteScreen();
        auto under = std::make_shared<CountingView>(Rect::make(5, 5, 90, 90));
        auto cover = box(each.frame, kRedColor);
        screen->addSubview(under);
        screen->addSubview(cover);
        each.change(*cover);
        // A fresh surface for each case, drawn once, so the count is 0 or 1.
        auto surface = RenderSurface::create(screen->bounds().size, 2);
        ASSERT_TRUE(surface);
        Renderer::render(*screen, *surface, Rect::make(20, 20, 40, 40));
        EXPECT_EQ(under->draws, each.drawsUnder ? 1 : 0);
        if (!each.drawsUnder) {
            // Pixel 41 is point 20.5, just inside the corner of the redrawn area. It must show the
            // cover even though what lies below was skipped.
            EXPECT_EQ(surface->pixel(41, 41), kRed);
        }
    }
}

// A frame is not cleared first where the root's opaque fill covers each pixel it redraws; wherever it does
// not, nothing of the frame before may show through, whether a view or the screen's windows are drawn.
TEST_F(RendererTest, NothingOfTheFrameBeforeShowsThrough) {
    struct Case {
        std::string root;
        Rect frame;
        std::function<void(View&)> change;
    };
    const auto nothing = [](View&) {};
    // In the second case the root ends at 50.25 * 2 = 100.5 pixels, so its fill covers half of the
    // last column and an old frame could remain there.
    const Case cases[] = {
        {"opaque", Rect::make(0, 0, 50, 40), nothing},
        {"opaque, a quarter point past whole pixels", Rect::make(0, 0, 50.25, 40), nothing},
        {"a translucent colour", Rect::make(0, 0, 50, 40),
         [](View& v) {
             v.setBackgroundColor({0, 0, 1, 0.5});
         }},
        {"faded", Rect::make(0, 0, 50, 40), [](View& v) { v.setAlpha(0.5); }},
        {"rounded", Rect::make(0, 0, 50, 40), [](View& v) { v.layer().setCornerRadius(8); }},
        {"hidden", Rect::make(0, 0, 50, 40), [](View& v) { v.setHidden(true); }},
    };
    const auto pixels = [](const RenderSurface& surface) {
        return surface.copyPixels({0, 0, surface.pixelWidth(), surface.pixelHeight()});
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.root);
        const auto root = box(each.frame, kBlueColor);
        each.change(*root);
        const auto fresh = rendered(*root, 2);
        // A red frame of the same size plays the frame before. Drawing the root over it must give
        // the same pixels as on a new surface, and any trace of red makes the two differ.
        const auto drawnOver = rendered(*box(Rect{{0, 0}, root->bounds().size}, kRedColor), 2);
        Renderer::render(*root, *drawnOver);
        EXPECT_EQ(pixels(*drawnOver), pixels(*fresh));

        const auto window = std::make_shared<Window>(each.frame);
        window->setBackgroundColor(kBlueColor);
        each.change(*window);
        window->makeKeyAndVisible();
        // A quarter point wider than most of the windows, so even an opaque window leaves a strip
        // at the right that it does not cover.
        const auto screen = RenderSurface::create({50.25, 40}, 2);
        Renderer::renderScreen(*screen);
        // The first drawing goes to a new surface and serves as the expectation. The red frame is
        // then drawn over it and the screen drawn once more.
        const auto shownAfresh = pixels(*screen);
        Renderer::render(*box(Rect::make(0, 0, 50.25, 40), kRedColor), *screen);
        Renderer::renderScreen(*screen);
        EXPECT_EQ(pixels(*screen), shownAfresh);
    }
}

TEST_F(RendererTest, DirtyRegionRedrawsOnlyThePixelsItTouches) {
    auto screen = whiteScreen();
    auto top = box(Rect::make(0, 0, 100, 44), kRedColor);
    auto bottom = box(Rect::make(0, 50, 100, 44), kRedColor);
    screen->addSubview(top);
    screen->addSubview(bottom);
    const auto surface = rendered(*screen, 2);
    // Both boxes change colour but just the upper one lies in the region, so the lower one has to
    // keep its old red until it is redrawn.
    top->setBackgroundColor(kBlueColor);
    bottom->setBackgroundColor(kBlueColor);
    Renderer::render(*screen, *surface, Rect::make(0, 0, 100, 44));
    EXPECT_TRUE(near(surface->pixel(100, 40), kBlue));
    // The region ends at 44 points, which is pixel row 88 at scale 2: row 87 is the last redrawn
    // and row 88 the first left alone.
    EXPECT_TRUE(near(surface->pixel(100, 87), kBlue));
    EXPECT_TRUE(near(surface->pixel(100, 88), kWhite));
    EXPECT_TRUE(near(surface->pixel(100, 120), kRed));  // outside the region: still the old frame

    // A region off the surface, not a number or without end changes nothing.
    for (const Rect& nowhere : {Rect::make(200, 200, 10, 10), Rect::make(std::nan(""), 0, 10, 10),
                                Rect::make(0, 0, std::numeric_limits<double>::infinity(), 10)}) {
        // The lower box is blue by now, so if such a region were taken for the whole surface, this
        // pixel would turn blue.
        Renderer::render(*screen, *surface, nowhere);
        EXPECT_TRUE(near(surface->pixel(100, 120), kRed));
    }
}

TEST_F(RendererTest, DrawsWhatTheScreenShowsWhileAnAnimationRuns) {
    auto window = std::make_shared<Window>(Rect::make(0, 0, 100, 100));
    window->setBackgroundColor(Color::white(1, 1));
    window->makeKeyAndVisible();
    auto moving = box(Rect::make(0, 0, 20, 20), kRedColor);
    window->addSubview(moving);
    // The centre starts at (10, 10) and is set to (70, 10) at once, while the shown position moves
    // there over a second.
    ViewAnimation::animate(1.0, 0, AnimationOptionCurveLinear, [&] { moving->setCenter({70, 10}); });
    RunLoop::main().advance(0.5);
    const auto surface = rendered(*window);
    EXPECT_TRUE(near(surface->pixel(40, 10), kRed));  // halfway: the centre at 40
    // White here shows that the position on the way is drawn and not the final one, which is
    // already set on the view.
    EXPECT_TRUE(near(surface->pixel(70, 10), kWhite));
    EXPECT_TRUE(near(surface->pixel(5, 10), kWhite));
}

TEST_F(RendererTest, DrawnContentStretchesToTheShownSizeWhileAFrameAnimates) {
    auto window = std::make_shared<Window>(Rect::make(0, 0, 100, 100));
    window->setBackgroundColor(Color::white(1, 1));
    window->makeKeyAndVisible();
    std::vector<std::uint32_t> halves;  // red on the left, blue on the right
    // The remainder is the column in a row of ten, so columns 0 to 4 are red and 5 to 9 blue.
    for (int i = 0; i < 100; ++i) halves.push_back(i % 10 < 5 ? kRed : kBlue);
    auto thumbnail = std::make_shared<ImageView>(Image::fromPixels(10, 10, std::move(halves)));
    thumbnail->setFrame(Rect::make(0, 0, 20, 20));
    window->addSubview(thumbnail);
    ViewAnimation::animate(1.0, 0, AnimationOptionCurveLinear,
                           [&] { thumbnail->setFrame(Rect::make(0, 0, 100, 100)); });
    // Half of the way from 20 to 100 is 60, so the ten columns are stretched six times and the
    // seam moves to 5 * 6 = 30.
    RunLoop::main().advance(0.5);
    // Halfway the picture covers 60 x 60, its halves meeting at x 30.
    const auto surface = rendered(*window);
    EXPECT_TRUE(near(surface->pixel(20, 30), kRed));
    EXPECT_TRUE(near(surface->pixel(40, 30), kBlue));
    // The final frame would cover this pixel, so it tells the shown size from the one already set.
    EXPECT_TRUE(near(surface->pixel(70, 30), kWhite));
}

TEST_F(RendererTest, ScreenShowsWindowsBackToFrontAtTheirPlaces) {
    auto back = std::make_shared<Window>(Rect::make(0, 0, 100, 100));
    back->setBackgroundColor(kRedColor);
    auto alert = std::make_shared<Window>(Rect::make(50, 50, 20, 20));
    alert->setBackgroundColor(kBlueColor);
    alert->setWindowLevel(WindowLevelAlert);
    // It is not made visible, so its white must not appear although it would cover the whole
    // screen.
    auto hidden = std::make_shared<Window>(Rect::make(0, 0, 100, 100));
    hidden->setBackgroundColor(Color::white(1, 1));
    alert->makeKeyAndVisible();
    // Order of showing alone would put this window over the alert; the window level has to win.
    back->makeKeyAndVisible();  // shown last, but on a lower level
    auto surface = RenderSurface::create({100, 100}, 1);
    Renderer::renderScreen(*surface);
    EXPECT_TRUE(near(surface->pixel(10, 10), kRed));
    EXPECT_TRUE(near(surface->pixel(60, 60), kBlue));
    EXPECT_TRUE(near(surface->pixel(75, 60), kRed));

    // The status bar goes over every window while it shows; black opaque is a black strip.
    StatusBar::setStyle(StatusBarStyle::BlackOpaque);
    StatusBar::setHidden(false);
    Renderer::renderScreen(*surface);
    // The bar's state is static and outlasts the test, so it is put back as soon as the frame is
    // drawn. The pixels checked below are already in the surface.
    StatusBar::setHidden(true);
    StatusBar::setStyle(StatusBarStyle::Default);
    EXPECT_TRUE(near(surface->pixel(1, 1), 0xFF000000));
    EXPECT_TRUE(near(surface->pixel(10, 30), kRed));
}

TEST_F(RendererTest, DrawsBordersGradientsShadowsAndContent) {
    auto screen = whiteScreen();
    auto bordered = box(Rect::make(0, 0, 40, 40), kRedColor);
    bordered->layer().setBorderWidth(4);
    bordered->layer().setBorderColor(kBlueColor);
    screen->addSubview(bordered);

    auto fading = std::make_shared<View>(Rect::make(50, 0, 40, 40));
    auto gradient = std::make_shared<GradientLayer>();
    gradient->setFrame(Rect::make(0, 0, 40, 40));
    // The lower colour is red with no alpha, so the blend fades out without changing hue and its
    // middle over white is 0xFFFF8080.
    gradient->setColors({kRedColor, {1, 0, 0, 0}});
    fading->layer().addSublayer(gradient);
    screen->addSubview(fading);

    auto shadowed = box(Rect::make(0, 50, 30, 30), kBlueColor);
    shadowed->layer().setShadowOpacity(1);
    // Without blur the shadow has sharp edges: moved by 5 it covers x 5 to 35 and y 55 to 85.
    // Pixel (32, 82) is in the shadow but off the box, and (36, 88) is past both.
    shadowed->layer().setShadowRadius(0);
    shadowed->layer().setShadowOffset({5, 5});
    screen->addSubview(shadowed);

    auto button = std::make_shared<Button>(Rect::make(50, 50, 40, 40));
    // The 10 x 10 image sits at its own size in the middle of the button, from 65 to 75, so pixel
    // 62 beside it stays white.
    button->setImage(Image::fromPixels(10, 10, std::vector<std::uint32_t>(100, kBlue)));
    screen->addSubview(button);

    const auto surface = rendered(*screen);
    struct Case {
        const char* what;
        int x, y;
        std::uint32_t expected;
        int tolerance;
    };
    // The gradient needs a wider tolerance because pixels are sampled at their middles: row 0 lies
    // at 0.5 / 40 of the way, which is already about 3 of 255 levels off the pure end colour.
    const Case cases[] = {
        {"border", 1, 20, kBlue, 1},
        {"fill inside the border", 20, 20, kRed, 1},
        {"gradient top", 70, 0, kRed, 8},
        {"gradient middle", 70, 20, 0xFFFF8080, 8},
        {"gradient bottom", 70, 39, kWhite, 8},
        {"shadow", 32, 82, 0xFF000000, 1},
        {"under the shadow", 36, 88, kWhite, 1},
        {"button image", 70, 70, kBlue, 1},
        {"beside the image", 62, 70, kWhite, 1},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(near(surface->pixel(c.x, c.y), c.expected, c.tolerance)) << c.what;
}

TEST_F(RendererTest, LabelsDrawTheirTextInTheirColour) {
    auto screen = whiteScreen();
    screen->addSubview(label(Rect::make(0, 0, 100, 40), "交通", Font::boldSystemFont(30), kRedColor));
    const auto surface = rendered(*screen);
    // Counts pixels of exactly the full colour. Smoothed edges of the strokes are a mix with white
    // and do not count.
    int red = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x) red += surface->pixel(x, y) == kRed;
    EXPECT_GT(red, 100);
    EXPECT_TRUE(near(surface->pixel(90, 20), kWhite));  // two characters of 30 points end before 90
}

// The weather shows temperatures as "6℃": the Chinese face lists that sign but draws it blank, so it
// must come from the fallback face.
TEST_F(RendererTest, TheDegreeCelsiusSignIsDrawn) {
    auto screen = whiteScreen();
    screen->addSubview(label(Rect::make(0, 0, 100, 40), "℃", Font::systemFont(30), kRedColor));
    const auto surface = rendered(*screen);
    int red = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x) red += surface->pixel(x, y) == kRed;
    // A sign drawn blank leaves the count at 0, so even a low limit tells the two faces apart.
    EXPECT_GT(red, 20);
}

TEST_F(RendererTest, WritesAnyViewAsPng) {
    auto screen = whiteScreen();
    screen->addSubview(box(Rect::make(10, 10, 20, 20), kRedColor));
    const auto path = home() / "shot.png";
    ASSERT_TRUE(Renderer::writePNG(*screen, path, 2));
    const auto image = Image::decode(*testsupport::readTestFile(path));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 200);
    // Pixel 30 is point 15, inside the red box; pixel 80 is point 40, beyond its end at 30. This
    // confirms that the scale went into the file.
    EXPECT_TRUE(near(image->pixel(30, 30), kRed));
    EXPECT_TRUE(near(image->pixel(80, 80), kWhite));

    // Two failures are reported as false: a view without any area, and a path whose folders do not
    // exist and are not created.
    EXPECT_FALSE(Renderer::writePNG(View(Rect::make(0, 0, 0, 10)), home() / "empty.png", 2));
    EXPECT_FALSE(Renderer::writePNG(*screen, home() / "no" / "such" / "folder.png", 2));
}

TEST_F(RendererTest, SurfacesRefuseSizesAndScalesTheyCannotHold) {
    // The list holds a zero, a negative and a not-a-number size, scales that are zero, not a
    // number or too large, and sizes beyond the limit, such as 9000 x 9000 with 81 million pixels.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        Size size;
        double scale;
    } refused[] = {{{0, 10}, 1},    {{10, -1}, 1}, {{nan, 10}, 1},   {{10, 10}, 0},
                   {{10, 10}, nan}, {{10, 10}, 5}, {{20000, 10}, 1}, {{9000, 9000}, 1}};
    for (const auto& c : refused) EXPECT_FALSE(RenderSurface::create(c.size, c.scale)) << c.size.width;
    // Half points are fine as long as the scale makes them fit: 10.5 * 2 = 21 pixels.
    const auto surface = RenderSurface::create({10.5, 3}, 2);
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->pixelWidth(), 21);
    // Reading outside the surface gives a transparent 0. Column 21 is the first one past the last
    // valid index of 20.
    EXPECT_EQ(surface->pixel(-1, 0), 0u);
    EXPECT_EQ(surface->pixel(21, 0), 0u);
}
