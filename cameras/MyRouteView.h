#pragma once
#include "model/EtyCCTV.h"
#include "platform/ui/view/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class Button;
class Image;
class Label;
class ScrollView;
}  // namespace platform
class CallDeleteMyRouteDelegate;
class EtyMyRoute;
class HorizontalTilePager;
class ReusedViews;
class VerticalScreenfulGrid;
class ZelPushRefreshHelper;

// The page of one route, with two faces a flip exchanges: a grid of the cameras' snapshots with
// pull-to-refresh, and a pager of large pictures over a strip that shows the cameras as stops on a
// line, the stops around the selected one only, reused as it moves. It also carries out the route's edit
// menu: delete, rename, change the cameras.
class MyRouteView : public platform::View {
public:
    static constexpr const char* kClassName = "MyRouteView";
    static constexpr int kGridFace = 1002;
    static constexpr int kPagerFace = 1001;
    static constexpr double kFlipSeconds = 1.25;
    static constexpr double kStripSeconds = 0.18;
    static constexpr double perWidth = 128;                        // strip pitch
    static constexpr double offSetleft = 150;                      // x of the first stop marker
    static constexpr double titleOffsetLeft = 160 - perWidth / 2;  // x of the first stop name
    static constexpr double kTileWidth = 148;
    static constexpr double kTileHeight = 120;
    static constexpr double kLargePictureMargin = 16;  // the pager's bottom margin and the 1-point top
    enum EditMenu { kDeleteRoute = 0, kRename = 1, kChangeCameras = 2, kCancel = 3 };

    ~MyRouteView() override;
    void awakeFromNib() override;

    void setAttachMyRoute(std::shared_ptr<EtyMyRoute> route);
    const std::shared_ptr<EtyMyRoute>& attachMyRoute() const { return attachMyRoute_; }
    void editMyRouteName();  // shows the route's name again
    // The first call loads the route's cameras through pull-to-refresh; later calls do nothing.
    void setStart();
    void getData();
    // Shows the given cameras as the route's, without asking the server.
    void getExampleData(EtyCCTVList cameras);
    void setCctvEtys(EtyCCTVList cameras);
    void fillData();
    void setSelectedIndex(std::int64_t index);
    void handleTap(size_t index);  // a grid tile
    void swipeLeft();
    void swipeRight();

    void changeView() { changeViewWithAnimate(true); }
    void changeViewWithAnimate(bool animated);
    void myChangeView();  // exchanges the two faces
    void changeStyleType(int styleType) { styleType_ = styleType; }
    int styleType() const { return styleType_; }
    void setDelegate(CallDeleteMyRouteDelegate* delegate) { delegate_ = delegate; }  // not owned
    std::function<void()> changeNameCompleted;
    std::function<void()> changeRouteCompleted;

    void actionSheetClickedButtonAtIndex(int buttonIndex);
    void deleteRoute();

    // Every camera has its grid picture.
    bool hasAllPictures() const;
    const std::vector<std::shared_ptr<const platform::Image>>& pictures() const { return pictures_; }

    // Views of the layout.
    std::shared_ptr<platform::ScrollView> contentScroll;
    std::shared_ptr<platform::ScrollView> topScroll;
    std::shared_ptr<platform::View> bottomView;
    std::shared_ptr<platform::View> bottomSwipeView;
    std::shared_ptr<platform::Label> lbMyRoute;
    std::shared_ptr<platform::Label> lbCCTVRoadName;
    std::shared_ptr<platform::View> view1;
    std::shared_ptr<platform::View> view2;
    std::shared_ptr<platform::Button> btnChangeView;

    std::int64_t currentIndex = -1;
    platform::Rect oldRect;
    EtyCCTVList cctvEtys;
    const std::shared_ptr<VerticalScreenfulGrid>& grid() const { return grid_; }
    const std::shared_ptr<HorizontalTilePager>& pager() const { return pager_; }

private:
    std::shared_ptr<platform::View> stopView(std::int64_t index, std::shared_ptr<platform::View> reusable);
    void showStopsBetween(std::int64_t from, std::int64_t to);
    void pictureArrived(size_t index, std::shared_ptr<platform::Image> picture);
    void layOutLargePictures();
    void openRename();
    void openCameraEditor();

    std::shared_ptr<EtyMyRoute> attachMyRoute_;
    std::unique_ptr<ZelPushRefreshHelper> refreshObj_;
    std::shared_ptr<VerticalScreenfulGrid> grid_;
    std::shared_ptr<HorizontalTilePager> pager_;
    std::unique_ptr<ReusedViews> stops_;
    std::vector<std::shared_ptr<const platform::Image>> pictures_;  // one per camera of this build
    CallDeleteMyRouteDelegate* delegate_ = nullptr;
    int styleType_ = 0;
    bool beenStart_ = false;
};
