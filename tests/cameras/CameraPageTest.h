#pragma once
#include "platform/core/RunLoop.h"
#include "platform/ui/controller/ProgressHUD.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/touch/TouchDispatcher.h"
#include "tests/cameras/CameraScreenTest.h"
#include "tests/support/samplecity/HeldAnswers.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace camerastest {

using testsupport::HeldAnswers;

// The sample city's centre, where the tests stand.
inline constexpr platform::Coordinate2D kCityCentre{29.8850, 118.4350};

// The camera screens' fixture with the device standing at the city's centre, answers a test can hold
// back, and a finger that pulls a scroll view to an exact offset.
class CameraPageTest : public testsupport::CameraScreenTest {
protected:
    void SetUp() override {
        CameraScreenTest::SetUp();
        EtyModal::sharedModal().setCurrentCoor(kCityCentre);
        EtyModal::sharedModal().beenGetLocation = true;
    }
    void TearDown() override {
        HeldAnswers::releaseAll();
        EXPECT_TRUE(testsupport::waitUntilQuiet());
        // The busy sign outlives a test's windows: take it off before the clock resets.
        platform::ProgressHUD::dismiss();
        CameraScreenTest::TearDown();
    }

    // The requests of one action that reached the server so far.

    // The first view of type T in the top screen, at any depth.
    template <class T>
    std::shared_ptr<T> pageOnTop() const {
        auto screen = topScreen<CommonView>();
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

    // Holds the answers of `path` until the test releases them.
    std::shared_ptr<HeldAnswers> holdAnswers(const std::string& path, HeldAnswers::Answerer answer,
                                             HeldAnswers::Selector selected = {}) {
        return HeldAnswers::hold(server(), path, std::move(answer), std::move(selected));
    }

    bool tapText(const std::string& text) {
        const auto point = host->findText(text);
        return point && host->tap(*point);
    }

    // Holds the scroll view pulled until its vertical content offset is `offset`, runs `whileHeld`,
    // then lifts the finger without speed where it is. The first move starts the drag; then the finger
    // closes in on the offset, the content following it point for point within its limits and at half
    // its pace past them (the rubber band).
    void pullTo(platform::ScrollView& scrollView, double offset,
                const std::function<void()>& whileHeld = {}) {
        window->layoutIfNeeded();
        auto& touches = platform::TouchDispatcher::shared();
        const platform::Point start = testsupport::centreOnScreen(scrollView);
        const double most = scrollView.contentSize().height - scrollView.bounds().height();
        const double pace = offset >= 0 && offset <= most ? 1 : 0.5;
        double travel = offset < scrollView.contentOffset().y ? 20 : -20;  // against the content
        const auto at = [&] { return platform::Point{start.x, start.y + travel}; };
        ASSERT_TRUE(touches.touchDown(9, start));
        for (int move = 0; move < 6; ++move) {
            platform::RunLoop::main().advance(0.05);
            touches.touchMove(9, at());
            travel -= (offset - scrollView.contentOffset().y) / pace;
        }
        EXPECT_DOUBLE_EQ(scrollView.contentOffset().y, offset);
        if (whileHeld) whileHeld();
        platform::RunLoop::main().advance(0.5);  // held still, so the finger lifts without speed
        touches.touchUp(9, at());
        host->settle();
        host->wait(1);
    }
};

}  // namespace camerastest
