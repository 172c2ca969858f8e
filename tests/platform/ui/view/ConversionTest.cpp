/*
 * Converts points and rects between views of one tree, between a view and its window, and between
 * two windows, and checks the results against hand-computed coordinates. A conversion climbs from
 * the source through each parent, applying the transform, position and scroll offset on the way,
 * and then goes down to the target. The point cases also convert the result back, so both
 * directions must agree. Each of them builds its own tree, because the transform under test is set
 * on the tree itself.
 */
#include "platform/ui/view/View.h"
#include "platform/ui/view/Window.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <numbers>

using namespace platform;

namespace {

// window (320 x 568)
//   a at (10, 20, 200, 200), scrolled: bounds origin (0, 50)
//     b at (30, 40, 100, 60), the view whose transform each case picks
//       c at (5, 5, 20, 20)
//     d at (150, 100, 40, 40)
struct Tree {
    std::shared_ptr<Window> window = std::make_shared<Window>();
    std::shared_ptr<View> a = std::make_shared<View>(Rect::make(10, 20, 200, 200));
    std::shared_ptr<View> b = std::make_shared<View>(Rect::make(30, 40, 100, 60));
    std::shared_ptr<View> c = std::make_shared<View>(Rect::make(5, 5, 20, 20));
    std::shared_ptr<View> d = std::make_shared<View>(Rect::make(150, 100, 40, 40));

    Tree() {
        window->addSubview(a);
        a->addSubview(b);
        b->addSubview(c);
        a->addSubview(d);
        // The size stays 200 x 200, so this only scrolls: content at (x, y) in `a` now shows 50
        // points higher.
        a->setBounds(Rect::make(0, 50, 200, 200));
    }
    // Lets the case table name views before a tree exists. '-' gives a null view, and a letter
    // that is not in the map makes at() throw.
    const View* named(char name) const {
        const std::map<char, const View*> views = {{'w', window.get()}, {'a', a.get()}, {'b', b.get()},
                                                   {'c', c.get()},      {'d', d.get()}, {'-', nullptr}};
        return views.at(name);
    }
};

// Both transforms act about the centre of `b`, which lies at (30 + 50, 40 + 30) = (80, 70) in `a`.
const AffineTransform kDouble = AffineTransform::makeScale(2, 2);
const AffineTransform kQuarterTurn = AffineTransform::makeRotation(std::numbers::pi / 2);

}  // namespace

TEST(Conversion, PointsPassThroughOffsetsScrollingAndTransforms) {
    struct Case {
        const char* name;
        AffineTransform transformOfB;
        char from;
        char to;  // '-': the window
        Point point;
        Point expected;
    };
    // In the first case (0, 0) in `c` is (5, 5) in `b` and (35, 45) in `a`; taking off the scroll
    // of 50 and adding the position of `a` gives (45, 15). With the doubling, (5, 5) lies (-45,
    // -25) from the centre of `b`, which becomes (-90, -50), so the point is (-10, 20) in `a` and
    // (0, -10) in the window.
    const Case cases[] = {
        {"nested with scrolled parent", {}, 'c', '-', {0, 0}, {45, 15}},
        {"to the window by name", {}, 'c', 'w', {0, 0}, {45, 15}},
        {"to a cousin", {}, 'c', 'd', {0, 0}, {-115, -55}},
        {"scroll offset alone", {}, 'a', '-', {0, 50}, {10, 20}},
        {"scaled about the centre", kDouble, 'c', '-', {0, 0}, {0, -10}},
        {"quarter turn", kQuarterTurn, 'c', '-', {0, 0}, {115, -5}},
        {"quarter turn to a cousin", kQuarterTurn, 'c', 'd', {10, 10}, {-55, -65}},
        {"to its own parent", kQuarterTurn, 'b', 'a', {50, 30}, {80, 70}},
    };
    for (const auto& c : cases) {
        Tree tree;
        tree.b->setTransform(c.transformOfB);
        const View* from = tree.named(c.from);
        const View* to = tree.named(c.to);
        const Point there = from->convertPointToView(c.point, to);
        EXPECT_NEAR(there.x, c.expected.x, 1e-9) << c.name;
        EXPECT_NEAR(there.y, c.expected.y, 1e-9) << c.name;
        // The receiver stays the same and `to` now names the source, so this must undo the
        // conversion above.
        const Point back = from->convertPointFromView(there, to);
        EXPECT_NEAR(back.x, c.point.x, 1e-9) << c.name;
        EXPECT_NEAR(back.y, c.point.y, 1e-9) << c.name;
    }
}

TEST(Conversion, RectsBecomeTheBoxAroundTheirCorners) {
    Tree tree;
    tree.b->setTransform(kQuarterTurn);
    // The turn maps an offset (x, y) from the centre to (-y, x). The corners of `c`, at offsets
    // (-45, -25) to (-25, -5), land at (5, -45) to (25, -25), which is (95, -5) to (115, 15) in
    // the window.
    const Rect onScreen = tree.c->convertRectToView(tree.c->bounds(), nullptr);
    EXPECT_NEAR(onScreen.minX(), 95, 1e-9);
    EXPECT_NEAR(onScreen.minY(), -5, 1e-9);
    EXPECT_NEAR(onScreen.width(), 20, 1e-9);
    EXPECT_NEAR(onScreen.height(), 20, 1e-9);

    tree.b->setTransform(kDouble);
    // Doubling introduces no rounding here, so exact comparison works, unlike after the rotation.
    EXPECT_EQ(tree.c->convertRectToView(tree.c->bounds(), nullptr), Rect::make(0, -10, 40, 40));
    EXPECT_EQ(tree.c->convertRectFromView(Rect::make(0, -10, 40, 40), nullptr), tree.c->bounds());
}

TEST(Conversion, ViewsInDifferentWindowsMeetOnTheScreen) {
    auto top = std::make_shared<Window>(Rect::make(0, 100, 320, 468));
    auto bottom = std::make_shared<Window>();
    auto inBottom = std::make_shared<View>(Rect::make(10, 10, 50, 50));
    bottom->addSubview(inBottom);

    // (5, 5) is (15, 15) in `bottom` and on the screen; `top` starts 100 points down, so there it
    // reads (15, -85).
    EXPECT_EQ(inBottom->convertPointToView({5, 5}, top.get()), (Point{15, -85}));
    EXPECT_EQ(top->convertPointToScreen({15, -85}), (Point{15, 15}));
    EXPECT_EQ(top->convertPointFromScreen({0, 100}), (Point{0, 0}));
    // Without a window, a null view stands for the root of the tree.
    View root(Rect::make(50, 50, 100, 100));
    auto child = std::make_shared<View>(Rect::make(10, 10, 10, 10));
    root.addSubview(child);
    // The root's own position of (50, 50) is not added, since the result is in the root's
    // coordinates.
    EXPECT_EQ(child->convertPointToView({0, 0}, nullptr), (Point{10, 10}));
}
