#include "platform/ui/view/View.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace platform;

namespace {

// Takes touches only on its subviews; its empty area lets them through to what lies behind.
class PassThroughView : public View {
public:
    using View::View;
    View* hitTest(Point point) override {
        View* hit = View::hitTest(point);
        return hit == this ? nullptr : hit;
    }
};

// Inside only where one of its subviews is: its empty area lets touches through, while a subview that
// hangs out of it still takes them.
class SubviewsOnlyView : public View {
public:
    using View::View;
    bool pointInside(Point point) const override {
        return std::any_of(subviews().begin(), subviews().end(), [&](const std::shared_ptr<View>& subview) {
            return subview->pointInside(convertPointToView(point, subview.get()));
        });
    }
};

// root (tag 0, 320 x 480)
//   back  (tag 1) at (0, 0, 100, 100), with `hanging` (tag 3) at (60, -40, 80, 60): partly outside it
//   front (tag 2) at (50, 50, 100, 100), overlapping `back`
//   pass-through container (tag 4) at (200, 200, 50, 50), with `button` (tag 5) at (10, 10, 20, 20)
//   subviews-only `bar` (tag 6) at (200, 300, 50, 50), with `tab` (tag 7) at (10, -20, 20, 40): half
//   outside it
struct Tree {
    View root{Rect::make(0, 0, 320, 480)};
    std::shared_ptr<View> back = std::make_shared<View>(Rect::make(0, 0, 100, 100));
    std::shared_ptr<View> hanging = std::make_shared<View>(Rect::make(60, -40, 80, 60));
    std::shared_ptr<View> front = std::make_shared<View>(Rect::make(50, 50, 100, 100));
    std::shared_ptr<View> container = std::make_shared<PassThroughView>(Rect::make(200, 200, 50, 50));
    std::shared_ptr<View> button = std::make_shared<View>(Rect::make(10, 10, 20, 20));
    std::shared_ptr<View> bar = std::make_shared<SubviewsOnlyView>(Rect::make(200, 300, 50, 50));
    std::shared_ptr<View> tab = std::make_shared<View>(Rect::make(10, -20, 20, 40));

    Tree() {
        back->setTag(1);
        front->setTag(2);
        hanging->setTag(3);
        container->setTag(4);
        button->setTag(5);
        bar->setTag(6);
        tab->setTag(7);
        root.addSubview(back);
        back->addSubview(hanging);
        root.addSubview(front);
        root.addSubview(container);
        container->addSubview(button);
        root.addSubview(bar);
        bar->addSubview(tab);
    }
};

}  // namespace

TEST(HitTest, FindsTheFrontMostTouchableViewUnderThePoint) {
    struct Case {
        const char* name;
        void (*change)(Tree&);
        Point point;
        int expectedTag;  // -1: nothing
    };
    const Case cases[] = {
        {"front-most wins", [](Tree&) {}, {75, 75}, 2},
        {"back view alone", [](Tree&) {}, {25, 25}, 1},
        {"hidden front", [](Tree& t) { t.front->setHidden(true); }, {75, 75}, 1},
        {"alpha 0.01 counts as invisible", [](Tree& t) { t.front->setAlpha(0.01); }, {75, 75}, 1},
        {"alpha 0.02 still takes touches", [](Tree& t) { t.front->setAlpha(0.02); }, {75, 75}, 2},
        {"interaction off", [](Tree& t) { t.front->setUserInteractionEnabled(false); }, {75, 75}, 1},
        {"subview inside its parent", [](Tree&) {}, {70, 10}, 3},
        {"subview outside its parent", [](Tree&) {}, {120, 10}, 0},
        {"clipping changes nothing", [](Tree& t) { t.back->setClipsToBounds(true); }, {70, 10}, 3},
        {"parent interaction off", [](Tree& t) { t.back->setUserInteractionEnabled(false); }, {70, 10}, 0},
        {"hidden parent", [](Tree& t) { t.back->setHidden(true); }, {70, 10}, 0},
        {"pass-through empty area", [](Tree&) {}, {205, 205}, 0},
        {"pass-through subview", [](Tree&) {}, {215, 215}, 5},
        {"pointInside: empty area", [](Tree&) {}, {205, 340}, 0},
        {"pointInside: subview out of the bounds", [](Tree&) {}, {215, 290}, 7},
        {"scaled front",
         [](Tree& t) { t.front->setTransform(AffineTransform::makeScale(0.5, 0.5)); },
         {70, 70},
         1},
        {"outside the root", [](Tree&) {}, {400, 10}, -1},
    };
    for (const auto& c : cases) {
        Tree tree;
        c.change(tree);
        View* hit = tree.root.hitTest(c.point);
        EXPECT_EQ(hit ? hit->tag() : -1, c.expectedTag) << c.name;
    }
}
