/*
 * Follows a picture from its file or raw memory to the screen: finding it by name, placing it in a
 * view, stretching it between caps and reading its pixels back. Sizes in pixels and in points
 * differ by the image's scale, and many expected numbers rest on that. The drawing tests use solid
 * colours, so a single pixel tells which image was drawn. Tests of named images swap in a
 * resources folder of their own and restore the former one, because that setting is shared.
 */
#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/ImageNamed.h"
#include "platform/ui/draw/PixelBuffer.h"
#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/draw/StretchableImage.h"
#include "platform/ui/view/ContentMode.h"
#include "tests/support/AppTestFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Width and height are pixels; the scale changes only the size in points, so 80 x 40 at scale 2 is
// 40 x 20 points.
std::shared_ptr<const Image> imageOfSize(int width, int height, double scale = 1) {
    auto image = Image::blank(width, height);
    image->setScale(scale);
    return image;
}

TEST(ContentMode, PlacesContentInTheBoundsForEveryMode) {
    // Bounds 100 x 50 at (10, 20); content 40 x 10 (wider than the bounds' shape).
    const Rect bounds = Rect::make(10, 20, 100, 50);
    const Size content{40, 10};
    struct Case {
        ContentMode mode;
        Rect expected;
    };
    // Fit uses the smaller factor of 100 / 40 = 2.5 and 50 / 10 = 5, giving 100 x 25 with 12.5
    // left above. Fill uses the larger, giving 200 x 50 with 50 cut off on each side, so x is 10 -
    // 50 = -40. The modes named after a place keep 40 x 10: centred, x is 10 + 30 and y is 20 +
    // 20.
    const Case cases[] = {
        {ContentMode::ScaleToFill, bounds},
        {ContentMode::Redraw, bounds},
        {ContentMode::ScaleAspectFit, Rect::make(10, 32.5, 100, 25)},
        {ContentMode::ScaleAspectFill, Rect::make(-40, 20, 200, 50)},
        {ContentMode::Center, Rect::make(40, 40, 40, 10)},
        {ContentMode::Top, Rect::make(40, 20, 40, 10)},
        {ContentMode::Bottom, Rect::make(40, 60, 40, 10)},
        {ContentMode::Left, Rect::make(10, 40, 40, 10)},
        {ContentMode::Right, Rect::make(70, 40, 40, 10)},
        {ContentMode::TopLeft, Rect::make(10, 20, 40, 10)},
        {ContentMode::TopRight, Rect::make(70, 20, 40, 10)},
        {ContentMode::BottomLeft, Rect::make(10, 60, 40, 10)},
        {ContentMode::BottomRight, Rect::make(70, 60, 40, 10)},
    };
    for (auto [mode, expected] : cases) EXPECT_EQ(contentRect(mode, bounds, content), expected) << int(mode);

    // Taller content than the bounds' shape: fit leaves room at the sides, fill overflows top and bottom.
    EXPECT_EQ(contentRect(ContentMode::ScaleAspectFit, bounds, {10, 10}), Rect::make(35, 20, 50, 50));
    // Square content is enlarged by 100 / 10 = 10, and of its height of 100 half the excess goes
    // above the bounds: 20 - 25 = -5.
    EXPECT_EQ(contentRect(ContentMode::ScaleAspectFill, bounds, {10, 10}), Rect::make(10, -5, 100, 100));
    // Nothing to place, and a number no mode has.
    EXPECT_EQ(contentRect(ContentMode::ScaleAspectFit, bounds, {0, 10}), Rect::make(60, 45, 0, 0));
    // An unknown mode fills the bounds, as ScaleToFill does.
    EXPECT_EQ(contentRect(ContentMode(99), bounds, content), bounds);
}

TEST(ImageView, ShowsItsImageInPointsAndTheHighlightedOneOnlyWhenItHasOne) {
    const auto picture = imageOfSize(80, 40, 2);
    const auto pressed = imageOfSize(10, 10);
    // Made from an image, the view takes its frame from the size in points.
    ImageView view(picture);
    EXPECT_EQ(view.frame(), Rect::make(0, 0, 40, 20));
    EXPECT_FALSE(view.isUserInteractionEnabled());

    view.setFrame(Rect::make(0, 0, 100, 100));
    view.setContentMode(ContentMode::ScaleAspectFit);
    // 40 x 20 points grow by 2.5 to 100 x 50, leaving 25 above and below.
    EXPECT_EQ(view.imageRect(), Rect::make(0, 25, 100, 50));

    view.setHighlighted(true);
    EXPECT_EQ(view.displayedImage(), picture);  // no highlighted image yet
    view.setHighlightedImage(pressed);
    EXPECT_EQ(view.displayedImage(), pressed);
    // The rectangle follows the displayed image: the highlighted one is square and fills the view.
    EXPECT_EQ(view.imageRect(), Rect::make(0, 0, 100, 100));
    view.sizeToFit();
    // Fitted to the displayed image, which is still the highlighted one.
    EXPECT_EQ(view.frame().size, (Size{10, 10}));

    view.setImage(nullptr);
    view.setHighlighted(false);
    // Without an image the rectangle is empty and sits in the middle of the 10 x 10 view.
    EXPECT_EQ(view.imageRect(), Rect::make(5, 5, 0, 0));
}

