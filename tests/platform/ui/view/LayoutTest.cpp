/*
 * Records which views run layoutSubviews in each layout pass and compares the passes with an
 * expected list, then checks how a view picks its size. One log is shared by parent and child, so
 * it shows the order as well as the number of calls.
 */
#include "platform/ui/view/View.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

class CountingView : public View {
public:
    // The log is held by reference and must outlive the view.
    CountingView(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void layoutSubviews() override { log_.push_back(name_); }
    Size sizeThatFits(Size) const override { return {42, 17}; }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

}  // namespace

TEST(Layout, LayoutSubviewsRunsOncePerMarkedLayoutIfNeeded) {
    std::vector<std::string> log;
    auto parent = std::make_shared<CountingView>(log, "parent");
    auto child = std::make_shared<CountingView>(log, "child");
    parent->setFrame(Rect::make(0, 0, 100, 100));
    parent->addSubview(child);
    std::vector<std::string> rounds;
    auto round = [&](const char* what) {
        // Clearing first keeps each round to its own calls; an empty round reads "again:".
        log.clear();
        parent->layoutIfNeeded();
        std::string laidOut = std::string(what) + ":";
        for (const auto& name : log) laidOut += " " + name;
        rounds.push_back(laidOut);
    };

    round("first");
    round("again");
    parent->setNeedsLayout();
    parent->setNeedsLayout();
    round("marked twice");
    // Only the origin changes, which leaves the subviews where they are and needs no layout. A new
    // size or bounds origin does mark the view.
    parent->setFrame(Rect::make(20, 20, 100, 100));
    round("moved");
    parent->setFrame(Rect::make(20, 20, 120, 100));
    round("resized");
    parent->setBounds(Rect::make(0, 30, 120, 100));
    round("scrolled");
    child->setNeedsLayout();
    round("child marked");
    child->removeFromSuperview();
    round("child removed");

    const std::vector<std::string> expected = {
        "first: parent child", "again:",           "marked twice: parent", "moved:",
        "resized: parent",     "scrolled: parent", "child marked: child",  "child removed: parent",
    };
    EXPECT_EQ(rounds, expected);
}

TEST(Layout, SizeToFitKeepsTheOrigin) {
    std::vector<std::string> log;
    CountingView fitted(log, "fitted");
    fitted.setFrame(Rect::make(7, 9, 100, 100));
    fitted.sizeToFit();
    EXPECT_EQ(fitted.frame(), Rect::make(7, 9, 42, 17));

    // The base class ignores the proposed size and answers with its current one.
    View plain(Rect::make(1, 2, 30, 40));
    EXPECT_EQ(plain.sizeThatFits({0, 0}), (Size{30, 40}));
}
