#pragma once
#include "platform/ui/view/View.h"
#include "ui/ComTab2Delegate.h"

#include <cstdint>
#include <functional>
#include <memory>

class ComTab2;
class ItemNearCCTVView2;
class ItemNearEyeView;
class ItemNearRoadView;
class NearbyEventsPage;
class PageScrollView;

// What lies around the device on four pages under a tab strip: cameras, enforcement cameras, events
// and roads. Each page loads the first time its tab is chosen (the cameras also as soon as they are
// made); later choices do not load again. A slide bar above lets the host move and tap the panel.
class ItemNearElementView : public platform::View, private ComTab2Delegate {
public:
    static constexpr const char* kClassName = "ItemNearElementView";
    static constexpr double kTabHeight = 34;
    enum Page { PageCameras = 0, PageEnforcement = 1, PageEvents = 2, PageRoads = 3, PageCount = 4 };

    ItemNearElementView();
    ~ItemNearElementView() override;
    // A complete panel: all four pages made, the first chosen and loading.
    static std::shared_ptr<ItemNearElementView> initView();

    const std::shared_ptr<platform::View>& getSlideBar() const { return slideBarView; }
    void confiHideState();  // the slide bar's top at 20
    void confiShowState();  // the slide bar's top at 0
    // The pager rests on a page: its tab is chosen without telling the strip's delegate, and the page starts.
    void selectPageControl(std::int64_t index);

    std::function<void()> barClick;
    std::function<void()> selectItemClick;  // a tab was tapped, before the pager moves

    // Interface file.
    std::shared_ptr<platform::View> contentView;
    std::shared_ptr<platform::View> slideBarView;

    const std::shared_ptr<ComTab2>& cab() const { return cab_; }
    const std::shared_ptr<PageScrollView>& pageV() const { return pageV_; }
    const std::shared_ptr<ItemNearCCTVView2>& myNearCCTVView();
    const std::shared_ptr<ItemNearEyeView>& myNearEyeView();
    const std::shared_ptr<NearbyEventsPage>& myNearEventView();  // null without the events screens
    const std::shared_ptr<ItemNearRoadView>& myNearRoadView();

private:
    void ComTab2SelectedChanged(std::int64_t index) override;
    void buildTabsAndPages();

    std::shared_ptr<ComTab2> cab_;
    std::shared_ptr<PageScrollView> pageV_;
    std::shared_ptr<ItemNearCCTVView2> myNearCCTVView_;
    std::shared_ptr<ItemNearEyeView> myNearEyeView_;
    std::shared_ptr<NearbyEventsPage> myNearEventView_;
    std::shared_ptr<ItemNearRoadView> myNearRoadView_;
};
