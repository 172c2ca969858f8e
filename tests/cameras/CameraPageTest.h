#pragma once
#include "api/ApiRequest.h"
#include "model/EtyModal.h"
#include "model/GlobalObjEty.h"
#include "model/ZelCacheImage.h"
#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/support/ViewSearch.h"
#include "tests/support/samplecity/SampleCityTest.h"
#include "ui/CommonController.h"
#include "ui/CommonView.h"
#include "ui/ZelHudView.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace camerastest {

// Answers of one path held back on the server until the test lets them go, so a test decides when an
// answer lands. Each held request waits on the server's thread and then gets `answer`'s reply; its
// arrival nudges the main run loop, so waitForMain sees waiting() change.
class HeldAnswers {
public:
    using Answerer = std::function<sampleserver::Answer(const sampleserver::Request&)>;

    static std::shared_ptr<HeldAnswers> hold(sampleserver::SampleServer& server, const std::string& path,
                                             Answerer answer) {
        auto held = std::make_shared<HeldAnswers>();
        server.handle(path, [held, answer = std::move(answer)](const sampleserver::Request& request) {
            held->waitForRelease();
            return answer(request);
        });
        return held;
    }

    // The held requests and every later one answer at once.
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    int waiting() const {
        std::lock_guard lock(mutex_);
        return waiting_;
    }

private:
    void waitForRelease() {
        std::unique_lock lock(mutex_);
        ++waiting_;
        platform::dispatchMain([] {});  // wakes a test waiting on the main thread for this
        changed_.wait(lock, [this] { return released_; });
        --waiting_;
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool released_ = false;
    int waiting_ = 0;
};

// The sample city's centre, where the tests stand.
inline constexpr platform::Coordinate2D kCityCentre{29.8850, 118.4350};

// The app shell on a window against the sample city: a navigation controller rooted at an empty home
// screen, reached by GlobalNaviAction, and a host to tap it. The device stands at the city's centre.
class CameraScreenTest : public testsupport::SampleCityTest {
protected:
    void SetUp() override {
        SampleCityTest::SetUp();
        EtyModal::resetSharedModalForNewRun();
        ZelCacheImage::sharedObj().clearCache();
        platform::UserDefaults::standard().setString("totaldeviceid", "camera-test-device");
        EtyModal::sharedModal().setCurrentCoor(kCityCentre);
        EtyModal::sharedModal().beenGetLocation = true;
        navigation = std::make_shared<platform::NavigationController>(
            CommonController::initWithCommonView(std::make_shared<CommonView>(), false));
        window = std::make_shared<platform::Window>();
        window->setRootViewController(navigation);
        GlobalObjEty::ShellBuilders shell;
        shell.naviController = [this] { return navigation; };
        shell.window = [this] { return window; };
        GlobalObjEty::setShellBuilders(shell);
        host = std::make_unique<platform::HeadlessHost>(window);
    }
    void TearDown() override {
        for (const auto& held : heldAnswers) held->release();
        EXPECT_TRUE(waitForMain([] { return ApiRequest::requestsInFlight() == 0; }));
        // The toast and the busy sign outlive a test's windows: take them off before the clock resets.
        ZelHudView::dismiss();
        platform::ProgressHUD::dismiss();
        platform::RunLoop::main().advance(1);
        host.reset();
        GlobalObjEty::setShellBuilders({});
        platform::Screen::resetMainBounds();
        SampleCityTest::TearDown();
    }

    // The requests of one action that reached the server so far.
    static std::vector<sampleserver::Request> requestsTo(const std::string& path) {
        std::vector<sampleserver::Request> found;
        for (auto& request : server().requests()) {
            if (request.path == path) found.push_back(std::move(request));
        }
        return found;
    }

    // The screen on top of the navigation stack.
    CommonView* topScreen() const {
        auto* controller = dynamic_cast<CommonController*>(navigation->topViewController());
        return controller ? controller->getInnerComView().get() : nullptr;
    }
    // The first view of type T in the top screen, at any depth.
    template <class T>
    std::shared_ptr<T> pageOnTop() const {
        CommonView* screen = topScreen();
        return screen ? findView<T>(*screen) : nullptr;
    }
    template <class T>
    static std::shared_ptr<T> findView(const platform::View& parent) {
        for (const auto& child : parent.subviews()) {
            if (auto found = std::dynamic_pointer_cast<T>(child)) return found;
            if (auto inside = findView<T>(*child)) return inside;
        }
        return nullptr;
    }

    // Holds the answers of `path` until released (at the latest when the test ends).
    std::shared_ptr<HeldAnswers> holdAnswers(const std::string& path, HeldAnswers::Answerer answer) {
        heldAnswers.push_back(HeldAnswers::hold(server(), path, std::move(answer)));
        return heldAnswers.back();
    }

    bool tapText(const std::string& text) {
        const auto point = host->findText(text);
        return point && host->tap(*point);
    }

    std::shared_ptr<platform::NavigationController> navigation;
    std::shared_ptr<platform::Window> window;
    std::unique_ptr<platform::HeadlessHost> host;
    std::vector<std::shared_ptr<HeldAnswers>> heldAnswers;
};

}  // namespace camerastest
