#include "platform/core/Dispatch.h"
#include "platform/ui/draw/Image.h"
#include "tests/support/FlatPng.h"
#include "tests/support/PhotoFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

using namespace platform;

namespace {

// Colour that changes in every pixel, with translucency, so any filtering difference shows.
std::shared_ptr<Image> busyPicture(int width, int height) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t alpha = 128 + std::uint32_t((x * 7 + y * 3) % 128);
            const auto channel = [alpha](int value) { return std::uint32_t(value % 256) * alpha / 255; };
            pixels.push_back(alpha << 24 | channel(x * 5) << 16 | channel(y * 9) << 8 | channel(x * y));
        }
    return Image::fromPixels(width, height, std::move(pixels));
}

// The copy a view draws is the same, made from rows as they are decoded or from the whole picture, so
// a view shows its picture as it did when it kept it whole.
TEST(ImageReducing, RowsFilteredAsTheyComeMatchTheWholePictureFiltered) {
    const auto picture = busyPicture(352, 288);
    const auto png = *picture->pngData();
    const Image::Fit fit{{296, 240}, {296, 240}};
    const auto reduced = Image::decodeReduced(png, fit);
    ASSERT_TRUE(reduced.picture && reduced.stretchedCopy);
    EXPECT_EQ(reduced.stretchedCopy->pixels(), picture->resized(296, 240)->pixels());
    EXPECT_EQ(reduced.picture->pixels(), picture->resized(296, 243)->pixels());
    const auto inMemory = Image::reduce(picture, fit);
    EXPECT_EQ(inMemory.stretchedCopy->pixels(), reduced.stretchedCopy->pixels());
    EXPECT_EQ(inMemory.picture->pixels(), reduced.picture->pixels());
}

// A picture reduced for a tile is not enough for a larger view of the same picture, which loads its
// own; a whole picture, or a reduced one covering the view, is.
TEST(ImageReducing, AFitWantsMoreThanAPictureReducedBelowIt) {
    const auto whole = busyPicture(352, 288);
    const Image::Fit tileFit{{296, 240}, {}};  // the height rounded up: 296 x 243
    const auto tile = Image::reduce(whole, tileFit).picture;
    ASSERT_TRUE(tile && tile->width() == 296 && tile->height() == 243);
    struct Case {
        const char* what;
        const Image& picture;
        Image::Fit fit;
        bool wantsMore;
    };
    const Case cases[] = {
        {"a larger view of the tile's picture", *tile, {{320, 260}, {}}, true},
        {"a view as large as the tile", *tile, tileFit, false},
        {"a smaller view", *tile, {{148, 120}, {}}, false},
        {"a view keeping at most the tile's pixels", *tile, {{}, {}, 296 * 243}, false},
        {"a view larger than the whole picture", *whole, {{704, 576}, {}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.fit.wantsMoreThan(c.picture), c.wantsMore) << c.what;
}

// A few kilobytes that decode to 4 MB (a bomb of the kind, kept small for the sanitizer build) come no
// larger than they are shown, in their proportions, colour and size in points; an interlaced one, whose rows
// come in passes over the whole, is refused past 16 M pixels where it is to be reduced, and never allocated.
TEST(ImageReducing, APictureBombIsReducedWhileDecodingOrRefused) {
    const auto bomb = testsupport::flatPng(2048, 512, 0xFF3A6EA5u);
    ASSERT_LT(bomb.size(), 20'000u);
    const auto reduced = Image::decodeReduced(bomb, {{296, 240}, {296, 240}});
    ASSERT_TRUE(reduced.picture && reduced.stretchedCopy);
    EXPECT_EQ(reduced.picture->width(), 960);
    EXPECT_EQ(reduced.picture->height(), 240);
    EXPECT_DOUBLE_EQ(reduced.picture->scale(), 960.0 / 2048);
    EXPECT_EQ(reduced.picture->pixel(480, 120), 0xFF3A6EA5u);
    EXPECT_EQ(reduced.stretchedCopy->width(), 296);
    EXPECT_EQ(reduced.stretchedCopy->pixel(0, 0), 0xFF3A6EA5u);

    const auto interlaced = testsupport::flatPng(8192, 2100, 0xFF3A6EA5u, true);
    EXPECT_FALSE(Image::decodeReduced(interlaced, {{296, 240}, {}}).picture);
    const auto smallInterlaced = testsupport::flatPng(600, 400, 0xFF3A6EA5u, true);
    const auto fromPasses = Image::decodeReduced(smallInterlaced, {{300, 150}, {}});
    ASSERT_TRUE(fromPasses.picture);
    EXPECT_EQ(fromPasses.picture->width(), 300);
    EXPECT_EQ(fromPasses.picture->pixel(10, 10), 0xFF3A6EA5u);

    const auto bounded = Image::decodeReduced(bomb, {{}, {}, 1 << 16});  // a size not known: a pixel bound
    ASSERT_TRUE(bounded.picture);
    EXPECT_EQ(bounded.picture->width(), 512);
    EXPECT_EQ(bounded.picture->height(), 128);
}

// A photo stored on its side is scaled by its DCT and reduced in its stored turn, and comes upright at the
// size it is shown.
TEST(ImageReducing, APhotoOnItsSideIsReducedUpright) {
    const auto jpeg = testsupport::photoJpeg({.uprightWidth = 480, .uprightHeight = 640, .orientation = 6});
    const auto reduced = Image::decodeReduced(jpeg, {{60, 80}, {}});
    ASSERT_TRUE(reduced.picture);
    EXPECT_EQ(reduced.picture->width(), 60);
    EXPECT_EQ(reduced.picture->height(), 80);
    EXPECT_DOUBLE_EQ(reduced.picture->scale(), 60.0 / 480);
    EXPECT_TRUE(testsupport::looksUpright(*reduced.picture, testsupport::PhotoLook::Ink::Rgb));

    const auto small = Image::decodeReduced(jpeg, {{480, 640}, {}});  // shown at its size: whole
    ASSERT_TRUE(small.picture);
    EXPECT_EQ(small.picture->width(), 480);
    EXPECT_EQ(small.picture->scale(), 1.0);
}

// A picture no larger than it is shown is kept as it is, with no copy beside it.
TEST(ImageReducing, APictureThatFitsIsKeptItself) {
    const auto picture = busyPicture(100, 80);
    const auto reduced = Image::reduce(picture, {{200, 200}, {200, 160}});
    EXPECT_EQ(reduced.picture, picture);
    EXPECT_EQ(reduced.stretchedCopy, nullptr);
}

// Picture work running as the queue ends (the app quits) stops at its next row and gives nothing.
TEST(ImageReducing, PictureWorkStopsWhenItsQueueEnds) {
    const auto picture = busyPicture(512, 512);
    const auto bomb = testsupport::flatPng(1024, 256, 0xFF3A6EA5u);
    std::latch running(1);
    std::atomic<bool> gaveNothing = false;
    auto queue = std::make_unique<BackgroundQueue>(1);
    queue->dispatch([&] {
        running.count_down();
        while (!backgroundWorkStopping()) std::this_thread::yield();
        gaveNothing = !picture->resized(64, 64) && !Image::decodeReduced(bomb, {{100, 100}, {}}).picture &&
                      !Image::reduce(picture, {{64, 64}, {}}).picture;
    });
    running.wait();
    queue.reset();
    EXPECT_TRUE(gaveNothing);
}

}  // namespace
