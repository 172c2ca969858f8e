/*
 * Scripted touches, or direct calls, drive one scroll view here while the test moves the main run
 * loop's clock by hand, so glides, bounces and animations run without real waiting. The view
 * reports to a recording delegate, whose log is compared as a whole list, so a missing, extra or
 * misplaced message fails the test. Moving the offset in the setup logs messages too, so the tests
 * that set a starting offset clear the log before they play a gesture. The usual order is
 * therefore setup, clear, gesture, settle, then the checks on log and offset.
 */
#include "platform/core/RunLoop.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/touch/TouchDispatcher.h"
#include "platform/ui/view/Window.h"
#include "tests/support/AppTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

using Strings = std::vector<std::string>;

// Logs every message; a run of did-scroll messages is one "scroll" entry, so whole logs compare.
class RecordingDelegate : public ScrollViewDelegate {
public:
    Strings log;
    // The furthest pull past the top so far. It only goes down, so a test that plays several pulls
    // must put it back to 0 before each.
    double lowestY = 0;
    // Called after the entry for the end of the drag is logged, while the view is still where the
    // finger left it, so a test can change the inset at that moment.
    std::function<void(ScrollView&)> onDidEndDragging;
    // Not owned: the test keeps the view alive, and leaves this null when nothing zooms.
    View* zoomed = nullptr;

    // While fingers pinch, the offset follows the scale: the run of "zoom" stands for both.
    void scrollViewDidScroll(ScrollView& view) override {
        // Taken before the zoom check, so offsets reached during a pinch count as well, though
        // they are not logged.
        lowestY = std::min(lowestY, view.contentOffset().y);
        if (!view.isZooming()) logOnce("scroll");
    }
    void scrollViewWillBeginDragging(ScrollView&) override { log.push_back("will-begin-dragging"); }
    void scrollViewWillEndDragging(ScrollView&, Point, Point&) override {
        log.push_back("will-end-dragging");
    }
    void scrollViewDidEndDragging(ScrollView& view, bool willDecelerate) override {
        log.push_back(willDecelerate ? "did-end-dragging:decelerate" : "did-end-dragging:stop");
        if (onDidEndDragging) onDidEndDragging(view);
    }
    void scrollViewWillBeginDecelerating(ScrollView&) override { log.push_back("will-begin-decelerating"); }
    void scrollViewDidEndDecelerating(ScrollView&) override { log.push_back("did-end-decelerating"); }
    void scrollViewDidEndScrollingAnimation(ScrollView&) override {
        log.push_back("did-end-scrolling-animation");
    }
    View* viewForZoomingInScrollView(ScrollView&) override { return zoomed; }
    void scrollViewDidZoom(ScrollView&) override { logOnce("zoom"); }

private:
    // Merges only neighbours: scroll, zoom, scroll stays three entries, so a run broken by another
    // message is still seen as broken. The comparison is by text, since the log holds strings.
    void logOnce(const char* entry) {
        if (log.empty() || log.back() != entry) log.push_back(entry);
    }
};

// The second "scroll" is the movement after the finger has lifted. Paging snaps and bounces back
// from a pull are expected to send this same list, as they too count as decelerating.
const Strings kDragThenGlide = {
    "will-begin-dragging",     "scroll", "will-end-dragging",   "did-end-dragging:decelerate",
    "will-begin-decelerating", "scroll", "did-end-decelerating"};
const Strings kDragReleasedAtRest = {"will-begin-dragging", "scroll", "will-end-dragging",
                                     "did-end-dragging:stop"};
// The drag itself is still reported; only the did-scroll messages are absent, because the offset
// never changed.
const Strings kDragThatMovedNothing = {"will-begin-dragging", "will-end-dragging", "did-end-dragging:stop"};

// A 320 x 480 scroll view at the top left of the screen.
class ScrollViewTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        window = std::make_shared<Window>();
        scroll = std::make_shared<ScrollView>(Rect::make(0, 0, 320, 480));
        scroll->setDelegate(&delegate);
        window->addSubview(scroll);
        host = std::make_unique<HeadlessHost>(window);
    }

    // A finger that drags, then holds still before lifting: it throws nothing.
    static void dragAndHold(Point from, Point to, double seconds, double hold = 0.3) {
        // The helper is static so that the lambdas in the case table can call it without capturing
        // the fixture.
        TouchDispatcher& touches = TouchDispatcher::shared();
        constexpr int kSteps = 10;
        touches.touchDown(1, from);
        for (int step = 1; step <= kSteps; ++step) {
            // The clock moves before each touch, so the moves are evenly spaced: 100 points in 1.0
            // seconds become ten moves of 10 points, 0.1 seconds apart. Without this all moves
            // would share one instant and the drag would have no meaningful speed.
            RunLoop::main().advance(seconds / kSteps);
            const double f = double(step) / kSteps;
            touches.touchMove(1, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
        }
        // Time passes with the finger down and no further move, so the speed of the last moves is
        // stale when the finger lifts.
        RunLoop::main().advance(hold);
        touches.touchUp(1, to);
    }

    // The tests count on every glide, bounce, snap and scrolling animation being over within these
    // five seconds.
    static void settle() { RunLoop::main().advance(5.0); }

    std::shared_ptr<Window> window;
    std::shared_ptr<ScrollView> scroll;
    RecordingDelegate delegate;
    std::unique_ptr<HeadlessHost> host;
};

}  // namespace

