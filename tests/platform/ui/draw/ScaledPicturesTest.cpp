/*
 * Checks that a picture stretched over a tile is filtered once, kept as a raster and composited
 * again, and that what it shows stays within a few levels of a direct drawing. The tests draw a
 * small screen off screen, then look at its pixels and at the shared cache's count of rasters
 * made. The first drawing of a picture at a given size and place makes no raster; the second makes
 * it, which is why drawings come in pairs. The cache outlives a test, so the fixture empties it
 * and puts its budget back.
 */
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/draw/ScaledPictures.h"
#include "platform/ui/view/View.h"
#include "tests/support/AppTestFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr double kScale = 2;
// Cairo filters a scaled picture with weights that shift a little with its whole-pixel place on the
// surface, so a raster made elsewhere may differ from a direct drawing by a few levels.
constexpr int kLevelsApart = 3;

// A wide sign-like picture of stripes and a soft edge, so any filtering shows.
std::shared_ptr<Image> stripes(std::uint32_t ink) {
    // Drawn over the tile's 56 x 48 device pixels, each source pixel covers 1.4 across and about
    // 3.4 down. Neither is a whole number, so the stripes cannot be copied pixel for pixel.
    constexpr int kWidth = 40, kHeight = 14;
    std::vector<std::uint32_t> pixels(size_t(kWidth * kHeight));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            pixels[size_t(y * kWidth + x)] = (x / 3 + y / 2) % 2 ? ink : (x == 0 ? 0x80000000 : 0xFF000000);
    return Image::fromPixels(kWidth, kHeight, std::move(pixels));
}

// A grey screen with one picture stretched over a tile, as the sign grids show their boards.
struct Tile {
    std::shared_ptr<View> screen = std::make_shared<View>(Rect::make(0, 0, 80, 60));
    // The quarter point matters: 10.25 x 2 is 20.5 device pixels, so the 56 pixel wide picture
    // starts half way into a pixel and touches 57 columns.
    std::shared_ptr<ImageView> picture = std::make_shared<ImageView>(Rect::make(10.25, 7, 28, 24));

    explicit Tile(std::shared_ptr<const Image> image) {
        screen->setBackgroundColor(Color::white(0.3, 1));
        picture->setImage(std::move(image));
        screen->addSubview(picture);
    }

    std::vector<std::uint32_t> pixels() const {
        const auto surface = RenderSurface::create(screen->bounds().size, kScale);
        // A surface that could not be made gives an empty list, which levelsApart counts as a
        // mismatch.
        if (!surface) return {};
        Renderer::render(*screen, *surface);
        std::vector<std::uint32_t> all;
        for (int y = 0; y < surface->pixelHeight(); ++y)
            for (int x = 0; x < surface->pixelWidth(); ++x) all.push_back(surface->pixel(x, y));
        return all;
    }
    std::vector<std::uint32_t> pixelsDrawnDirectly() const {
        // With no budget nothing can be kept, so this drawing is the reference for the others.
        // Afterwards the default budget is set, not the one in force before, so a test with a
        // budget of its own must set it again.
        ScaledPictures::shared().setBudgetBytes(0);
        auto all = pixels();
        ScaledPictures::shared().setBudgetBytes(ScaledPictures::kDefaultBudgetBytes);
        return all;
    }
};

// The largest difference of one channel between two drawings of the same size; 256 when they differ
// in size.
int levelsApart(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    // Two channels differ by 255 at most, so 256 fails every limit. Empty drawings get it too, or
    // two failed ones would pass as alike.
    if (a.size() != b.size() || a.empty()) return 256;
    int largest = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            largest = std::max(largest, std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)));
    return largest;
}

class ScaledPicturesTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ScaledPictures::shared().clear();
        // Taken as a base to subtract, so that made() does not depend on the tests run before in
        // the same process.
        madeBefore_ = ScaledPictures::shared().rastersMade();
    }
    void TearDown() override {
        ScaledPictures::shared().setBudgetBytes(ScaledPictures::kDefaultBudgetBytes);
        ScaledPictures::shared().clear();
        AppTest::TearDown();
    }
    // Rasters made since the test began.
    std::uint64_t made() const { return ScaledPictures::shared().rastersMade() - madeBefore_; }