std::shared_ptr<const Image> solidImage(int width, int height, std::uint32_t colour) {
    return Image::fromPixels(width, height,
                             std::vector<std::uint32_t>(size_t(width) * size_t(height), colour));
}

// A copy filtered to the pixels the view covers stands in for the picture only while it has as many pixels
// as they are; otherwise the picture itself is filtered, as without a copy.
TEST(ImageView, DrawsTheFilteredCopyOnlyWhereItCoversThePixelsOneForOne) {
    // One colour for each image that could be drawn.
    constexpr std::uint32_t kPicture = 0xFF2050A0u, kCopy = 0xFFA05020u, kPressed = 0xFF20A050u;
    struct Case {
        const char* what;
        Rect frame;
        double scale;
        bool highlighted;
        std::uint32_t expected;
    };
    // The copy has 280 x 240 pixels, which is a frame of 140 x 120 at scale 2. A frame of 100 x
    // 100 covers 200 x 200 pixels and scale 1 covers 140 x 120, so neither matches. An offset of
    // 0.25 points is half a pixel at scale 2 but leaves the size alone, so the copy is still used.
    const Case cases[] = {
        {"the copy's own pixels", Rect::make(0, 0, 140, 120), 2, false, kCopy},
        {"a frame of another size", Rect::make(0, 0, 100, 100), 2, false, kPicture},
        {"another scale", Rect::make(0, 0, 140, 120), 1, false, kPicture},
        {"half a pixel along", Rect::make(0.25, 0, 140, 120), 2, false, kCopy},
        {"highlighted", Rect::make(0, 0, 140, 120), 2, true, kPressed},
    };
    for (const auto& [what, frame, scale, highlighted, expected] : cases) {
        const auto root = std::make_shared<View>(Rect::make(0, 0, 150, 130));
        const auto view = std::make_shared<ImageView>(frame);
        root->addSubview(view);
        view->setImage(solidImage(400, 140, kPicture), solidImage(280, 240, kCopy));
        view->setHighlightedImage(solidImage(10, 10, kPressed));
        view->setHighlighted(highlighted);
        const auto surface = RenderSurface::create(root->bounds().size, scale);
        ASSERT_TRUE(surface);
        Renderer::render(*root, *surface);
        // The point (60, 60) lies inside all of the frames; at scale 2 it is the pixel (120, 120).
        EXPECT_EQ(surface->pixel(int(60 * scale), int(60 * scale)), expected) << what;
    }

    ImageView replaced(Rect::make(0, 0, 140, 120));
    replaced.setImage(solidImage(400, 140, kPicture), solidImage(280, 240, kCopy));
    // Frame and scale still match the old copy, so it would be drawn here if it had been kept.
    replaced.setImage(solidImage(400, 140, kPicture));
    const auto surface = RenderSurface::create({140, 120}, 2);
    Renderer::render(replaced, *surface);
    EXPECT_EQ(surface->pixel(120, 120), kPicture);  // a new picture drops the old one's copy
}

// Images by name come from a resources folder of the test's own, put back afterwards.
class ImageNamedTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Read before the folder is replaced, or there would be nothing to go back to.
        original_ = AppHome::resources();
        AppHome::setResources(home() / "bundle");
        std::filesystem::create_directories(home() / "bundle" / "images");
    }
    void TearDown() override {
        // The resources folder is global, so later tests would look in this test's folder if it
        // stayed set.
        AppHome::setResources(original_);
        AppTest::TearDown();
    }
    void writePng(const std::string& file, int width, int height) {
        ASSERT_TRUE(writeFileAtomically(home() / "bundle" / "images" / file,
                                        *Image::blank(width, height)->pngData()));
    }

private:
    std::filesystem::path original_;
};