TEST_F(ScrollViewTest, DragsGlidesAndPagesWithTheCallbacksInOrder) {
    struct Case {
        const char* name;
        bool paging;
        Size content;
        std::function<void(HeadlessHost&)> play;
        Strings expected;
        Point rest;
    };
    // The paged content is 960 wide, which makes three pages of 320. Half a page is 160 points:
    // the held drag of 100 falls short and snaps back, the held drag of 200 goes on to the next
    // page, and a flick of 100 turns the page by its speed alone.
    const Case cases[] = {
        {"a flick pages from 0 to 1",
         true,
         {960, 480},
         [](HeadlessHost& h) {
             h.drag({250, 240}, {150, 240}, 0.1);
         },
         kDragThenGlide,
         {320, 0}},
        {"a flick back from page 1 pages to 0",
         true,
         {960, 480},
         [this](HeadlessHost& h) {
             // This move to page 1 is logged as well, so the log is cleared once more; otherwise a
             // "scroll" would stand before the drag begins.
             scroll->setContentOffset({320, 0});
             delegate.log.clear();
             h.drag({100, 240}, {200, 240}, 0.1);
         },
         kDragThenGlide,
         {0, 0}},
        {"a slow drag held before lifting snaps back to the same page",
         true,
         {960, 480},
         [](HeadlessHost&) {
             dragAndHold({250, 240}, {150, 240}, 1.0);
         },
         kDragThenGlide,
         {0, 0}},
        {"a slow drag past half a page snaps on to the next",
         true,
         {960, 480},
         [](HeadlessHost&) {
             dragAndHold({300, 240}, {100, 240}, 1.0);
         },
         kDragThenGlide,
         {320, 0}},
        {"a drag released at rest stops where it is",
         false,
         {320, 2000},
         [](HeadlessHost&) {
             // The finger travels 200 points in ten moves of 20, yet the offset is expected at
             // 180: the travel of one move does not reach the content.
             dragAndHold({160, 400}, {160, 200}, 1.0);
         },
         kDragReleasedAtRest,
         {0, 180}},
        {"a flick glides on and stops at the end",
         false,
         {320, 2000},
         [](HeadlessHost& h) {
             // The furthest offset is the content height less the view height, 2000 - 480 = 1520,
             // and the flick must end exactly there after any bounce.
             h.drag({160, 400}, {160, 100}, 0.1);
         },
         kDragThenGlide,
         {0, 1520}},
        {"a drag along an axis that fits moves nothing",
         false,
         {320, 2000},
         [](HeadlessHost& h) {
             // The content is as wide as the view, so there is no horizontal range to move
             // through.
             h.drag({250, 240}, {50, 240}, 0.1);
         },
         kDragThatMovedNothing,
         {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->setPagingEnabled(c.paging);
        scroll->setContentSize(c.content);
        scroll->setContentOffset({0, 0});
        // Comes after the three setters, since resetting the offset from the previous case's
        // resting place can itself send did-scroll.
        delegate.log.clear();
        c.play(*host);
        EXPECT_FALSE(scroll->isDragging());
        settle();
        EXPECT_EQ(delegate.log, c.expected);
        EXPECT_EQ(scroll->contentOffset(), c.rest);
        EXPECT_FALSE(scroll->isDecelerating());
    }
}

TEST_F(ScrollViewTest, AnimatedScrollEndsWithOneScrollingAnimationMessage) {
    scroll->setContentSize({320, 2000});
    scroll->setContentOffset({0, 300}, true);
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));  // the offset moves on the clock
    // Must fall inside the animation: the two checks below need an offset that has left 0 but not
    // yet reached 300.
    RunLoop::main().advance(0.15);
    const double halfway = scroll->contentOffset().y;
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 300);
    settle();
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 300}));
    EXPECT_FALSE(scroll->isDecelerating());

    scroll->setContentOffset({0, 300}, true);  // already there: nothing to animate
    scroll->setContentOffset({0, 100});
    settle();
    // The last "scroll" is the plain jump to 100. A second end message here would mean that either
    // the animated call without a distance or the plain jump had reported an animation.
    EXPECT_EQ(delegate.log, (Strings{"scroll", "did-end-scrolling-animation", "scroll"}));
}

