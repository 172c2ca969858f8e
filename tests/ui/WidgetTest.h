#pragma once
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/view/Screen.h"
#include "platform/ui/view/View.h"
#include "platform/ui/view/Window.h"
#include "tests/support/AppTestFixture.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace testsupport {

// A shown window with a light page in it, the host that drives it, and pictures of the screen written
// into $UI_WIDGET_SHOTS (when set) for people to look at.
class WidgetTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        makeScreen();
    }
    void TearDown() override {
        host.reset();
        window.reset();
        platform::Screen::resetMainBounds();
        AppTest::TearDown();
    }

    // A fresh window and page for a screen of the given height (568 or 480).
    void makeScreen(double screenHeight = 568) {
        host.reset();
        platform::Screen::setMainBounds({320, screenHeight});
        window = std::make_shared<platform::Window>();
        page = std::make_shared<platform::View>(window->bounds());
        page->setBackgroundColor(platform::Color::fromRGBA255(240, 244, 248));
        window->addSubview(page);
        host = std::make_unique<platform::HeadlessHost>(window);
    }

    void shotIfAsked(const std::string& name) const {
        const char* folder = std::getenv("UI_WIDGET_SHOTS");
        if (!folder || !*folder) return;
        EXPECT_TRUE(host->shot(std::filesystem::path(folder) / (name + ".png")));
    }

    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::View> page;
    std::unique_ptr<platform::HeadlessHost> host;
};

}  // namespace testsupport
