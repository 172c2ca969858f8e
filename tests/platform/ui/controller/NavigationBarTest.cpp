#include "platform/ui/controller/NavigationBar.h"
#include "platform/ui/controller/NavigationItem.h"
#include "platform/ui/view/View.h"

#include <gtest/gtest.h>

using namespace platform;

// A title stays centred on the bar; one wider than the room between the side items is narrowed so it
// never runs under the back button.
TEST(NavigationBar, TheTitleIsCentredAndKeepsClearOfTheSideItems) {
    const struct {
        double titleWidth;
        Rect expected;
    } cases[] = {{100, Rect::make(110, 7, 100, 30)}, {320, Rect::make(70, 7, 180, 30)}};
    for (const auto& c : cases) {
        auto bar = std::make_shared<NavigationBar>(Rect::make(0, 0, 320, 44));
        auto item = std::make_shared<NavigationItem>();
        item->leftBarItem = std::make_shared<View>(Rect::make(0, 0, 24, 30));
        item->rightBarItem = std::make_shared<View>(Rect::make(0, 0, 60, 30));
        item->titleView = std::make_shared<View>(Rect::make(0, 0, c.titleWidth, 30));
        bar->setItems({item});
        bar->layoutIfNeeded();
        EXPECT_EQ(item->titleView->frame(), c.expected) << c.titleWidth;
    }
}