// A pull-to-refresh header: a pull of 60 points or more keeps a 60-point inset at the top while it loads.
TEST_F(ScrollViewTest, PullPastTheTopBouncesBackToTheInsetTheDelegateSets) {
    struct Case {
        const char* name;
        double fingerPull;
        bool pulledPastSixty;
        double rest;
    };
    // The content moves less than the finger. The 160-point pull has to reach at least 70 points
    // past the top; the 60-point pull must stay short of 60, or the delegate would set the inset
    // and the rest would be -60 instead of 0.
    const Case cases[] = {
        {"a pull of over 70 points holds the header", 160, true, -60},
        {"a short pull bounces back to the top", 60, false, 0},
    };
    scroll->setContentSize({320, 2000});
    // Runs as the finger lifts. An inset of 60 moves the upper limit from 0 to -60, so the bounce
    // that follows ends there and the header stays in view.
    delegate.onDidEndDragging = [](ScrollView& view) {
        if (view.contentOffset().y <= -60) view.setContentInset({60, 0, 0, 0}, true);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves its inset behind; without this reset the second would start with
        // the limit still at -60.
        scroll->setContentInset({});
        scroll->setContentOffset({0, 0});
        delegate.log.clear();
        delegate.lowestY = 0;
        dragAndHold({160, 100}, {160, 100 + c.fingerPull}, 1.0);
        EXPECT_EQ(delegate.lowestY <= -70, c.pulledPastSixty) << delegate.lowestY;
        settle();
        EXPECT_EQ(delegate.log, kDragThenGlide);
        EXPECT_EQ(scroll->contentOffset(), (Point{0, c.rest}));
    }

    // Loading done: the header slides away, and the offset follows the inset with did-scroll only.
    scroll->setContentInset({60, 0, 0, 0});
    // A legal resting place while the inset is 60. Once the inset goes, the limit is 0 again and
    // the offset has to travel up to it.
    scroll->setContentOffset({0, -60});
    delegate.log.clear();
    scroll->setContentInset({}, true);
    RunLoop::main().advance(0.15);
    EXPECT_GT(scroll->contentOffset().y, -60);
    EXPECT_LT(scroll->contentOffset().y, 0);
    settle();
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
    EXPECT_EQ(delegate.log, (Strings{"scroll"}));
}

TEST_F(ScrollViewTest, WithoutBouncesOrScrollingTheContentStaysInside) {
    scroll->setContentSize({320, 2000});
    scroll->setBounces(false);
    // The finger moves down at offset 0, which would pull the content past its top; with bounces
    // off, the offset may not go below 0 even for a moment.
    dragAndHold({160, 100}, {160, 250}, 1.0);
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));

    scroll->setScrollEnabled(false);
    host->drag({160, 400}, {160, 100}, 0.1);
    settle();
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
    EXPECT_EQ(delegate.log, kDragThatMovedNothing);  // only the first drag, which hit the edge at once
}

TEST_F(ScrollViewTest, ZoomScalesTheDelegatesViewWithinItsLimits) {
    auto picture = std::make_shared<View>(Rect::make(0, 0, 320, 480));
    scroll->addSubview(picture);
    delegate.zoomed = picture.get();
    scroll->setMinimumZoomScale(1);
    scroll->setMaximumZoomScale(3);

    // The content point in the middle, (160, 240), lies at (320, 480) once doubled; taking off
    // half the view, (160, 240), gives the offset checked below.
    scroll->setZoomScale(2);
    EXPECT_EQ(scroll->zoomScale(), 2);
    EXPECT_EQ(scroll->contentSize(), (Size{640, 960}));
    EXPECT_EQ(picture->frame(), Rect::make(0, 0, 640, 960));
    EXPECT_EQ(scroll->contentOffset(), (Point{160, 240}));  // the middle stays in the middle

    // Starting at scale 2, a fivefold pinch asks for 10 and is held at 3.
    host->pinch({160, 240}, 50, 250, 0.3);  // five times apart, but no further than the maximum
    EXPECT_EQ(scroll->zoomScale(), 3);
    EXPECT_FALSE(scroll->isZooming());

    scroll->setZoomScale(0.2);
    EXPECT_EQ(scroll->zoomScale(), 1);
    EXPECT_EQ(scroll->contentSize(), (Size{320, 480}));
    EXPECT_EQ(delegate.log.back(), "zoom");
}

