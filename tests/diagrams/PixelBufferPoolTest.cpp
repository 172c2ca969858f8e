/*
 * Follows pixel buffers round the pool: take lends one, pictureOf moves it into a shared picture,
 * and the last holder's release returns it for the next take. Buffers are recognised by their data
 * address, so the order of the resets matters.
 */
#include "diagrams/PixelBufferPool.h"

#include "platform/ui/draw/Image.h"

#include <gtest/gtest.h>

namespace {

TEST(PixelBufferPool, APictureLetGoLendsItsBufferToTheNextOneAndNoMoreThanTheLimitWait) {
    PixelBufferPool pool(1);
    auto first = pool.take(6);
    ASSERT_TRUE(first);
    first->assign(6, 0xFF102030);
    const std::uint32_t* firstPixels = first->data();
    auto picture = pool.pictureOf(3, 2, std::move(*first));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixel(2, 1), 0xFF102030u);
    auto sharedHolder = picture;
    picture.reset();
    EXPECT_EQ(sharedHolder->pixel(0, 0), 0xFF102030u) << "a holder left still sees the pixels";
    sharedHolder.reset();

    // Four pixels fit the returned buffer of six, so the address stays while the size shrinks.
    auto again = pool.take(4);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->data(), firstPixels);
    EXPECT_EQ(again->size(), 4u);

    // Two pictures let go with room for one: the larger buffer stays, as it serves either size.
    auto small = pool.pictureOf(2, 1, std::vector<std::uint32_t>(2));
    auto large = pool.pictureOf(4, 4, std::vector<std::uint32_t>(16));
    const std::uint32_t* largePixels = large->pixels().data();
    small.reset();
    large.reset();
    auto kept = pool.take(16);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->data(), largePixels);
    // The one waiting buffer is lent out as kept, so this take must allocate.
    auto fresh = pool.take(16);
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh->data(), largePixels);
}

}  // namespace
