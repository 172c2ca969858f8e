/*
 * Exercises the view tree: the order of subviews, who owns them, search by tag, and the hooks that
 * run when a view moves. The order and hook tests write each step into a list of strings and
 * compare it as a whole at the end, so a failure shows the full sequence. Superviews own their
 * subviews through shared pointers, while the way back up is a plain pointer that has to be
 * cleared when the parent goes.
 */
#include "platform/ui/view/View.h"
#include "platform/ui/view/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Views named by a one-letter tag so an order reads as a word.
std::shared_ptr<View> named(char name) {
    auto view = std::make_shared<View>();
    // The letter is stored as an integer tag, and order() turns it back into a letter.
    view->setTag(name);
    return view;
}

std::string order(const View& parent) {
    std::string names;
    for (const auto& view : parent.subviews()) names += char(view->tag());
    return names;
}

// Records every move hook with the view's name.
class LoggingView : public View {
public:
    LoggingView(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void willMoveToSuperview(View* to) override {
        log_.push_back(name_ + (to ? " willMoveTo parent" : " willMoveTo none"));
    }
    void didMoveToSuperview() override { log_.push_back(name_ + " didMoveToSuperview"); }
    void willMoveToWindow(Window* to) override {
        log_.push_back(name_ + (to ? " willMoveTo window" : " willLeave window"));
    }
    // window() is read while the hook runs, so the entry also proves that the view's window was
    // already updated by then.
    void didMoveToWindow() override { log_.push_back(name_ + (window() ? " inWindow" : " outOfWindow")); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

}  // namespace

TEST(ViewTree, SubviewOrderOperations) {
    View parent;
    auto a = named('a'), b = named('b'), c = named('c'), d = named('d'), e = named('e'), f = named('f');
    std::vector<std::string> steps;
    // The operation is the argument, so it has finished before the order is read. A refused step
    // still records the order, which shows that nothing moved.
    auto step = [&](bool done) { steps.push_back(order(parent) + (done ? "" : " refused")); };

    step(parent.addSubview(a));
    step(parent.addSubview(b));
    step(parent.addSubview(c));
    step(parent.insertSubviewAtIndex(d, 1));
    step(parent.insertSubviewAbove(e, a.get()));
    step(parent.insertSubviewBelow(f, c.get()));
    parent.bringSubviewToFront(a.get());
    // The call before returns no result to pass on, so the step is recorded as done.
    step(true);
    parent.sendSubviewToBack(c.get());
    step(true);
    step(parent.exchangeSubviewAtIndex(0, 5));
    // The index counts after the view has been taken out: "aedbfc" without `a` is "edbfc", and
    // position 3 in that gives "edbafc".
    step(parent.insertSubviewAtIndex(a, 3));  // a moved view ends up at the index given
    step(parent.addSubview(e));               // adding again brings to the top
    b->removeFromSuperview();
    step(true);
    // An index past the end is cut down to the end for an insertion, while the exchange below
    // refuses one: six subviews have indices 0 to 5.
    step(parent.insertSubviewAtIndex(b, 99));
    step(parent.exchangeSubviewAtIndex(0, 6));
    // `y` is not a subview of this parent, so there is no place to insert next to.
    step(parent.insertSubviewAbove(named('x'), named('y').get()));
    step(parent.addSubview(nullptr));

    const std::vector<std::string> expected = {
        "a",      "ab",     "abc",    "adbc",  "aedbc",  "aedbfc",         "edbfca",         "cedbfa",
        "aedbfc", "edbafc", "dbafce", "dafce", "dafceb", "dafceb refused", "dafceb refused", "dafceb refused",
    };
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(b->superview(), &parent);
}

TEST(ViewTree, RefusesCyclesAndTakesViewsFromTheirOldParent) {
    auto root = std::make_shared<View>();
    auto child = std::make_shared<View>();
    auto other = std::make_shared<View>();
    root->addSubview(child);

    // `root` is already an ancestor of `child`, so this would close a loop.
    EXPECT_FALSE(child->addSubview(root));
    EXPECT_FALSE(root->addSubview(root));
    EXPECT_TRUE(other->addSubview(child));
    EXPECT_TRUE(root->subviews().empty());
    EXPECT_EQ(child->superview(), other.get());
    EXPECT_TRUE(child->isDescendantOfView(other.get()));
    // A view counts as its own descendant.
    EXPECT_TRUE(child->isDescendantOfView(child.get()));
    EXPECT_FALSE(child->isDescendantOfView(root.get()));
}

TEST(ViewTree, SubviewsOutliveOrFollowTheirParent) {
    std::weak_ptr<View> dropped;
    auto kept = std::make_shared<View>();
    {
        auto parent = std::make_shared<View>();
        auto only = std::make_shared<View>();
        dropped = only;
        // Moving the pointer leaves the parent as the sole owner; a plain copy would keep the view
        // alive through `only` and the expiry check would fail.
        parent->addSubview(std::move(only));
        parent->addSubview(kept);
        parent->subviews().front()->removeFromSuperview();  // the parent held the last reference
        EXPECT_TRUE(dropped.expired());
    }
    // The parent is gone but `kept` is still held here, so its superview must have been reset and
    // not left dangling.
    EXPECT_EQ(kept->superview(), nullptr);
}

TEST(ViewTree, ViewWithTagSearchesDepthFirstFromItself) {
    View root;
    auto a = std::make_shared<View>(), a1 = std::make_shared<View>(), b = std::make_shared<View>();
    a->setTag(1);
    a1->setTag(7);
    b->setTag(7);
    root.addSubview(a);
    a->addSubview(a1);
    root.addSubview(b);

    // Both `a1` and `b` carry 7. `b` is nearer the root, but the whole branch under `a` is
    // searched first.
    EXPECT_EQ(root.viewWithTag(7), a1.get());
    // An untouched tag is 0, and the search starts with the receiver, so the root finds itself.
    EXPECT_EQ(root.viewWithTag(0), &root);
    EXPECT_EQ(b->viewWithTag(7), b.get());
    EXPECT_EQ(root.viewWithTag(99), nullptr);
}

TEST(ViewTree, MoveHooksRunInOrderAndReachTheWholeSubtree) {
    std::vector<std::string> log;
    auto window = std::make_shared<Window>();
    auto outer = std::make_shared<LoggingView>(log, "outer");
    auto inner = std::make_shared<LoggingView>(log, "inner");
    outer->addSubview(inner);
    // Drops the entries from building the pair, so the list starts with the move into the window.
    log.clear();

    window->addSubview(outer);
    outer->bringSubviewToFront(inner.get());  // reordering is no move
    // `outer` is already in this window, so adding it again only reorders and logs nothing.
    window->addSubview(outer);
    outer->removeFromSuperview();

    // The superview hooks enclose the window hooks and run for `outer` alone, since the superview
    // of `inner` does not change. The window hooks reach both views, parent first, and every
    // "will" comes before the first "did".
    const std::vector<std::string> expected = {
        "outer willMoveTo parent", "outer willMoveTo window", "inner willMoveTo window",
        "outer inWindow",          "inner inWindow",          "outer didMoveToSuperview",
        "outer willMoveTo none",   "outer willLeave window",  "inner willLeave window",
        "outer outOfWindow",       "inner outOfWindow",       "outer didMoveToSuperview",
    };
    EXPECT_EQ(log, expected);
}
