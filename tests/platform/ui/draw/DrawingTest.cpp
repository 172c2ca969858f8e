/*
 * Draws views off screen and checks chosen pixels of the result, so layout, clipping, caching and
 * animation are tested through what reaches the picture. A test builds a view, takes a snapshot
 * through one helper and reads single pixels at spots worked out by hand from the geometry.
 * Colours are compared with a small tolerance per channel, or one channel stands for brightness on
 * a black ground. The animated cases first step the main run loop forward, then take the snapshot,
 * so the order of those two steps decides which moment is seen.
 */
#include "platform/core/RunLoop.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/animation/HaloLayer.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/PageControl.h"
#include "platform/ui/controls/Switch.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/draw/StretchableImage.h"
#include "tests/support/AppTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

using namespace platform;

namespace {

// Pixels are packed with alpha in the top byte, then red, green and blue. These three are opaque,
// so premultiplying by alpha would leave them unchanged.
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;

// A shift of 0 picks blue, 8 green, 16 red and 24 alpha: for 0xFF4CD964, shift 8 gives 0xD9, which
// is 217.
int channel(std::uint32_t pixel, int shift) {
    return int((pixel >> shift) & 0xFF);
}

::testing::AssertionResult near(std::uint32_t actual, std::uint32_t expected, int tolerance = 2) {
    // Alpha is compared as well, so a transparent pixel does not pass for an opaque one of the
    // same colour.
    for (int shift : {0, 8, 16, 24}) {
        if (std::abs(channel(actual, shift) - channel(expected, shift)) > tolerance)
            return ::testing::AssertionFailure()
                   << std::hex << "pixel 0x" << actual << ", expected 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}

// An image whose columns are `left` up to `split` and `right` from there on.
std::shared_ptr<Image> twoColumns(int width, int height, int split, std::uint32_t left, std::uint32_t right) {
    std::vector<std::uint32_t> pixels(size_t(width) * size_t(height));
    // Pixels lie row after row, so the remainder by the width is the column: at width 20 and split
    // 10, index 25 is column 5 of the second row and takes the left colour.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = int(i % size_t(width)) < split ? left : right;
    return Image::fromPixels(width, height, std::move(pixels));
}

// The scale of 1 gives one pixel a point, which lets the tests use view coordinates as pixel
// coordinates. The check here doesn't stop the test and a null image is still returned, so callers
// assert on it before reading pixels.
std::shared_ptr<Image> picture(const View& view) {
    auto image = Renderer::snapshot(view, 1);
    EXPECT_TRUE(image);
    return image;
}

}  // namespace

TEST(ImageViewDrawing, PlacesTheImageByItsContentMode) {
    // A 20 x 10 image, red on the left and blue on the right, in a white 40 x 40 view.
    struct Case {
        ContentMode mode;
        int x, y;
        std::uint32_t expected;
    };
    // Fit doubles the image to 40 x 20, leaving white above row 10 and from row 30 down. Center
    // keeps 20 x 10, covering columns 10 to 30 and rows 15 to 25. Fill scales by 4 to 80 x 40,
    // running from -20 to 60 across. In all four modes the colours meet at column 20.
    const Case cases[] = {
        {ContentMode::ScaleAspectFit, 10, 20, kRed},  {ContentMode::ScaleAspectFit, 30, 20, kBlue},
        {ContentMode::ScaleAspectFit, 20, 5, kWhite}, {ContentMode::ScaleAspectFit, 20, 35, kWhite},
        {ContentMode::ScaleToFill, 10, 2, kRed},      {ContentMode::ScaleToFill, 30, 37, kBlue},
        {ContentMode::Center, 12, 20, kRed},          {ContentMode::Center, 28, 20, kBlue},
        {ContentMode::Center, 5, 20, kWhite},         {ContentMode::Center, 20, 12, kWhite},
        {ContentMode::ScaleAspectFill, 1, 20, kRed},  {ContentMode::ScaleAspectFill, 38, 38, kBlue},
    };
    for (const auto& c : cases) {
        ImageView view(Rect::make(0, 0, 40, 40));
        view.setBackgroundColor({1, 1, 1, 1});
        view.setImage(twoColumns(20, 10, 10, kRed, kBlue));
        view.setContentMode(c.mode);
        const auto shot = picture(view);
        ASSERT_TRUE(shot);
        EXPECT_TRUE(near(shot->pixel(c.x, c.y), c.expected)) << int(c.mode) << " at " << c.x << "," << c.y;
    }
}

TEST(ImageViewDrawing, OverflowShowsOnlyWhereTheViewDoesNotClip) {
    // Aspect fill pushes a 40 x 10 image past a 20 x 20 view; the view sits in a white 60 x 20 parent.
    for (const bool clips : {false, true}) {
        // The parent is wider than the view so that overflow has somewhere to land. Fill doubles
        // the image to 80 x 20 about the view's middle at x = 30, so it would run from -10 to 70
        // with the colours meeting at 30.
        View parent(Rect::make(0, 0, 60, 20));
        parent.setBackgroundColor({1, 1, 1, 1});
        auto view = std::make_shared<ImageView>(Rect::make(20, 0, 20, 20));
        view->setImage(twoColumns(40, 10, 20, kRed, kBlue));
        view->setContentMode(ContentMode::ScaleAspectFill);
        view->setClipsToBounds(clips);
        parent.addSubview(view);
        const auto shot = picture(parent);
        ASSERT_TRUE(shot);
        // Column 25 lies inside the view, which covers 20 to 40, and is red either way. Columns 12
        // and 48 lie outside it and show the image only when clipping is off.
        EXPECT_TRUE(near(shot->pixel(25, 10), kRed)) << clips;
        EXPECT_TRUE(near(shot->pixel(12, 10), clips ? kWhite : kRed)) << clips;
        EXPECT_TRUE(near(shot->pixel(48, 10), clips ? kWhite : kBlue)) << clips;
    }
}

TEST(ImageViewDrawing, ShowsAnImagesPixelsAsTheyAreAfterTheyChange) {
    // The renderer keeps what it made of an image between frames; a change of the pixels, even into a new
    // buffer, must show in the next frame.
    const auto image = Image::fromPixels(4, 4, std::vector<std::uint32_t>(16, kRed));
    ImageView view(Rect::make(0, 0, 4, 4));
    view.setImage(image);
    // This first snapshot matters beyond its own check: it gives the renderer the chance to keep
    // something that the later edits make stale.
    const auto before = picture(view);
    ASSERT_TRUE(before);
    EXPECT_TRUE(near(before->pixel(2, 2), kRed));

    // Assigning a whole vector can swap the storage behind the image while its size stays 4 x 4.
    image->editPixels([](auto& pixels) { pixels = std::vector<std::uint32_t>(16, kBlue); });
    const auto after = picture(view);
    ASSERT_TRUE(after);
    EXPECT_TRUE(near(after->pixel(2, 2), kBlue));
    // Here one pixel, row 2 and column 2, is written in place. The buffer and its size stay the
    // same, so neither could reveal the change to the renderer.
    image->editPixels([](auto& pixels) { pixels[2 * 4 + 2] = kWhite; });
    const auto edited = picture(view);
    ASSERT_TRUE(edited);
    EXPECT_TRUE(near(edited->pixel(2, 2), kWhite));
}

TEST(ButtonDrawing, AStretchedBackgroundKeepsItsCaps) {
    // A 10 x 10 picture with 3-point blue caps at both ends and red between them, on a 100 x 20 button.
    std::vector<std::uint32_t> pixels(100);
    // Columns 0 to 2 and 7 to 9 are blue, 3 to 6 red, in every row.
    for (int i = 0; i < 100; ++i) pixels[size_t(i)] = (i % 10 < 3 || i % 10 >= 7) ? kBlue : kRed;
    const std::shared_ptr<const Image> art = Image::fromPixels(10, 10, std::move(pixels));
    struct Case {
        const char* name;
        bool capped;
        int x;
        std::uint32_t expected;
    };
    // With caps kept, blue covers 0 to 3 and 97 to 100, so 4 and 96 are already red. Stretched
    // plainly, the picture grows tenfold across and its left cap reaches 30, which makes 20 blue.
    const Case cases[] = {
        {"left cap", true, 1, kBlue},   {"past the left cap", true, 4, kRed},
        {"middle", true, 50, kRed},     {"before the right cap", true, 96, kRed},
        {"right cap", true, 98, kBlue}, {"a plain image stretches its caps too", false, 20, kBlue},
    };
    for (const auto& c : cases) {
        Button button(Rect::make(0, 0, 100, 20));
        if (c.capped) {
            button.setBackgroundImage(StretchableImage(art, {0, 3, 0, 3}));
        } else {
            button.setBackgroundImage(art);
        }
        // The same image object comes back whether it was set plainly or wrapped with caps; this
        // compares pointers, not pixels.
        EXPECT_EQ(button.currentBackgroundImage(), art) << c.name;
        const auto shot = picture(button);
        ASSERT_TRUE(shot);
        EXPECT_TRUE(near(shot->pixel(c.x, 10), c.expected)) << c.name;
    }
}

// Used by the tests that move the main run loop's time forward; the plain tests above and below
// need no clock.
class DrawingTest : public testsupport::AppTest {};

TEST_F(DrawingTest, TheLeadingSpokeIsTheBrightestAsTheIndicatorTurns) {
    ActivityIndicatorView indicator(ActivityIndicatorStyle::WhiteLarge);
    indicator.setBackgroundColor({0, 0, 0, 1});
    indicator.startAnimating();
    const double radius = indicator.bounds().width() / 2;
    for (const double wait : {0.0, 0.25, 0.5}) {
        // Waits add up, so the snapshots fall at 0, 0.25 and 0.75 seconds after the start.
        RunLoop::main().advance(wait);
        const int leader = indicator.leadingSpoke();
        const auto shot = picture(indicator);
        ASSERT_TRUE(shot);
        std::vector<int> brightness;
        for (int spoke = 0; spoke < ActivityIndicatorView::kSpokeCount; ++spoke) {
            // Spoke 0 points straight up and the count goes clockwise, since y grows downwards and
            // the cosine is subtracted. The sample sits at 0.7 of the radius, out along the spoke.
            const double angle = 2 * std::numbers::pi * spoke / ActivityIndicatorView::kSpokeCount;
            const int x = int(radius + std::sin(angle) * radius * 0.7);
            const int y = int(radius - std::cos(angle) * radius * 0.7);
            brightness.push_back(channel(shot->pixel(x, y), 8));
        }
        EXPECT_EQ(std::max_element(brightness.begin(), brightness.end()) - brightness.begin(), leader)
            << wait;
        // Just ahead of the leader is the spoke it left longest ago: the faintest, yet still showing.
        const int faintest = (leader + 1) % ActivityIndicatorView::kSpokeCount;
        // The remainder wraps the index, so when the last spoke leads, spoke 0 is the faintest.
        EXPECT_EQ(std::min_element(brightness.begin(), brightness.end()) - brightness.begin(), faintest)
            << wait;
        EXPECT_GT(brightness[size_t(faintest)], 0) << wait;
    }
}

// An end dot of the window with pages beyond it is drawn smaller: its rim stays background.
TEST(SmallControlDrawing, AWindowOfDotsDrawsItsEndsSmallerWherePagesLieBeyond) {
    PageControl dots(Rect::make(0, 0, 320, 36));
    dots.setBackgroundColor({0, 0, 0, 1});
    dots.setNumberOfPages(100);
    dots.setCurrentPage(50);
    const auto rects = dots.dotRects();
    const auto shot = picture(dots);
    ASSERT_TRUE(shot && rects.size() == size_t(PageControl::kMostDots));
    // Samples one point in from the left edge of a dot's rectangle at mid height. A full-sized dot
    // reaches there, while a smaller one leaves the black ground.
    const auto rim = [&](const Rect& dot) {
        return channel(shot->pixel(int(dot.minX() + 1), int(dot.midY())), 8);
    };
    EXPECT_LT(rim(rects.front()), 10);
    EXPECT_LT(rim(rects.back()), 10);
    // A dot of another page is drawn at 0.3 white, about 76 of 255; the limit of 51 leaves room
    // for the softened edge at the rim.
    EXPECT_GT(rim(rects[1]), 0.2 * 255);
}

TEST(SmallControlDrawing, DotsAndSwitchShowTheirState) {
    PageControl dots(Rect::make(0, 0, 60, 36));
    dots.setBackgroundColor({0, 0, 0, 1});
    dots.setNumberOfPages(3);
    dots.setCurrentPage(1);
    const auto rects = dots.dotRects();
    const auto shot = picture(dots);
    ASSERT_TRUE(shot && rects.size() == 3);
    // Page 1 is the middle of three dots, counting from 0.
    EXPECT_TRUE(near(shot->pixel(int(rects[1].midX()), int(rects[1].midY())), kWhite));
    EXPECT_NEAR(channel(shot->pixel(int(rects[0].midX()), int(rects[0].midY())), 8), 0.3 * 255, 2);

    Switch toggle;
    for (const bool on : {false, true}) {
        toggle.setOn(on);
        const auto image = picture(toggle);
        ASSERT_TRUE(image);
        const Rect thumb = toggle.thumbRect();
        EXPECT_TRUE(near(image->pixel(int(thumb.midX()), int(thumb.midY())), kWhite)) << on;
        // The track beside the thumb: the tint when on, white inside the outline when off.
        const int besideX = on ? 8 : 43;
        EXPECT_TRUE(near(image->pixel(besideX, 15), on ? 0xFF4CD964 : kWhite)) << on;
    }
}

TEST_F(DrawingTest, AHaloPulsesWhileItSitsInALayer) {
    View host(Rect::make(0, 0, 200, 200));
    host.setBackgroundColor({1, 1, 1, 1});
    auto halo = std::make_shared<HaloLayer>();
    halo->setColor({1, 0, 0, 0.5});
    halo->setPosition({100, 100});
    // Setting a colour and a position starts nothing; the pulse begins when the halo enters a
    // layer.
    EXPECT_FALSE(halo->isPulsing());
    host.layer().insertSublayer(halo, 0);
    ASSERT_TRUE(halo->isPulsing());

    // A 60-point circle growing over 3 s, opaque at half for its first fifth, then fading out; again.
    struct Case {
        double at;
        double scale;
        double opacity;
    };
    // Scale is the time within the 3 s round over 3, so 1.2 gives 0.4. Opacity holds 0.5 until 0.6
    // s, then falls evenly to 0 at 3 s: at 1.2 a quarter of the fade is done, leaving 0.375. At
    // 3.6 the second round is 0.6 s old and repeats the first case.
    const Case cases[] = {{0.6, 0.2, 0.5}, {1.2, 0.4, 0.375}, {2.4, 0.8, 0.125}, {3.6, 0.2, 0.5}};
    double now = 0;
    for (const auto& c : cases) {
        // The run loop takes a step, not a moment, so the time already passed is subtracted.
        RunLoop::main().advance(c.at - now);
        now = c.at;
        const AnimatableValues shown = Animator::shared().presentation(*halo);
        EXPECT_NEAR(shown.transform.a, c.scale, 1e-9) << c.at;
        EXPECT_NEAR(shown.opacity, c.opacity, 1e-9) << c.at;
        // The renderer draws the same: a red tint inside the circle at this size, white past it.
        const auto shot = picture(host);
        ASSERT_TRUE(shot);
        const double radius = 60 * c.scale;
        // Red over white keeps red at 255 and lowers green and blue by the opacity: 0.375 leaves
        // 159 in both.
        const int tinted = int(std::lround(255 * (1 - c.opacity)));
        // The samples lie 3 pixels to either side of the circle's edge, clear of its softened rim:
        // at scale 0.2 the radius is 12, so they fall at 109 and 115.
        EXPECT_TRUE(near(shot->pixel(100 + int(radius) - 3, 100), 0xFFFF0000u | tinted << 8 | tinted))
            << c.at;
        EXPECT_TRUE(near(shot->pixel(100 + int(radius) + 3, 100), kWhite)) << c.at;
    }

    halo->removeFromSuperlayer();
    EXPECT_FALSE(halo->isPulsing());
    // Time moves on after the removal, so a pulse still running would show in the values below.
    // They must be the halo's own again: no scaling, and the 0.5 its colour was given.
    RunLoop::main().advance(0.5);
    const AnimatableValues still = Animator::shared().presentation(*halo);
    EXPECT_TRUE(still.transform.isIdentity());
    EXPECT_DOUBLE_EQ(still.opacity, 0.5);
}
