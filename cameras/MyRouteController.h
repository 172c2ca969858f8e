#pragma once
#include "ui/CommonController.h"

#include <memory>

class MyRouteListView;

// The route list screen, "我的路线": it loads the routes again each time it comes on screen.
class MyRouteController : public CommonController {
public:
    static std::shared_ptr<MyRouteController> inits();

    void viewWillAppear(bool animated) override;

    const std::shared_ptr<MyRouteListView>& contentV() const { return contentV_; }

private:
    MyRouteController() = default;

    std::shared_ptr<MyRouteListView> contentV_;
};
