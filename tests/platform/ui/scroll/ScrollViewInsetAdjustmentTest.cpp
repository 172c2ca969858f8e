#include "platform/core/RunLoop.h"
#include "platform/ui/scroll/ScrollView.h"
#include "tests/support/AppTestFixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class ScrollViewInsetAdjustmentTest : public testsupport::AppTest {};

// A list starts loading while empty, so its loading header begins to slide into view; its rows arrive
// before the slide has moved and the header closes. The content stays at the top: the slide toward
// the empty list's limits must not go on and pull it out to where a refresh starts again.
TEST_F(ScrollViewInsetAdjustmentTest, AnInsetThatLeavesTheOffsetInsideStopsTheRunningAdjustment) {
    auto scroll = std::make_shared<ScrollView>(Rect::make(0, 0, 320, 400));
    scroll->setContentInset({60, 0, 0, 0}, true);
    scroll->setContentSize({320, 800});
    scroll->setContentInset({}, true);
    RunLoop::main().advance(2);
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
}

}  // namespace