TEST_F(ImageNamedTest, PrefersTheDoubleScaleFileAndKeepsWhatItLoaded) {
    writePng("plain.png", 6, 4);
    writePng("sharp.png", 6, 4);
    // Twice the pixels at scale 2, so it has the same 6 x 4 points as the plain file.
    writePng("sharp@2x.png", 12, 8);
    struct Case {
        const char* name;
        int pixelWidth;
        double scale;
    };
    // The width in pixels tells which file was loaded: 12 can only be the "@2x" one. Names with
    // and without the extension must lead to the same file.
    const Case cases[] = {{"plain", 6, 1}, {"plain.png", 6, 1}, {"sharp", 12, 2}, {"sharp.png", 12, 2}};
    for (auto [name, pixelWidth, scale] : cases) {
        const auto image = imageNamed(name);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->width(), pixelWidth) << name;
        EXPECT_EQ(image->scale(), scale) << name;
        EXPECT_EQ(pointSize(*image), (Size{6, 4})) << name;
    }
    // Pointers are compared, so two equal images loaded separately would not pass.
    EXPECT_EQ(imageNamed("sharp"), imageNamed("sharp.png"));  // one kept image
}

TEST_F(ImageNamedTest, GivesNothingForMissingBrokenOrEscapingNames) {
    // The file exists but does not hold a picture, so the lookup succeeds and the decoding fails.
    ASSERT_TRUE(writeFileAtomically(home() / "bundle" / "images" / "broken.png", Bytes{'n', 'o', 't'}));
    // A proper picture is really there, so the empty result for "../outside" comes from refusing
    // the path and not from a missing file.
    writePng("../outside.png", 2, 2);  // in the bundle folder, beside images/
    for (const char* name : {"", "missing", "broken", "../outside", "/etc/passwd", ".png"})
        EXPECT_FALSE(imageNamed(name)) << name;
}

TEST_F(ImageNamedTest, AMissingNameIsLookedForOnDiskOnce) {
    // Has to come before the file is written, since this failed lookup is what gets remembered.
    ASSERT_FALSE(imageNamed("late"));
    writePng("late.png", 2, 2);
    EXPECT_FALSE(imageNamed("late"));  // remembered as missing: the file was not looked for again
}

TEST(StretchableImage, KeepsCapsAndStretchesTheMiddle) {
    // A 20 x 10 point image at scale 2 with caps 5 left, 4 right, 2 top and bottom, drawn 60 x 30.
    const StretchableImage image(imageOfSize(40, 20, 2), {2, 5, 2, 4});
    const auto slices = image.slices(Rect::make(100, 0, 60, 30));
    // Three rows of three, from top left to bottom right, so index 4 is the middle.
    ASSERT_EQ(slices.size(), 9u);
    using Slice = StretchableImage::Slice;
    // Each slice pairs a source in pixels with a destination in points: the left cap of 5 points
    // is 10 pixels wide at scale 2.
    EXPECT_EQ(slices[0], (Slice{Rect::make(0, 0, 10, 4), Rect::make(100, 0, 5, 2)}));      // top left
    // The source middle is 40 - 10 - 8 = 22 by 20 - 4 - 4 = 12 pixels. It stretches over 60 - 5 -
    // 4 = 51 by 30 - 2 - 2 = 26 points.
    EXPECT_EQ(slices[4], (Slice{Rect::make(10, 4, 22, 12), Rect::make(105, 2, 51, 26)}));  // middle
    EXPECT_EQ(slices[8], (Slice{Rect::make(32, 16, 8, 4), Rect::make(156, 28, 4, 2)}));    // bottom right

    // Narrower than the caps: they shrink in proportion and the middle column goes.
    const auto narrow = image.slices(Rect::make(0, 0, 4.5, 30));
    // The caps need 9 points and get 4.5, so each is halved to 2.5 and 2. The middle column has no
    // width left and is dropped, which leaves two columns in three rows.
    ASSERT_EQ(narrow.size(), 6u);
    EXPECT_EQ(narrow[0].destination, Rect::make(0, 0, 2.5, 2));
    EXPECT_EQ(narrow[1].destination, Rect::make(2.5, 0, 2, 2));
}

