/*
 * Checks the free functions that read and edit a View's frame one value at a time, fill a parent
 * with a child, and turn alignment and adjust modes into autoresizing bits. The modes are tested
 * twice: first as raw mask values, then by resizing a parent and looking at where the child lands.
 * Each test builds its own views, so no state passes from one to the next.
 */
#include "ui/ViewFrame.h"

#include "platform/ui/view/View.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;

TEST(ViewFrame, SingleValueAccessorsRewriteOneComponentOfTheFrame) {
    const auto view = std::make_shared<View>(Rect::make(10, 20, 30, 40));
    EXPECT_FLOAT_EQ(left(*view), 10);
    EXPECT_FLOAT_EQ(top(*view), 20);
    EXPECT_FLOAT_EQ(width(*view), 30);
    EXPECT_FLOAT_EQ(height(*view), 40);
    // Bottom and right are derived, not stored: 20 + 40 = 60 and 10 + 30 = 40.
    EXPECT_FLOAT_EQ(bottom(*view), 60);
    EXPECT_FLOAT_EQ(right(*view), 40);
    setLeft(*view, 5);
    setTop(*view, 6);
    EXPECT_EQ(view->frame(), Rect::make(5, 6, 30, 40));
    setWidth(*view, 70);
    setHeight(*view, 80);
    EXPECT_EQ(view->frame(), Rect::make(5, 6, 70, 80));
    setSize(*view, {1, 2});
    EXPECT_EQ(view->frame(), Rect::make(5, 6, 1, 2));
    setOrigin(*view, {-3, 4});
    EXPECT_EQ(view->frame(), Rect::make(-3, 4, 1, 2));
    EXPECT_EQ(size(*view), (Size{1, 2}));
    EXPECT_EQ(origin(*view), (Point{-3, 4}));
}

TEST(ViewFrame, AdjustedChildFillsTheViewAndFollowsItsSize) {
    const auto view = std::make_shared<View>(Rect::make(0, 0, 200, 100));
    const auto child = std::make_shared<View>(Rect::make(7, 7, 7, 7));
    clearColor(*child);
    adjustAddSubView(*view, child);
    EXPECT_EQ(child->frame(), Rect::make(0, 0, 200, 100));
    EXPECT_EQ(child->autoresizingMask(), AutoresizingAll);
    EXPECT_EQ(child->backgroundColor(), Color::clear());
    view->setFrame(Rect::make(0, 0, 320, 480));
    EXPECT_EQ(child->frame(), Rect::make(0, 0, 320, 480));
    // A null child is ignored, so the count below stays at the one child added before.
    adjustAddSubView(*view, nullptr);
    EXPECT_EQ(view->subviews().size(), 1u);
}

TEST(ViewFrame, AlignAndAdjustModesChangeOnlyTheirOwnBits) {
    struct Case {
        unsigned mask;
        void (*set)(View&, int);
        int mode;
        unsigned expected;
        int (*read)(const View&);
        int reads;
    };
    // Horizontal alignment owns bits 1 and 4, vertical alignment 8 and 32, and the adjust modes 2
    // and 16. Mode 1 on a full mask clears 4 (63 to 59), and mode 2 on an empty one sets both
    // margins (1 + 4 = 5). An unknown mode clears the bits it owns and reads back as 0: 63 becomes
    // 58 for alignment 7, and 47 for adjust 5.
    const Case cases[] = {
        {63, setHorizontalAlignMode, 1, 59, horizontalAlignMode, 1},
        {63, setHorizontalAlignMode, 0, 62, horizontalAlignMode, 0},
        {0, setHorizontalAlignMode, 2, 5, horizontalAlignMode, 2},
        {63, setHorizontalAlignMode, 7, 58, horizontalAlignMode, 0},
        {63, setVerticalAlignMode, 1, 31, verticalAlignMode, 1},
        {0, setVerticalAlignMode, 0, 32, verticalAlignMode, 0},
        {18, setVerticalAlignMode, 2, 58, verticalAlignMode, 2},
        {0, setHorizontalAdjustMode, 1, 2, horizontalAdjustMode, 1},
        {63, setHorizontalAdjustMode, 0, 61, horizontalAdjustMode, 0},
        {0, setVerticalAdjustMode, 1, 16, verticalAdjustMode, 1},
        {63, setVerticalAdjustMode, 5, 47, verticalAdjustMode, 0},
    };
    for (const auto& c : cases) {
        View view;
        view.setAutoresizingMask(c.mask);
        c.set(view, c.mode);
        EXPECT_EQ(view.autoresizingMask(), c.expected) << c.mask << " mode " << c.mode;
        EXPECT_EQ(c.read(view), c.reads) << c.mask << " mode " << c.mode;
    }
}

TEST(ViewFrame, AlignModesKeepTheDistanceTheyName) {
    struct Case {
        int mode;
        double x;  // of a centred child after the parent grows from 200 to 300 points
    };
    // The child starts with 80 points on either side. Mode 0 keeps the left 80, mode 1 keeps the
    // right 80 (300 - 40 - 80 = 180), and mode 2 shares the growth (80 + 50 = 130).
    const Case cases[] = {{0, 80}, {1, 180}, {2, 130}};
    for (const auto& c : cases) {
        const auto parent = std::make_shared<View>(Rect::make(0, 0, 200, 100));
        const auto child = std::make_shared<View>(Rect::make(80, 0, 40, 20));
        parent->addSubview(child);
        setHorizontalAlignMode(*child, c.mode);
        parent->setFrame(Rect::make(0, 0, 300, 100));
        EXPECT_DOUBLE_EQ(child->frame().minX(), c.x) << c.mode;
    }
}
