/*
 * Checks free functions that place, shade and put a spinner on ordinary views, using frames and
 * subview order without a window or touches. The overlay and the spinner are made on demand and
 * then belong to their view: hiding or stopping takes them out of the subviews, but the next
 * request returns the same object. The order of calls therefore matters, above all for the
 * overlay's alpha.
 */
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/scroll/ScrollView.h"
#include "ui/ViewActivity.h"
#include "ui/ViewOverlay.h"
#include "ui/ViewPlacement.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;

TEST(ViewPlacement, CentresChildrenAndMovesViewsByTheirCentres) {
    const auto parent = std::make_shared<View>(Rect::make(10, 20, 300, 200));
    const auto child = std::make_shared<View>(Rect::make(0, 0, 100, 50));
    addSubviewAtCenter(*parent, child);
    // Centring uses the parent's size and not its origin: (300 - 100) / 2 = 100 and (200 - 50) / 2
    // = 75. The parent's own centre does include its origin: 10 + 150 and 20 + 100.
    EXPECT_EQ(child->frame(), Rect::make(100, 75, 100, 50));
    EXPECT_EQ(child->superview(), parent.get());
    EXPECT_EQ(getCenterPoint(*parent), (Point{160, 120}));

    const auto pin = std::make_shared<View>(Rect::make(5, 5, 20, 30));
    addSubViewAtPoint(*parent, pin, {50, 60});
    // The point is where the centre goes, so half the size is taken off: 50 - 10 and 60 - 15.
    // Nothing is clamped, and moving to {0, 0} gives a negative origin.
    EXPECT_EQ(pin->frame(), Rect::make(40, 45, 20, 30));
    EXPECT_EQ(parent->subviews().back(), pin);
    moveAtPoint(*pin, {0, 0});
    EXPECT_EQ(pin->frame(), Rect::make(-10, -15, 20, 30));

    // Null children are ignored, so the count stays at the child and the pin.
    addSubviewAtCenter(*parent, nullptr);
    addSubViewAtPoint(*parent, nullptr, {1, 1});
    EXPECT_EQ(parent->subviews().size(), 2u);
}

TEST(ViewPlacement, ScrollViewScrollsOverExactlyItsAttachedContent) {
    const auto scroll = std::make_shared<ScrollView>(Rect::make(0, 64, 320, 400));
    const auto content = std::make_shared<View>(Rect::make(30, 40, 320, 1200));
    attachScrollContentView(*scroll, content);
    EXPECT_EQ(scroll->contentSize(), (Size{320, 1200}));
    // The content's offset of {30, 40} is dropped; left in place, it would push the content's end
    // past the scrollable area.
    EXPECT_EQ(content->frame(), Rect::make(0, 0, 320, 1200));
    EXPECT_EQ(content->superview(), scroll.get());
    attachScrollContentView(*scroll, nullptr);
    EXPECT_EQ(scroll->contentSize(), (Size{320, 1200}));
}

TEST(ViewOverlay, MakingTheOverlaySetsItsAlphaToTheDefaultAndLaterAlphasHold) {
    const auto view = std::make_shared<View>(Rect::make(0, 0, 200, 100));
    view->addSubview(std::make_shared<View>(Rect::make(10, 10, 50, 50)));
    EXPECT_FLOAT_EQ(overlayAlpha(*view), 0);
    setOverlayAlpha(*view, 0.5f);
    showOverLay(*view);  // makes the overlay, which replaces 0.5
    const auto shade = overlayView(*view);
    EXPECT_FLOAT_EQ(overlayAlpha(*view), 0.8f);
    // The view's alpha is narrowed to float because 0.8f and the double 0.8 are not the same
    // number.
    EXPECT_FLOAT_EQ(float(shade->alpha()), 0.8f);
    EXPECT_EQ(view->subviews().back(), shade);
    EXPECT_EQ(shade->frame(), view->bounds());
    EXPECT_EQ(shade->autoresizingMask(), AutoresizingAll);
    EXPECT_EQ(shade->backgroundColor(), (Color{0, 0, 0, 1}));

    hideOverLay(*view);
    EXPECT_EQ(shade->superview(), nullptr);
    setOverlayAlpha(*view, 0.5f);
    // Resized while the overlay is detached, when its autoresizing mask cannot act, so showing it
    // again has to fit its frame to the new bounds.
    view->setFrame(Rect::make(0, 0, 320, 480));
    showOverLay(*view);
    EXPECT_EQ(overlayView(*view), shade);  // kept between showings
    EXPECT_FLOAT_EQ(float(shade->alpha()), 0.5f);
    EXPECT_EQ(shade->frame(), Rect::make(0, 0, 320, 480));
}

TEST(ViewActivity, SpinnerTurnsInTheMiddleOnTopAndLeavesWhenStopped) {
    const auto view = std::make_shared<View>(Rect::make(0, 0, 200, 100));
    stopAct(*view);  // nothing to stop yet
    const auto spinner = actView(*view);
    EXPECT_EQ(spinner->style(), ActivityIndicatorStyle::Gray);
    EXPECT_EQ(spinner->autoresizingMask(), AutoresizingNone);
    EXPECT_TRUE(spinner->isHidden());

    // Added after the spinner was made and as large as the view, this sibling would cover it
    // unless startAct brings the spinner to the front.
    view->addSubview(std::make_shared<View>(Rect::make(0, 0, 200, 100)));
    startAct(*view);
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_FALSE(spinner->isHidden());
    // The 20-point spinner is centred: (200 - 20) / 2 = 90 and (100 - 20) / 2 = 40.
    EXPECT_EQ(spinner->frame(), Rect::make(90, 40, 20, 20));
    EXPECT_EQ(view->subviews().back(), spinner);

    // The style changes on the spinner already turning; a new one would leave the old one running
    // on the view.
    confiActWhiteStyle(*view);
    EXPECT_EQ(actView(*view), spinner);
    EXPECT_EQ(spinner->style(), ActivityIndicatorStyle::White);
    stopAct(*view);
    EXPECT_FALSE(spinner->isAnimating());
    EXPECT_EQ(spinner->superview(), nullptr);
}
