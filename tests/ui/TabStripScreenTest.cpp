/*
 * Draws the tab strips and a toast in one window, saves the picture to a file, decodes it again
 * and compares single pixels with expected colours. The fixture builds the scene for a given
 * screen height, and the test gives it points in layout units, which are scaled to pixels on
 * reading. Screen bounds and the toast are shared beyond a test, so teardown clears both.
 */
#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/ImageNamed.h"
#include "platform/ui/view/Screen.h"
#include "platform/ui/view/Window.h"
#include "tests/support/AppTestFixture.h"
#include "tests/support/TestFiles.h"
#include "ui/ComTab.h"
#include "ui/ComTab2.h"
#include "ui/ComTab3.h"
#include "ui/ZelHudView.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Channels are ints and not bytes, so their differences can go negative before the absolute value
// is taken.
struct Rgb {
    int r, g, b;
};

// Scales a point to a pixel, dropping fractions, and splits the packed value into channels without
// its alpha: 0xff0084ce becomes {0, 132, 206}. Fractional points are useful: at a scale of 2, y
// 97.5 is row 195.
Rgb pixelAt(const Image& shot, Point point) {
    const double scale = HeadlessHost::kShotScale;
    const std::uint32_t argb =
        shot.pixel(static_cast<int>(point.x * scale), static_cast<int>(point.y * scale));
    return {static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff),
            static_cast<int>(argb & 0xff)};
}

bool isNear(Rgb actual, Rgb expected, int tolerance = 12) {
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance;
}

// Every strip on one screen with a toast over it, as a person sees them, at both screen heights.
class TabStripScreenTest : public testsupport::AppTest {
protected:
    // The toast is dismissed and given a second to leave before the screen bounds it was laid out
    // for are reset.
    void TearDown() override {
        ZelHudView::dismiss();
        RunLoop::main().advance(1);
        Screen::resetMainBounds();
        AppTest::TearDown();
    }

    // Sets the screen height before making the window, which is given no size of its own. Returns
    // null if the picture cannot be saved, read back or decoded.
    std::shared_ptr<Image> shootScreen(double height, const std::string& toastText) {
        Screen::setMainBounds({320, height});
        auto window = std::make_shared<Window>();
        window->setBackgroundColor({0.94, 0.96, 0.98, 1});
        window->addSubview(std::make_shared<ComTab2>(
            Rect::make(0, 20, 320, 34),
            std::vector<std::string>{"交管新闻", "整点播报", "突发事件", "交警微博", "计划事件"}, nullptr, 4,
            0, true, 5.f, 5.f));
        window->addSubview(ComTab2::withStyle(Rect::make(0, 64, 320, 34),
                                              std::vector<std::string>{"附近监控", "附近情报板", "附近事件"},
                                              nullptr, 1));
        window->addSubview(std::make_shared<ComTab3>(
            Rect::make(0, 108, 320, 34), std::vector<std::string>{"便民服务", "车辆业务", "驾驶证业务"},
            nullptr));
        window->addSubview(std::make_shared<ComTab>(
            Rect::make(0, height - 44, 320, 44), std::vector<std::string>{"路况播报", "突发事件", "计划施工"},
            ComTab::Images{imageNamed("ic_tab_broadcast"), imageNamed("ic_tab_event"),
                           imageNamed("ic_tab_planevent")}));
        HeadlessHost host(window);
        ZelHudView::showWithStatus(toastText);
        host.wait(1);
        // The height in the name keeps the two pictures apart: tabs-568.png and tabs-480.png.
        const auto path = home() / ("tabs-" + std::to_string(static_cast<int>(height)) + ".png");
        if (!host.shot(path)) return nullptr;
        const auto bytes = testsupport::readTestFile(path);
        return bytes ? Image::decode(*bytes) : nullptr;
    }
};

}  // namespace

// The tall screen shows a short toast, the short screen one that wraps.
TEST_F(TabStripScreenTest, StripsAndToastDrawWithTheirOwnColoursOnBothScreens) {
    struct Case {
        double height;
        const char* toast;
        // The test also probes ten points further left, so the box's edge must lie between 110 and
        // 120 for the short toast and between 15 and 25 for the long one.
        double toastLeft;  // a point just inside the box, level with its centre
    };
    const Case cases[] = {{568, "收藏成功", 120},
                          {480, "当前网络不可用，请检查网络设置后再试一次，或者稍后再来查看路况信息", 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        const auto shot = shootScreen(c.height, c.toast);
        ASSERT_NE(shot, nullptr);
        EXPECT_TRUE(isNear(pixelAt(*shot, {40, 52}), {0, 132, 206}));       // the blue marker under tab 0
        EXPECT_TRUE(isNear(pixelAt(*shot, {200, 30}), {230, 230, 230}));    // the light strip
        // This strip runs from y 64 to 98, so 97.5 falls in its last half point.
        EXPECT_TRUE(isNear(pixelAt(*shot, {200, 97.5}), {210, 210, 210}));  // the separator of style 1
        const double toastY = std::floor(c.height * 0.45);
        // Black at 0.8 leaves a fifth of the page colour: {240, 245, 250} becomes {48, 49, 50}.
        EXPECT_TRUE(isNear(pixelAt(*shot, {c.toastLeft, toastY}), {48, 49, 50}));  // black at 0.8 on the page
        EXPECT_TRUE(
            isNear(pixelAt(*shot, {c.toastLeft - 10, toastY}), {240, 245, 250}));  // the page beside it
        const Rgb bar = pixelAt(*shot, {200, c.height - 10});
        EXPECT_LT(bar.r + bar.g + bar.b, 200);  // the dark bottom bar
    }
}
