#pragma once
#include "api/ApiResults.h"
#include "model/EtyCCTV.h"
#include "model/EtyMyRoute.h"
#include "model/EtyRoad.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/scroll/TableViewDelegate.h"
#include "platform/ui/view/View.h"
#include "ui/ZelExpanderHelper.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class ActivityIndicatorView;
class Button;
class GestureRecognizer;
class Label;
class TableView;
}  // namespace platform
class ImageUrlView;
class ItemCCTVView;
class PageScrollView2;
class ZelTableView;

// Camera play mode: a short list of camera sources (near-by, the user's routes, one road picked from a
// road list that slides in from the right) over a pager of their latest snapshots, one or four to a
// page; only the shown page and its neighbours have tiles, and only the shown page loads its pictures.
// Auto-play turns the pages every 5 s with a countdown and fetches the list again after its last page, so the
// same cameras come round with fresh pictures.
class ItemCCTVNewPlayModeView : public platform::View,
                                private platform::TableViewDataSource,
                                private platform::TableViewDelegate {
public:
    static constexpr const char* kClassName = "ItemCCTVNewPlayModeView";
    static constexpr double kPreSelectDelay = 0.2;
    static constexpr double kRoadListSeconds = 0.3;
    static constexpr double kRoadListWidth = 160;
    static constexpr double kPageSeconds = 5.0;
    static constexpr double kCountSeconds = 1.0;
    static constexpr int kCountFrom = 5;
    static constexpr double kPlayingTitleShift = 22;

    ~ItemCCTVNewPlayModeView() override;
    static std::shared_ptr<ItemCCTVNewPlayModeView> initView();

    // Sources and their lists.
    void getMyRouteData();
    void getAllRoads();
    void selectSourceRow(int row);  // as a tap on that row of the source list
    void expandRoadSelect();
    void unExpandRoadSelect();
    void selectRoad(const std::shared_ptr<EtyRoad>& road);  // as a tap in the road list
    // A refetch keeps the list on screen until the fresh one arrives, and stops play when it fails.
    enum class LoadKind { Replace, Refetch };
    void getNearCCTVData(LoadKind kind = LoadKind::Replace);
    void getMyRouteData(const std::shared_ptr<EtyMyRoute>& route, LoadKind kind = LoadKind::Replace);
    void getCCTVListByRoad(const std::shared_ptr<EtyRoad>& road, LoadKind kind = LoadKind::Replace);

    // The pager.
    void deletePrePageV();
    void configeration();
    void selectPage2Control(int page);
    void adjustLB();
    void imgUrlViewTapClick(int tile);

    // Auto-play.
    void proccessPlayClick();
    void playAction();
    void startAutoPlaying();
    void stopPlayAction();
    void clears() { stopPlayAction(); }
    void rollNextPage();
    void rollNextCount();
    void refrehCurrentData();

    // From the layout.
    std::shared_ptr<platform::View> backContainerView, topContainerV, middleContainerV, cctvBackView;
    std::shared_ptr<platform::TableView> tbView;
    std::shared_ptr<platform::Label> lbNames, lbTipAuto, lbTickCount;
    std::shared_ptr<platform::Button> btnPlay;
    std::shared_ptr<platform::ActivityIndicatorView> actGetData;
    std::shared_ptr<platform::View> tbRoadContainerView;

    // Made in code.
    std::shared_ptr<ZelTableView> tbRoadView;
    std::shared_ptr<platform::View> overlayView;

    std::unique_ptr<ZelExpanderHelper> roadSelect;  // the road list's slide
    bool isExpanding() const { return roadSelect->getIsAnimatingAnimations(); }
    bool isExpanded() const { return roadSelect->currentExpandState(); }
    int showMode = 0;  // 0 one picture a page, 1 four
    int markIndex = -1;
    int myRouteCount = 2;
    int totalRowCount = 4;
    int tempSelectRowIndx = -1;
    float initLbNameLeft = 0;
    bool isAutoPlaying = false;
    int currentCountTick = 0;

    ItemCCTVView* parentV = nullptr;  // the hosting screen, which owns this view
    EtyRoadList attachAllRoads;
    EtyMyRouteList myRouteList;
    std::shared_ptr<EtyRoad> currentSelectedTempEty;
    std::string currentTempTitle;
    std::shared_ptr<EtyCCTVList> cctvlist;  // none while loading
    std::shared_ptr<PageScrollView2> currentpageView;
    std::shared_ptr<platform::Label> currentNaviLB;
    // The tile of a camera while its page has a view (it is shown or beside the shown page); null
    // otherwise.
    std::shared_ptr<ImageUrlView> tileOf(int camera) const;
    // Every tile of a camera whose page has a view, in camera order.
    std::vector<std::shared_ptr<ImageUrlView>> tilesWithViews() const;

private:
    void confiUI();
    void confiRoadSelect();
    void initPlayElement();
    void preSelectNear();
    void preSelectRow(int row);
    void reloadLists();
    void showTitle(const std::string& title);
    void fitTitle();
    void chooseNear();
    void chooseRoute(const std::shared_ptr<EtyMyRoute>& route);
    void openRouteEditor();
    void openRoutePage(const std::shared_ptr<EtyMyRoute>& route, int row);
    void routeScreenReported(int rowToSelect);
    using CameraRequest = std::function<void(ListCallbacks<EtyCCTV>)>;
    void loadCameras(const CameraRequest& request, std::function<void(const EtyCCTVList&)> arrived,
                     LoadKind kind);
    void loadFailed(LoadKind kind, const std::string& refetchToast);
    int cameraCount() const;
    std::shared_ptr<platform::View> pageViewFor(int page, std::shared_ptr<platform::View> reusable);
    using TileAction = std::function<void(const std::shared_ptr<ImageUrlView>&)>;
    static void forEachTile(platform::View& page, const TileAction& action);
    std::shared_ptr<ImageUrlView> makeTile(platform::Rect frame);
    void loadTile(int index);
    void scheduleNextPage();
    void scheduleNextCount();
    void stopRollNextCount();
    void refrehLBTickCount();
    void refreshPlayElementPos();

    int numberOfRowsInSection(platform::TableView&, int) override { return totalRowCount; }
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView&,
                                                                   platform::IndexPath) override;
    void didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

    int loadGeneration_ = 0;  // the camera load asked for last; older answers are dropped
};
