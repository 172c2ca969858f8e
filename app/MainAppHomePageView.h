#pragma once
#include "ui/CommonView.h"

// The home screen at the root of the navigation stack, and the intro picture it shows over the window at
// launch.
class MainAppHomePageView : public CommonView {
public:
    static constexpr const char* kClassName = "MainAppHomePageView";
    static constexpr double kIntroFadeSeconds = 1.0;
    static constexpr double kIntroHoldSeconds = 2.5;

    static std::shared_ptr<MainAppHomePageView> initView();

    // Over the main window: the launch picture with the stored intro image fading in over it, held, then
    // faded out, after which both go and the home screen shows.
    void showIntroImage();

private:
    MainAppHomePageView();
};