private:
    std::uint64_t madeBefore_ = 0;
};

TEST_F(ScaledPicturesTest, APictureStandingStillIsFilteredIntoOneKeptRasterAndShowsTheSamePixelsEachFrame) {
    Tile tile(stripes(0xFF20E040));
    // The direct drawing does not count as a first sight of the picture: the next drawing still
    // makes no raster.
    const auto direct = tile.pixelsDrawnDirectly();
    const auto first = tile.pixels();
    EXPECT_EQ(made(), 0u) << "drawn alike for the first time, it may be passing through";
    EXPECT_LE(levelsApart(first, direct), kLevelsApart);
    EXPECT_EQ(tile.pixels(), first) << "the frame after it shows the same pixels";
    EXPECT_EQ(made(), 1u);
    EXPECT_EQ(tile.pixels(), first);
    EXPECT_EQ(made(), 1u) << "the kept raster is composited again";
}

TEST_F(ScaledPicturesTest, AMoveByWholePixelsReusesTheRasterAndAMoveWithinAPixelMakesAnother) {
    Tile tile(stripes(0xFFFFA000));
    tile.pixels();
    tile.pixels();
    ASSERT_EQ(made(), 1u);
    // The left edge goes from 20.5 to 27.5 device pixels. The part within a pixel is still one
    // half, so the kept raster fits.
    tile.picture->setFrame(tile.picture->frame().offsetBy(3.5, -2));  // 7 and 4 whole device pixels
    const auto moved = tile.pixels();
    EXPECT_EQ(made(), 1u);
    EXPECT_LE(levelsApart(moved, tile.pixelsDrawnDirectly()), kLevelsApart);
    // From 27.5 to 28 the part within a pixel changes from one half to nothing. That is a new
    // place, so it again takes two drawings before a raster is made.
    tile.picture->setFrame(tile.picture->frame().offsetBy(0.25, 0));  // half a device pixel
    tile.pixels();
    EXPECT_EQ(made(), 1u);
    const auto withinAPixel = tile.pixels();
    EXPECT_EQ(made(), 2u);
    EXPECT_LE(levelsApart(withinAPixel, tile.pixelsDrawnDirectly()), kLevelsApart);
}

TEST_F(ScaledPicturesTest, OnePictureShownAtSeveralPlacesWithinAPixelKeepsARasterForEachPlace) {
    Tile tile(stripes(0xFF4080FF));
    // The first lies half a device pixel across; these a quarter across, and whole across and half down.
    for (const Point corner : {Point{40.125, 7}, Point{10.5, 33.25}}) {
        auto copy = std::make_shared<ImageView>(Rect{corner, tile.picture->frame().size});
        // The copies share the very same image, so only their places can tell the rasters apart:
        // (0.5, 0), (0.25, 0) and (0, 0.5) within a device pixel.
        copy->setImage(tile.picture->image());
        tile.screen->addSubview(copy);
    }
    const auto direct = tile.pixelsDrawnDirectly();
    tile.pixels();
    tile.pixels();
    EXPECT_EQ(made(), 3u) << "one raster for each place";
    EXPECT_LE(levelsApart(tile.pixels(), direct), kLevelsApart);
    EXPECT_EQ(made(), 3u) << "no place pushes out another's raster";
}

