#pragma once
#include "ui/ComTab2Delegate.h"
#include "ui/CommonController.h"

#include <cstdint>
#include <memory>

class ComTab2;
class CrossTimeView;
class PageScrollView;
class PlanEventView;
class SuddenEventView;
class TrafficAnnouncementView;
class TrafficBroadcastView;
class WeiboController;
namespace platform {
class View;
}

// "交通资讯": the traffic police's published information on five pages under a tab strip: news, the
// hourly broadcasts, sudden events, the official Weibo page and planned events. A list page loads the
// first time it is shown; the Weibo page is the Weibo screen's own content. The travel-time page is kept
// here too, made on first use, and shown by nobody.
class TrafficInfoController : public CommonController, private ComTab2Delegate {
public:
    static constexpr const char* kClassName = "TrafficInfoController";
    static constexpr double kTabHeight = 34;
    enum Page {
        PageNews = 0,
        PageBroadcasts = 1,
        PageSudden = 2,
        PageWeibo = 3,
        PagePlanned = 4,
        PageCount = 5
    };

    static std::shared_ptr<TrafficInfoController> inits();
    ~TrafficInfoController() override;

    // The pager rests on a page: its tab is chosen without telling this controller, and a list starts.
    void selectPageControl(std::int64_t index);

    const std::shared_ptr<ComTab2>& cab() const { return cab_; }
    const std::shared_ptr<PageScrollView>& pageV() const { return pageV_; }
    // The pages, each made on first read and then kept.
    const std::shared_ptr<TrafficAnnouncementView>& trafficAnnouncementView();
    const std::shared_ptr<TrafficBroadcastView>& trafficBroadcastView();
    const std::shared_ptr<SuddenEventView>& suddenEventView();
    const std::shared_ptr<PlanEventView>& planEventView();
    const std::shared_ptr<CrossTimeView>& crossTimeView();
    const std::shared_ptr<platform::View>& weiboView();
    const std::shared_ptr<WeiboController>& weiboController() const { return weiboController_; }

private:
    TrafficInfoController();
    void ComTab2SelectedChanged(std::int64_t index) override;
    void buildTabsAndPages();

    std::shared_ptr<ComTab2> cab_;
    std::shared_ptr<PageScrollView> pageV_;
    std::shared_ptr<TrafficAnnouncementView> trafficAnnouncementView_;
    std::shared_ptr<TrafficBroadcastView> trafficBroadcastView_;
    std::shared_ptr<SuddenEventView> suddenEventView_;
    std::shared_ptr<PlanEventView> planEventView_;
    std::shared_ptr<CrossTimeView> crossTimeView_;
    std::shared_ptr<platform::View> weiboView_;
    std::shared_ptr<WeiboController> weiboController_;
};
