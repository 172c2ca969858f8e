/*
 * Builds small view trees, resizes the parent through its frame or bounds, and compares the
 * resulting child frames with values worked out by hand. A table drives the first test: one child
 * is added per mask, so a single resize checks all the masks at once. The other tests check that a
 * change travels down to deeper levels, that it can be switched off, and how negative margins and
 * zero lengths take their share.
 */
#include "platform/ui/view/View.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;

namespace {

struct Case {
    // Going by the rows, 1, 2 and 4 free the left margin, the width and the right margin, and 8,
    // 16 and 32 the top margin, the height and the bottom margin.
    unsigned mask;
    // Mask 50 frees width, height and bottom margin: the width takes all 100, giving 220, while
    // the height takes 160 / (160 + 200) = 4/9 of the 200.
    Rect grown;   // parent 300 x 400 -> 400 x 600
    // A shrinking parent can push a margin below zero: with mask 10 the top margin alone absorbs
    // the 100, so y goes from 40 to -60.
    Rect shrunk;  // parent 300 x 400 -> 200 x 300
};

// The child starts at (30, 40, 120, 160): margins 30 / 150 across and 40 / 200 down. Flexible parts share
// the change in proportion to their lengths.
const Case kCases[] = {
    {63, Rect::make(40, 60, 160, 240), Rect::make(20, 30, 80, 120)},
    {18, Rect::make(30, 40, 220, 360), Rect::make(30, 40, 20, 60)},
    {45, Rect::make(30 + 100.0 / 6, 40 + 200.0 / 6, 120, 160),
     Rect::make(30 - 100.0 / 6, 40 - 100.0 / 6, 120, 160)},
    {50, Rect::make(30, 40, 220, 160 + 200 * 4.0 / 9), Rect::make(30, 40, 20, 160 - 100 * 4.0 / 9)},
    {34, Rect::make(30, 40, 220, 160), Rect::make(30, 40, 20, 160)},
    {10, Rect::make(30, 240, 220, 160), Rect::make(30, -60, 20, 160)},
    {26, Rect::make(30, 80, 220, 320), Rect::make(30, 20, 20, 80)},
    {12, Rect::make(30, 240, 120, 160), Rect::make(30, -60, 120, 160)},
    {9, Rect::make(130, 240, 120, 160), Rect::make(-70, -60, 120, 160)},
    {8, Rect::make(30, 240, 120, 160), Rect::make(30, -60, 120, 160)},
    {22, Rect::make(30, 40, 120 + 100 * 4.0 / 9, 360), Rect::make(30, 40, 120 - 100 * 4.0 / 9, 60)},
    {19, Rect::make(50, 40, 200, 360), Rect::make(10, 40, 40, 60)},
    {59, Rect::make(50, 60, 200, 240), Rect::make(10, 30, 40, 120)},
    {0, Rect::make(30, 40, 120, 160), Rect::make(30, 40, 120, 160)},
};

// Shares in sixths and ninths have no exact binary form, hence the tolerance. The mask in the
// message tells which row failed.
void expectFrameNear(const View& view, Rect expected, unsigned mask) {
    const Rect f = view.frame();
    EXPECT_NEAR(f.minX(), expected.minX(), 1e-9) << "mask " << mask;
    EXPECT_NEAR(f.minY(), expected.minY(), 1e-9) << "mask " << mask;
    EXPECT_NEAR(f.width(), expected.width(), 1e-9) << "mask " << mask;
    EXPECT_NEAR(f.height(), expected.height(), 1e-9) << "mask " << mask;
}

}  // namespace

TEST(Autoresizing, SubviewsFollowTheirParentByMask) {
    for (Size newSize : {Size{400, 600}, Size{200, 300}}) {
        // Each size starts from a fresh parent and fresh children, because the expected frames are
        // measured from 300 x 400 and not from an earlier resize.
        View parent(Rect::make(0, 0, 300, 400));
        for (const auto& c : kCases) {
            auto child = std::make_shared<View>(Rect::make(30, 40, 120, 160));
            child->setAutoresizingMask(c.mask);
            // Adding in table order makes the subview index equal the row index, which the
            // checking loop relies on.
            parent.addSubview(child);
        }
        parent.setFrame(Rect::make(0, 0, newSize.width, newSize.height));
        for (size_t i = 0; i < std::size(kCases); ++i) {
            const bool grown = newSize.width > 300;
            expectFrameNear(*parent.subviews()[i], grown ? kCases[i].grown : kCases[i].shrunk,
                            kCases[i].mask);
        }
    }
}

TEST(Autoresizing, ChangesReachGrandchildrenUnlessTurnedOff) {
    View parent(Rect::make(0, 0, 100, 100));
    auto child = std::make_shared<View>(Rect::make(0, 0, 100, 100));
    auto grandchild = std::make_shared<View>(Rect::make(10, 10, 80, 80));
    child->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    grandchild->setAutoresizingMask(AutoresizingFlexibleWidth);
    parent.addSubview(child);
    child->addSubview(grandchild);

    // Changing the bounds size resizes subviews just as a new frame does. The child goes from 100
    // to 200 wide, and the grandchild, with both 10 point margins fixed, takes the whole 100: 80 +
    // 100 = 180.
    parent.setBounds(Rect::make(0, 0, 200, 100));
    EXPECT_EQ(grandchild->frame(), Rect::make(10, 10, 180, 80));

    parent.setAutoresizesSubviews(false);
    // With autoresizing off the child keeps its width of 200, though the parent is now only 50
    // wide.
    parent.setBounds(Rect::make(0, 0, 50, 100));
    EXPECT_EQ(child->frame(), Rect::make(0, 0, 200, 100));
}

// Pages of a paging scroll view sit at i x width with flexible margins and width; a new page width must
// keep them side by side, which only works when the negative right margins take their share.
TEST(Autoresizing, PagesStaySideBySideAndEmptyViewsStillGrow) {
    View pager(Rect::make(0, 0, 100, 50));
    for (int i = 0; i < 3; ++i) {
        // Page 2 has a left margin of 200, a width of 100 and a right margin of 100 - 300 = -200,
        // which add up to 100. When the pager grows by 60, the margin gains 120 and the width 60,
        // so the page lands at 320 with width 160.
        auto page = std::make_shared<View>(Rect::make(i * 100, 0, 100, 50));
        page->setAutoresizingMask(AutoresizingFlexibleLeftMargin | AutoresizingFlexibleWidth |
                                  AutoresizingFlexibleRightMargin | AutoresizingFlexibleHeight);
        pager.addSubview(page);
    }
    // Its only flexible part has length zero, so there is no proportion to share by; the width
    // must still receive the full 60.
    auto empty = std::make_shared<View>(Rect::make(0, 0, 0, 0));
    empty->setAutoresizingMask(AutoresizingFlexibleWidth);
    pager.addSubview(empty);

    pager.setFrame(Rect::make(0, 0, 160, 80));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pager.subviews()[i]->frame(), Rect::make(i * 160, 0, 160, 80)) << i;
    EXPECT_EQ(empty->frame(), Rect::make(0, 0, 60, 0));

    pager.setFrame(Rect::make(0, 0, 10, 80));  // a width never drops below zero
    EXPECT_EQ(empty->frame().width(), 0);
}