// Each case changes what is drawn; the drawing after it must show the change.
TEST_F(ScaledPicturesTest, WhateverChangesThePictureOrItsSizeIsDrawnAnew) {
    struct Case {
        std::string change;
        void (*apply)(Tile&);
    };
    const Case cases[] = {
        {"pixels changed in place",
         [](Tile& tile) {
             // The view hands its image out as const. The cast lets the case edit that same
             // object, so the picture changes while its address does not.
             auto image = std::const_pointer_cast<Image>(tile.picture->image());
             image->editPixels([](auto& pixels) { std::ranges::fill(pixels, 0xFF0000FFu); });
         }},
        {"another picture", [](Tile& tile) { tile.picture->setImage(stripes(0xFFFF00FF)); }},
        {"another size", [](Tile& tile) { tile.picture->setFrame(Rect::make(10.25, 7, 34, 24)); }},
    };
    for (const Case& change : cases) {
        SCOPED_TRACE(change.change);
        Tile tile(stripes(0xFF20E040));
        const auto before = tile.pixels();
        tile.pixels();
        change.apply(tile);
        const auto direct = tile.pixelsDrawnDirectly();
        // Guards the check below: if the change did not show in a direct drawing, a stale raster
        // would pass too.
        ASSERT_NE(direct, before);
        // Drawn once before comparing, so that the drawing compared is one that may come from a
        // raster.
        tile.pixels();
        EXPECT_LE(levelsApart(tile.pixels(), direct), kLevelsApart);
    }
}

TEST_F(ScaledPicturesTest, PicturesThatNeedNoFilteringOrCannotBeKeptDrawDirectly) {
    struct Case {
        std::string why;
        void (*apply)(Tile&);
    };
    const Case cases[] = {
        {"pixel for pixel",
         [](Tile& tile) {
             // At scale 2 the 28 x 24 frame is 56 x 48 device pixels and starts on whole ones,
             // (20, 14), so each image pixel meets one device pixel.
             tile.picture->setImage(Image::blank(56, 48));
             tile.picture->setFrame(Rect::make(10, 7, 28, 24));
         }},
        {"turned", [](Tile& tile) { tile.picture->setTransform(AffineTransform::makeRotation(0.3)); }},
        {"no budget", [](Tile&) { ScaledPictures::shared().setBudgetBytes(0); }},
        {"larger than a quarter of the budget",
         [](Tile&) { ScaledPictures::shared().setBudgetBytes(4 * 56 * 48 * 4 - 1); }},
    };
    for (const Case& reason : cases) {
        SCOPED_TRACE(reason.why);
        Tile tile(stripes(0xFF20E040));
        reason.apply(tile);
        // made() counts from the start of the test, not of the case, so each case compares with
        // its own start.
        const auto before = made();
        tile.pixels();
        tile.pixels();
        EXPECT_EQ(made(), before);
        EXPECT_LE(ScaledPictures::shared().bytesUsed(), 1024u) << "notes alone";
        ScaledPictures::shared().setBudgetBytes(ScaledPictures::kDefaultBudgetBytes);
        ScaledPictures::shared().clear();
    }
}

TEST_F(ScaledPicturesTest, TheKeptRastersStayWithinTheBudgetLeastRecentlyUsedGoingFirst) {
    constexpr std::size_t kRasterBytes = 57 * 48 * 4;         // the tile covers 57 x 48 device pixels
    // Comes to 44800 bytes. A quarter of that is 11200, so a raster of 10944 bytes is still small
    // enough to keep.
    constexpr std::size_t kBudget = 4 * kRasterBytes + 1024;  // four rasters and their notes
    ScaledPictures::shared().setBudgetBytes(kBudget);
    std::vector<std::unique_ptr<Tile>> tiles;
    for (int i = 0; i < 10; ++i) {
        // Every tile gets an ink of its own, so no two share a raster. The list keeps the tiles
        // alive, so the first can be drawn again at the end.
        tiles.push_back(std::make_unique<Tile>(stripes(0xFF000000u | std::uint32_t(i * 0x111111))));
        tiles.back()->pixels();
        tiles.back()->pixels();
        EXPECT_LE(ScaledPictures::shared().bytesUsed(), kBudget);
    }
    EXPECT_EQ(made(), 10u);
    const auto kept = made();
    tiles.back()->pixels();
    EXPECT_EQ(made(), kept) << "the latest is kept";
    tiles.front()->pixels();
    tiles.front()->pixels();
    EXPECT_EQ(made(), kept + 1) << "the first was pushed out";
}

}  // namespace
