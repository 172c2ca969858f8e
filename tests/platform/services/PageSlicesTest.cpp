#include "platform/services/web/process/PageSlices.h"

#include "platform/services/web/process/SliceMemory.h"
#include "platform/services/web/wire/PageBounds.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace platform;

namespace {

constexpr int kPhoneWidth = 640, kPhoneHeight = 1136;  // a 320 x 568 screen at scale 2
constexpr int kLargest = PageBounds::kMaxSliceSide;

class PageSlicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto memory = SliceMemory::create();
        ASSERT_NE(memory, nullptr);
        slices.setMemory(memory);
        slices.setSliceHeight(568);
    }

    // Asked for and drawn, as the process answers, for a view wanting those slices.
    void show(int index, int width, int height, const std::vector<int>& wanted) {
        const auto drawing = slices.ask(index, width, height, wanted);
        ASSERT_TRUE(drawing) << index;
        slices.drawn(*drawing, true, wanted);
    }

    static bool overlap(const PageSlices::Drawing& a, const PageSlices::Drawing& b) {
        const auto end = [](const PageSlices::Drawing& d) {
            return d.place + std::size_t(d.width) * d.height * 4;
        };
        return a.place < end(b) && b.place < end(a);
    }

    PageSlices slices;
};

}  // namespace

// The process draws a slice anew at another place than the one shown, which stays until the new one comes;
// a place freed serves again.
TEST_F(PageSlicesTest, ASliceIsDrawnAgainBesideTheDrawingShown) {
    const std::vector<int> wanted{0, 1};
    show(0, kPhoneWidth, kPhoneHeight, wanted);
    const auto beside = slices.ask(1, kPhoneWidth, kPhoneHeight, wanted);
    ASSERT_TRUE(beside);
    slices.markStale();
    const auto again = slices.ask(0, kPhoneWidth, kPhoneHeight, wanted);
    ASSERT_TRUE(again);
    EXPECT_FALSE(overlap(*again, *beside));
    EXPECT_TRUE(slices.has(0)) << "the stale drawing stays shown";
    EXPECT_NE(again->place, 0u) << "the place of the drawing shown is not drawn over";
    slices.drawn(*again, true, wanted);
    EXPECT_TRUE(slices.isCurrent(0));
    const auto next = slices.ask(2, kPhoneWidth, kPhoneHeight, {1, 2});
    ASSERT_TRUE(next);
    EXPECT_EQ(next->place, 0u) << "the old drawing's place is free again";
}

// A view as tall as several slices wants more than are kept otherwise: none of them goes, or it would be
// drawn again and again; those it no longer wants go, the farthest first.
TEST_F(PageSlicesTest, OnlySlicesNoLongerWantedGo) {
    const std::vector<int> tall{3, 4, 5, 6, 2};
    for (int index : tall) show(index, kPhoneWidth, kPhoneHeight, tall);
    for (int index : tall) EXPECT_TRUE(slices.isCurrent(index)) << index;
    show(7, kPhoneWidth, kPhoneHeight, {6, 7, 5});
    EXPECT_FALSE(slices.has(2));
    EXPECT_FALSE(slices.has(3));
    EXPECT_TRUE(slices.has(5));
}

// Where the largest slices fill the memory, a kept slice no longer wanted makes room; while wanted ones and
// drawings under way hold every place, nothing more is asked for.
TEST_F(PageSlicesTest, DrawingsUnderWayKeepTheirPlaces) {
    show(0, kLargest, kLargest, {0});
    show(1, kLargest, kLargest, {1});
    const auto far = slices.ask(5, kLargest, kLargest, {5, 6, 4});
    ASSERT_TRUE(far);
    EXPECT_FALSE(slices.has(0));
    EXPECT_TRUE(slices.has(1));
    slices.forget();  // a new slice height: the drawing under way still has the process writing to it
    const auto other = slices.ask(5, kLargest, kLargest, {5});
    ASSERT_TRUE(other);
    EXPECT_FALSE(overlap(*other, *far));
    EXPECT_FALSE(slices.ask(6, kLargest, kLargest, {5, 6}));
    slices.drawn(*far, false, {5, 6});
    EXPECT_TRUE(slices.ask(6, kLargest, kLargest, {5, 6}));
}
