/*
 * Exercises the memory that raster pixels live in by taking blocks, giving them back and looking
 * at their addresses, their bytes and the total mapped. Requests well below a chunk share chunks,
 * while a screen-sized one gets a mapping to itself. The fixture holds the shared background queue
 * in manual mode, so chunks are made ready at a known moment and the totals can be compared
 * exactly. The last test goes through rasterise and sees the same reuse from the side of a cairo
 * surface.
 */
#include "platform/ui/draw/RasterMemory.h"

#include "platform/core/Dispatch.h"
#include "platform/ui/draw/KeptRaster.h"

#include <cairo/cairo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

using namespace platform;

namespace {

constexpr std::size_t kChunk = RasterMemory::kChunkBytes;

// The background queue runs what the memory asks of it only when the test says so.
class RasterMemoryTest : public ::testing::Test {
protected:
    RasterMemoryTest() { BackgroundQueue::shared().setManual(true); }
    ~RasterMemoryTest() override {
        // Runs while owner_ still exists, since members are destroyed after this body. The queue
        // is shared, so leftover work and manual mode would otherwise carry over into later tests.
        BackgroundQueue::shared().runPending();
        BackgroundQueue::shared().setManual(false);
    }

    std::shared_ptr<RasterMemory> owner_ = std::make_shared<RasterMemory>();
    // Declared after owner_ because members are initialised in that order and this binds to what
    // owner_ points at.
    RasterMemory& memory = *owner_;
};

bool allZero(const std::byte* block, std::size_t bytes) {
    return std::all_of(block, block + bytes, [](std::byte b) { return b == std::byte{0}; });
}

}  // namespace

TEST_F(RasterMemoryTest, GivesAFreedBlockClearedToTheNextOfItsSize) {
    const std::size_t bytes = 292 * 266 * 4;
    std::byte* first = memory.allocate(bytes);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(allZero(first, bytes));
    // Dirties the block, so zeros found in the second one must come from clearing and not from
    // memory that was never written.
    std::memset(first, 0x5a, bytes);
    memory.release(first, bytes);

    std::byte* second = memory.allocate(bytes);
    EXPECT_EQ(second, first);
    EXPECT_TRUE(allZero(second, bytes));
    memory.release(second, bytes);
}

TEST_F(RasterMemoryTest, JoinsNeighbouringFreedBlocksIntoOneForALargerRaster) {
    const std::size_t quarter = kChunk / 4;
    std::vector<std::byte*> blocks;
    for (int i = 0; i < 4; ++i) blocks.push_back(memory.allocate(quarter));
    memory.release(blocks[1], quarter);
    memory.release(blocks[2], quarter);

    // Blocks 0 and 3 are still held, so half a chunk starting at blocks[1] can be had only if the
    // two freed quarters were merged.
    std::byte* joined = memory.allocate(2 * quarter);
    EXPECT_EQ(joined, blocks[1]);
    memory.release(joined, 2 * quarter);
    memory.release(blocks[0], quarter);
    memory.release(blocks[3], quarter);
}

TEST_F(RasterMemoryTest, PreparesChunksAheadAndKeepsNoMoreEmptyOnes) {
    std::vector<std::byte*> blocks;
    for (int i = 0; i < 6; ++i) {
        blocks.push_back(memory.allocate(kChunk / 2));
        // Run after each request, so the chunks to keep ready exist before the next one. Six
        // halves fill 6 / 2 = 3 chunks.
        BackgroundQueue::shared().runPending();
    }
    // Three chunks in use, and those made ready on the background queue for the next rasters.
    EXPECT_EQ(memory.mappedBytes(), (3 + RasterMemory::kChunksReady) * kChunk);

    for (std::byte* block : blocks) memory.release(block, kChunk / 2);
    EXPECT_EQ(memory.mappedBytes(), RasterMemory::kChunksReady * kChunk);
}

TEST_F(RasterMemoryTest, GivesALargeRasterAMappingOfItsOwnAndBackWithIt) {
    const std::size_t screen = 640 * 1136 * 4;
    std::byte* block = memory.allocate(screen);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(allZero(block, screen));
    EXPECT_GE(memory.mappedBytes(), screen);
    memory.release(block, screen);
    // Nothing stays mapped, unlike the empty chunks kept in the test before.
    EXPECT_EQ(memory.mappedBytes(), 0u);
}

// Rasters are let go on whichever thread drops the last reference: blocks handed out meanwhile never
// overlap one another.
TEST(RasterMemory, HandsOutBlocksNoTwoThreadsShare) {
    const auto memory = std::make_shared<RasterMemory>();
    std::vector<std::thread> threads;
    std::atomic<int> overwritten{0};
    for (int t = 1; t <= 4; ++t) {
        threads.emplace_back([&, mark = std::byte(t)] {
            for (int round = 0; round < 200; ++round) {
                // Sizes run from 1 to 60 times 4096 bytes and differ between threads: round 0 with
                // mark 1 asks for 2 * 4096 = 8192.
                const std::size_t bytes = std::size_t(4096 * (1 + (round * 7 + int(mark)) % 60));
                std::byte* block = memory->allocate(bytes);
                std::memset(block, int(mark), bytes);
                // Gives the other threads a chance to write between the fill and the check, where
                // an overlap would show.
                std::this_thread::yield();
                if (std::any_of(block, block + bytes, [&](std::byte b) { return b != mark; })) ++overwritten;
                memory->release(block, bytes);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(overwritten, 0);
}

// A raster made where a freed one lay shows nothing of the old one.
TEST_F(RasterMemoryTest, ARasterMadeOverAFreedOnesMemoryStartsTransparent) {
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    cairo_surface_t* red = rasterise(16, 16, identity, [](cairo_t* context) {
        cairo_set_source_rgb(context, 1, 0, 0);
        cairo_paint(context);
    });
    ASSERT_NE(red, nullptr);
    const unsigned char* redPixels = cairo_image_surface_get_data(red);
    // Dropping the surface returns its block. redPixels is compared as an address afterwards and
    // not read through.
    cairo_surface_destroy(red);

    cairo_surface_t* blank = rasterise(16, 16, identity, [](cairo_t*) {});
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(cairo_image_surface_get_data(blank), redPixels);  // the same memory, taken again
    const auto* pixels = reinterpret_cast<const std::byte*>(cairo_image_surface_get_data(blank));
    EXPECT_TRUE(allZero(pixels, std::size_t(cairo_image_surface_get_stride(blank)) * 16));
    cairo_surface_destroy(blank);
}