TEST(StretchableImage, TheOlderFormLeavesOnePointToStretchAndCapsStayInTheImage) {
    struct Case {
        int left;
        int top;
        EdgeInsets expected;
    };
    // Insets are listed top, left, bottom, right. A cap of 0 leaves the opposite side at 0 too, so
    // that direction stretches as a whole. In the last case the left cap is cut from 30 to the
    // width of 20 with nothing left for the right, and the negative top becomes 0.
    const Case cases[] = {
        {5, 3, {3, 5, 6, 14}},  // 20 x 10 image: right = 20 - 5 - 1, bottom = 10 - 3 - 1
        {0, 0, {0, 0, 0, 0}},
        {30, -2, {0, 20, 0, 0}},  // a cap past the image is cut to it
    };
    for (auto [left, top, expected] : cases)
        EXPECT_EQ(StretchableImage::withLeftCapWidth(imageOfSize(20, 10), left, top).capInsets(), expected)
            << left << "," << top;
    // Left and top are served first: right gets 20 - 15 = 5 and bottom 10 - 8 = 2.
    EXPECT_EQ(StretchableImage(imageOfSize(20, 10), {8, 15, 8, 15}).capInsets(), (EdgeInsets{8, 15, 2, 5}));
    // A missing image yields no slices at all.
    EXPECT_TRUE(StretchableImage(nullptr, {}).slices(Rect::make(0, 0, 10, 10)).empty());
}

TEST(PixelBuffer, StoresAlphaRedGreenBlueBytesAndRoundTripsThroughImages) {
    // A row uses 8 bytes and the other 4 are padding. The fill value 0xEE shows up any write that
    // strays into it.
    std::vector<std::uint8_t> memory(3 * 12, 0xEE);  // 2 x 3 pixels, rows padded to 12 bytes
    // The buffer writes straight into this memory, which must therefore outlive it.
    auto buffer = PixelBuffer::wrap(memory, 2, 3, 12);
    ASSERT_TRUE(buffer);
    buffer->fill({1, 2, 3, 4});
    buffer->setPixel(1, 2, {194, 194, 194, 255});
    buffer->setPixel(2, 0, {9, 9, 9, 9});  // outside: nothing happens
    // Pixel (1, 2) starts at 2 * 12 + 1 * 4 = 28, with alpha as the first byte.
    EXPECT_EQ((std::vector<std::uint8_t>(memory.begin() + 28, memory.begin() + 32)),
              (std::vector<std::uint8_t>{255, 194, 194, 194}));
    EXPECT_EQ((std::vector<std::uint8_t>(memory.begin(), memory.begin() + 4)),
              (std::vector<std::uint8_t>{4, 1, 2, 3}));
    // The first padding byte of the top row, just where a fill ignoring the row's width would
    // land.
    EXPECT_EQ(memory[8], 0xEE);  // padding untouched
    EXPECT_EQ(buffer->pixel(1, 2), (Rgba8{194, 194, 194, 255}));
    // Reading outside gives a default value instead of touching memory before the buffer.
    EXPECT_EQ(buffer->pixel(-1, 0), Rgba8{});

    const auto image = buffer->makeImage();
    ASSERT_TRUE(image);
    // In an image, a pixel is one number with alpha in the top byte: 194 is 0xC2, and below 4, 1,
    // 2, 3 becomes 0x04010203.
    EXPECT_EQ(image->pixel(1, 2), 0xFFC2C2C2u);
    EXPECT_EQ(image->pixel(0, 0), 0x04010203u);

    std::vector<std::uint8_t> smaller(4 * 2);  // 2 x 1: the image is cut to it
    // With no stride given, rows are packed, so 2 x 1 pixels fit the 8 bytes exactly.
    auto copy = PixelBuffer::wrap(smaller, 2, 1);
    ASSERT_TRUE(copy);
    copy->drawImage(*image);
    EXPECT_EQ(copy->pixel(1, 0), (Rgba8{1, 2, 3, 4}));
}

TEST(PixelBuffer, RefusesSizesTheMemoryCannotHold) {
    std::vector<std::uint8_t> memory(16);
    struct Case {
        int width;
        int height;
        int stride;
        bool fits;
    };
    // The memory holds 16 bytes. Two rows of 8 fit exactly, a stride of 7 is shorter than a row of
    // two pixels, and three rows need 24. Empty or negative sizes and strides are refused, while a
    // stride longer than the row is fine.
    const Case cases[] = {{2, 2, 8, true},   {2, 2, 7, false},  {2, 3, 8, false}, {0, 2, 8, false},
                          {2, -1, 8, false}, {1, 2, -4, false}, {1, 1, 16, true}};
    for (auto [width, height, stride, fits] : cases)
        EXPECT_EQ(PixelBuffer::wrap(memory, width, height, stride).has_value(), fits)
            << width << "x" << height << "/" << stride;
    // At four bytes a pixel this row needs 2^32 bytes, a number that becomes 0 when cut to 32
    // bits, so it must be refused without such a wrap.
    EXPECT_FALSE(PixelBuffer::wrap(memory, 1 << 30, 1).has_value());
}

}  // namespace