TEST_F(ScrollViewTest, ContentScrolledAwayDrawsOnlyInsideTheView) {
    window->setBackgroundColor({1, 1, 1, 1});
    scroll->setFrame(Rect::make(0, 100, 320, 100));
    auto content = std::make_shared<View>(Rect::make(0, 0, 320, 1000));
    content->setBackgroundColor({1, 0, 0, 1});
    scroll->addSubview(content);
    scroll->setContentSize({320, 1000});
    // The view covers y 100 to 200 of the window. With offset 50 the content would span 50 to
    // 1050, so it reaches past the view on both sides and would cover the pixels at 60 and 250 if
    // it were not clipped.
    scroll->setContentOffset({0, 50});
    const auto shot = Renderer::snapshot(*window, 1);
    EXPECT_EQ(shot->pixel(160, 150), 0xFFFF0000u);
    EXPECT_EQ(shot->pixel(160, 60), 0xFFFFFFFFu);  // where the content's top went
    EXPECT_EQ(shot->pixel(160, 250), 0xFFFFFFFFu);
}

// The snapshot viewer: a pager of three zoomable pictures. A zoomed picture takes the drags until its
// edge; only a drag on past the edge turns the page.
TEST_F(ScrollViewTest, ZoomedPictureInAPagerPansToItsEdgeBeforeThePagerPages) {
    scroll->setPagingEnabled(true);
    scroll->setContentSize({960, 480});
    std::vector<std::shared_ptr<ScrollView>> pages;
    // Sized once and never grown, because each page is given a pointer to its element and growth
    // would move the elements.
    std::vector<RecordingDelegate> pictures(3);
    for (size_t i = 0; i < 3; ++i) {
        auto page = std::make_shared<ScrollView>(Rect::make(320.0 * double(i), 0, 320, 480));
        auto picture = std::make_shared<View>(page->bounds());
        page->addSubview(picture);
        page->setContentSize({320, 480});
        page->setMaximumZoomScale(3);
        pictures[i].zoomed = picture.get();
        page->setDelegate(&pictures[i]);
        scroll->addSubview(page);
        pages.push_back(page);
    }
    scroll->setContentOffset({320, 0});
    ScrollView& middle = *pages[1];
    Strings& pictureLog = pictures[1].log;
    // Compares both logs and then empties them, so each step below is judged on its own messages.
    // An empty list is a check too: it says the other scroll view took no part.
    const auto expectLogs = [&](const Strings& picture, const Strings& pager) {
        EXPECT_EQ(pictureLog, picture);
        EXPECT_EQ(delegate.log, pager);
        pictureLog.clear();
        delegate.log.clear();
    };
    delegate.log.clear();

    // Twice the distance makes scale 2. The content point under the fingers moves from x 160 to
    // 320, and keeping it at 160 on screen needs an offset of 160.
    host->pinch({160, 240}, 100, 200, 0.3);
    settle();
    expectLogs({"zoom"}, {});
    EXPECT_EQ(middle.zoomScale(), 2);
    EXPECT_EQ(middle.contentSize(), (Size{640, 960}));
    EXPECT_NEAR(middle.contentOffset().x, 160, 2);  // the point between the fingers stays under them
    EXPECT_NEAR(middle.contentOffset().y, 240, 2);

    // The pinch may end up to 2 points off, so the flick gets an exact start. The picture's right
    // edge is at offset 640 - 320 = 320.
    middle.setContentOffset({160, 240});
    pictureLog.clear();
    host->drag({250, 240}, {150, 240}, 0.1);  // a flick glides to the picture's right edge
    settle();
    expectLogs(kDragThenGlide, {});
    EXPECT_EQ(middle.contentOffset(), (Point{320, 240}));
    EXPECT_EQ(scroll->contentOffset(), (Point{320, 0}));

    host->drag({250, 240}, {150, 240}, 0.1);  // at the edge: the pager turns
    settle();
    expectLogs({}, kDragThenGlide);
    EXPECT_EQ(scroll->contentOffset(), (Point{640, 0}));

    host->drag({100, 240}, {200, 240}, 0.1);  // back over a picture that is not zoomed
    settle();
    expectLogs({}, kDragThenGlide);
    EXPECT_EQ(scroll->contentOffset(), (Point{320, 0}));
    // Paging away and back leaves the zoomed picture where it was, still at its right edge.
    EXPECT_EQ(middle.contentOffset(), (Point{320, 240}));

    // Half the distance takes the scale from 2 back to 1. The content then just fits the page, so
    // the only offset left is (0, 0), and the next drag goes straight to the pager.
    host->pinch({160, 240}, 200, 100, 0.3);
    settle();
    expectLogs({"zoom"}, {});
    EXPECT_EQ(middle.zoomScale(), 1);
    EXPECT_EQ(middle.contentOffset(), (Point{0, 0}));

    host->drag({250, 240}, {150, 240}, 0.1);
    settle();
    expectLogs({}, kDragThenGlide);
    EXPECT_EQ(scroll->contentOffset(), (Point{640, 0}));
}
