// The road-camera screen's 2 x 2 tile pager as that screen lays it out under the bar, in a shown window
// drawn at scale 2 on the virtual clock, for the benches that page it with a finger.
#pragma once
#include "cameras/HorizontalTilePager.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/touch/TouchDriver.h"
#include "platform/ui/view/Window.h"

#include <memory>

namespace bench {

class RoadCameraPager {
public:
    static constexpr platform::Rect kScreen{{0, 0}, {320, 568}};
    static constexpr double kScale = 2;

    RoadCameraPager() {
        platform::RunLoop::main().useVirtualClock();
        window_->setBackgroundColor(platform::Color::fromRGBA255(235, 240, 245));
        pagerArea_->setBackgroundColor({0, 0, 0, 1});
        sc_->setPagingEnabled(true);
        sc_->setShowsHorizontalScrollIndicator(false);
        pagerArea_->addSubview(sc_);
        window_->addSubview(pagerArea_);
        window_->makeKeyAndVisible();
    }

    // A finger flicks the pager one page on in a tenth of a second.
    void flingToNextPage() { fingers_.drag({280, 200}, {80, 200}, 0.1); }

protected:
    std::shared_ptr<platform::Window> window_ = std::make_shared<platform::Window>(kScreen);
    std::shared_ptr<platform::View> pagerArea_ =
        std::make_shared<platform::View>(platform::Rect::make(0, 64, 320, 280));
    std::shared_ptr<platform::ScrollView> sc_ =
        std::make_shared<platform::ScrollView>(platform::Rect::make(0, 0, 320, 280));
    std::shared_ptr<HorizontalTilePager> pager_ =
        std::make_shared<HorizontalTilePager>(sc_, platform::Size{130, 106}, 104, 2, 2);
    std::unique_ptr<platform::RenderSurface> surface_ = platform::RenderSurface::create(kScreen.size, kScale);
    platform::TouchDriver fingers_;
};

}  // namespace bench
