#pragma once
#include "ui/CommonController.h"

// The root screen's controller: hosts the home-page view without a bar, so the home page starts at
// the top mark and fills the screen below it.
class MainAppHomePageController : public CommonController {
public:
    static std::shared_ptr<MainAppHomePageController> initController();

private:
    MainAppHomePageController() = default;
};
