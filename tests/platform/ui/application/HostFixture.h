#pragma once
#include "platform/ui/animation/HaloLayer.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/application/SdlHost.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/view/Window.h"
#include "tests/support/AppTestFixture.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The host tests' screen and the helpers the desktop host's tests share.
namespace hosttests {

using namespace platform;

inline constexpr std::uint32_t kOpaqueRed = 0xFFFF0000;

// A white screen with a red button at (100, 200, 120, 40): its centre is (160, 220) on the screen.
class HostTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        window = std::make_shared<Window>();
        window->setBackgroundColor({1, 1, 1, 1});
        button = std::make_shared<Button>(Rect::make(100, 200, 120, 40));
        button->setBackgroundColor({1, 0, 0, 1});
        button->addTarget(this, ControlEventTouchUpInside, [this](Control&) { ++touchUpInside; });
        window->addSubview(button);
        host = std::make_unique<HeadlessHost>(window);
    }

    std::shared_ptr<Label> addLabel(View& parent, Rect frame, std::string text) {
        auto label = std::make_shared<Label>(frame);
        label->setText(std::move(text));
        parent.addSubview(label);
        return label;
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<Button> button;
    std::unique_ptr<HeadlessHost> host;
    int touchUpInside = 0;
};

// No display and no video driver named, as on a build machine, for as long as it lives.
class NoDisplay {
public:
    NoDisplay() {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
            if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
            ::unsetenv(name);
        }
    }
    ~NoDisplay() {
        for (const auto& [name, value] : saved_) ::setenv(name, value.c_str(), 1);
    }
    NoDisplay(const NoDisplay&) = delete;
    NoDisplay& operator=(const NoDisplay&) = delete;

private:
    std::vector<std::pair<const char*, std::string>> saved_;
};

// A dot at 30, 50 (20 points across) with a pulsing halo of radius 20 about its middle.
inline std::shared_ptr<HaloLayer> addHaloDot(Window& window) {
    auto dot = std::make_shared<View>(Rect::make(30, 50, 20, 20));
    window.addSubview(dot);
    auto halo = std::make_shared<HaloLayer>();
    halo->setRadius(20);
    halo->setPosition({10, 10});
    dot->layer().addSublayer(halo);
    return halo;
}

inline std::unique_ptr<SdlHost> openWithoutDisplay(std::shared_ptr<Window> window,
                                                   std::optional<double> scale = std::nullopt) {
    const NoDisplay noDisplay;
    return SdlHost::open(std::move(window), "traffic", scale);
}

}  // namespace hosttests
