#pragma once
#include "platform/core/RunLoop.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/view/Screen.h"
#include "platform/ui/view/Window.h"
#include "tests/support/AppTestFixture.h"
#include "tests/support/ViewSearch.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// A shown window on a screen of the height the test picks, a host whose fingers and clock drive it, and
// the seconds since the test began on the virtual clock.
class PopUpTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        useScreenHeight(568);
    }
    void TearDown() override {
        host.reset();
        window.reset();
        platform::Screen::resetMainBounds();
        AppTest::TearDown();
    }

    void useScreenHeight(double height) {
        host.reset();
        platform::Screen::setMainBounds({320, height});
        window = std::make_shared<platform::Window>();
        window->setBackgroundColor({1, 1, 1, 1});
        host.emplace(window);
        start = platform::RunLoop::main().now();
    }
    double elapsed() const { return platform::RunLoop::main().now() - start; }

    // Every button under the view, front to back in tree order.
    static std::vector<platform::Button*> buttonsIn(const platform::View& view) {
        std::vector<platform::Button*> found;
        for (const auto& child : view.subviews()) {
            if (auto* button = dynamic_cast<platform::Button*>(child.get())) found.push_back(button);
            const auto deeper = buttonsIn(*child);
            found.insert(found.end(), deeper.begin(), deeper.end());
        }
        return found;
    }

    std::shared_ptr<platform::Window> window;
    std::optional<platform::HeadlessHost> host;
    double start = 0;
};

}  // namespace testsupport
