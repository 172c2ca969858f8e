#include "platform/ui/view/AnimatableValues.h"
#include "platform/ui/view/Geometry.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace platform;

namespace {

constexpr double kQuarterTurn = std::numbers::pi / 2;

void expectNear(Rect actual, Rect expected, const char* what) {
    EXPECT_NEAR(actual.minX(), expected.minX(), 1e-9) << what;
    EXPECT_NEAR(actual.minY(), expected.minY(), 1e-9) << what;
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9) << what;
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9) << what;
}

}  // namespace

TEST(Rect, EdgesAndOverlaps) {
    const Rect r = Rect::make(10, 20, 30, 40);
    EXPECT_TRUE(r.containsPoint({10, 20}));
    EXPECT_FALSE(r.containsPoint({40, 30}));  // the right edge belongs to the neighbour
    EXPECT_FALSE(r.containsPoint({20, 60}));
    EXPECT_TRUE(Rect::make(40, 60, -30, -40).containsPoint({10, 20}));

    EXPECT_EQ(r.intersection(Rect::make(30, 50, 100, 100)), Rect::make(30, 50, 10, 10));
    EXPECT_EQ(r.intersection(Rect::make(40, 20, 5, 5)), Rect::make(40, 20, 0, 5));  // touching edges
    EXPECT_FALSE(r.intersects(Rect::make(40, 20, 5, 5)));
    EXPECT_EQ(r.intersection(Rect::make(100, 100, 5, 5)), std::nullopt);

    EXPECT_EQ(r.unionWith(Rect::make(0, 0, 5, 5)), Rect::make(0, 0, 40, 60));
    EXPECT_EQ(r.insetBy(5, 10), Rect::make(15, 30, 20, 20));
    EXPECT_EQ(r.offsetBy(-10, 5), Rect::make(0, 25, 30, 40));
}

TEST(AffineTransform, ComposesScaleAndRotationAndInverts) {
    // A quarter turn then a doubling: (1, 0) turns to (0, 1) and grows to (0, 2).
    const auto t = AffineTransform::makeRotation(kQuarterTurn).concat(AffineTransform::makeScale(2, 2));
    const Point p = t.apply(Point{1, 0});
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.y, 2, 1e-12);
    // `scaled` puts the scale first, like the phone's: a non-uniform scale makes the order visible.
    const Point q = AffineTransform::makeRotation(kQuarterTurn).scaled(3, 1).apply(Point{1, 0});
    EXPECT_NEAR(q.x, 0, 1e-12);
    EXPECT_NEAR(q.y, 3, 1e-12);

    const auto moved = t.concat(AffineTransform::makeTranslation(5, -7));
    const Point back = moved.inverted()->apply(moved.apply(Point{3, 4}));
    EXPECT_NEAR(back.x, 3, 1e-12);
    EXPECT_NEAR(back.y, 4, 1e-12);
    EXPECT_EQ(AffineTransform::makeScale(0, 1).inverted(), std::nullopt);
    expectNear(AffineTransform::makeRotation(kQuarterTurn).apply(Rect::make(0, 0, 10, 20)),
               Rect::make(-20, 0, 20, 10), "rotated box");
}

// The frame is the box around the transformed bounds; setting a frame on a transformed layer keeps the
// transform and reads back as set whenever some bounds size can give it.
TEST(AnimatableValues, FrameFollowsTransform) {
    struct Case {
        const char* name;
        AffineTransform transform;
        Rect setFrame;
        Size expectedBoundsSize;
        Rect expectedFrame;
    };
    const Case cases[] = {
        {"identity", {}, Rect::make(10, 20, 100, 50), {100, 50}, Rect::make(10, 20, 100, 50)},
        {"negative size", {}, Rect::make(110, 70, -100, -50), {100, 50}, Rect::make(10, 20, 100, 50)},
        {"scale",
         AffineTransform::makeScale(2, 0.5),
         Rect::make(10, 20, 100, 50),
         {50, 100},
         Rect::make(10, 20, 100, 50)},
        {"quarter turn",
         AffineTransform::makeRotation(kQuarterTurn),
         Rect::make(0, 0, 100, 50),
         {50, 100},
         Rect::make(0, 0, 100, 50)},
        {"translation",
         AffineTransform::makeTranslation(5, 5),
         Rect::make(0, 0, 10, 10),
         {10, 10},
         Rect::make(0, 0, 10, 10)},
        // At 45 degrees no bounds fit a 100 x 50 box: the centre moves, the 20 x 20 bounds stay.
        {"eighth turn",
         AffineTransform::makeRotation(kQuarterTurn / 2),
         Rect::make(0, 0, 100, 50),
         {20, 20},
         Rect::make(50 - 14.142135623730951, 25 - 14.142135623730951, 28.284271247461902,
                    28.284271247461902)},
    };
    for (const auto& c : cases) {
        AnimatableValues values;
        values.bounds = Rect::make(0, 0, 20, 20);
        values.transform = c.transform;
        values.setFrame(c.setFrame);
        EXPECT_NEAR(values.bounds.width(), c.expectedBoundsSize.width, 1e-9) << c.name;
        EXPECT_NEAR(values.bounds.height(), c.expectedBoundsSize.height, 1e-9) << c.name;
        expectNear(values.frame(), c.expectedFrame, c.name);
    }
}
