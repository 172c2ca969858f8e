#pragma once
#include "diagrams/SimPicCoorMapping.h"
#include "diagrams/ZelDrawPoint.h"
#include "model/EtyEvent.h"
#include "model/EtyLocalRenderLink.h"
#include "model/EtyLocalRenderSimPic.h"
#include "model/EtyRoad.h"
#include "model/EtySimPicRoadRelation.h"
#include "model/LocationClient.h"
#include "platform/core/RunLoop.h"
#include "ui/CommonView.h"
#include "ui/ZelExpanderHelper.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class ActivityIndicatorView;
class Button;
class ImageView;
class Label;
class ViewController;
}  // namespace platform
class PageScrollView;
class SimPicUserBlinkView;
class ZelCropperView;
class ZelDrawRender;
class ZelTableView;

// What the two screens of the diagram quick view share: a pager of the stored diagrams, each coloured
// on the device by the live state of its links, with camera icons, sudden events and the user's own
// position laid over it, a refresh, and a slide-in list of the roads that have cameras. The overview
// (ItemSimPicNewMenuView) and the full view (ItemSimPicNewView) differ only where they say so.
// The list may be long: only the shown diagram and its neighbours have a picture view, a renderer and
// overlays, made as their pages come and given up as they go; a refresh colours those, and a diagram
// that comes later is coloured by the newest states then.
class SimPicDiagramView : public CommonView {
public:
    static constexpr double kCheckSeconds = 5.0;
    static constexpr double kMarkerMoveSeconds = 0.5;
    static constexpr double kSlideSeconds = 0.3;
    static constexpr double kRoadRowHeight = 41.6;
    static constexpr double kRoadListLeft = 160;

    // ---- the live states (SimPicDiagramViewRefresh.cpp)
    void getTrafficData();
    void proccessRoadTrafficData(std::shared_ptr<const EtyLocalRenderLinkList> links);  // null: none
    // 1 and 2 stay; anything else is drawn smooth.
    static std::int32_t convertStatis(std::int32_t statisType);

    // ---- overlays (SimPicDiagramViewOverlays.cpp)
    void beginCheckUserLocation();
    bool checkUserLocationAction();  // true when it placed or removed a marker
    void cancelCheck();
    void confiMapEvents();  // the events' icons on the diagrams that have views
    // Camera icons show only above this zoom (the zoom read in single precision).
    static bool showsCameraIconsAtZoom(double zoomScale);

    // ---- the road list (SimPicDiagramViewRoadList.cpp)
    // Asks for the roads that have cameras and gives them to the view; a failure leaves its list empty.
    static void fetchRoads(const std::shared_ptr<SimPicDiagramView>& view);
    void attachRoads(std::shared_ptr<EtyRoadList> roads);
    void selectRoadClick();
    void expandRoadSelect();
    void unExpandRoadSelect();

    // Parts from the interface file.
    std::shared_ptr<platform::View> topView;
    std::shared_ptr<platform::Label> lbRoadName;
    std::shared_ptr<platform::Label> lbTime;
    std::shared_ptr<platform::Button> btnRefresh;
    std::shared_ptr<platform::View> pagerHost;    // the pages' area
    std::shared_ptr<platform::View> overLayView;  // the loading cover
    std::shared_ptr<platform::ActivityIndicatorView> actView;
    std::shared_ptr<platform::View> backView;  // the front layer that slides aside for the road list
    std::shared_ptr<platform::View> tbRoadView;

    // Made in code. The renderers, picture views and overlays are those of the diagrams whose pages have
    // views, by picID.
    std::shared_ptr<PageScrollView> pageV;
    std::map<std::string, std::shared_ptr<ZelDrawRender>> renderHelperDic;
    std::map<std::string, std::shared_ptr<ZelCropperView>> cropViewDic;
    SimPicCoorMapping::CoordsByPicture relationCoorDicList;
    std::map<std::string, std::vector<std::shared_ptr<platform::ImageView>>> cctvlistImgBtnListDic;
    std::map<std::string, std::shared_ptr<SimPicUserBlinkView>> userViewDic;
    std::map<std::string, std::vector<std::shared_ptr<platform::ImageView>>> eventIconDic;
    std::shared_ptr<EtyEventList> attachSuddenEvents;
    std::shared_ptr<platform::View> overlayView;  // dims the diagrams while the road list is out
    std::shared_ptr<ZelTableView> tbView;
    std::shared_ptr<EtyRoadList> attachRoadsList = std::make_shared<EtyRoadList>();
    bool isExpanding() const { return roadListExpander.getIsAnimatingAnimations(); }  // the list slides
    bool isExpanded() const { return roadListExpander.currentExpandState(); }         // the list is out

    // The diagrams this screen shows, taken from the model when it was built.
    const EtyLocalRenderSimPicList& diagrams() const { return diagrams_; }
    // The picture view of a diagram while its page has one (it is shown or beside the shown page).
    std::shared_ptr<ZelCropperView> cropOf(size_t index) const;
    int writtenRefreshes() const { return writtenRefreshes_; }  // refreshes whose diagram list is on disk
    bool isCheckingLocation() const { return pendingCheck_ != 0; }

protected:
    SimPicDiagramView() = default;
    ~SimPicDiagramView() override;

    // Builds the screen, showing `firstPage` first.
    void buildDiagramScreen(int firstPage);
    // The page action: the name label, and whatever the screen adds.
    void selectPageControl(std::int64_t index);
    virtual void pageSelected(std::int64_t /*index*/) {}
    // A tap on a diagram's picture.
    virtual void diagramTapped(int /*index*/) {}
    // Where the page dots go.
    virtual void placePageDots() = 0;
    // For callbacks that may come after the screen has gone.
    std::weak_ptr<SimPicDiagramView> weakSelf() {
        return std::static_pointer_cast<SimPicDiagramView>(shared_from_this());
    }
    // Opens a screen over this one; the position check rests until that screen goes back.
    void pushCoveringController(const std::shared_ptr<platform::ViewController>& controller);
    void openRoadCameras(std::shared_ptr<EtyRoad> road, int keyWordType);

    bool opensAtFirstPageAfterIcons_ = true;  // the overview; the full view shows its page first

private:
    void buildPager(int firstPage);
    void showTime(platform::Date date);
    std::shared_ptr<platform::View> diagramPage(std::int64_t index, std::shared_ptr<platform::View> reusable);
    void diagramPageGone(std::int64_t index);
    std::shared_ptr<ZelCropperView> makeCrop();
    std::shared_ptr<ZelDrawRender> makeRender(const EtyLocalRenderSimPic& diagram) const;
    std::string picIDAt(std::int64_t index) const;

    // Colours the diagrams by the newest states; `done` runs once all have their pictures.
    void renderDiagrams(const EtyLocalRenderSimPicList& diagrams, std::function<void()> done);
    void showRendered(const std::shared_ptr<EtyLocalRenderSimPic>& diagram, std::uint64_t generation,
                      std::shared_ptr<platform::Image> picture);
    void rendersOfRefreshDone();
    void endRequest();

    void readRelations();
    void getEventData();
    void placeCameraIcons(const std::string& picID, ZelCropperView& crop);
    void placeEventIcons(const std::string& picID, ZelCropperView& crop);
    bool showUserMarker(const std::string& picID, ZelCropperView& crop);  // true when it placed or removed
    void placeMarker(const std::string& picID, ZelCropperView& crop, platform::Point at);
    bool removeMarker(const std::string& picID);  // false when there was none
    void removeOverlays(const std::string& picID);
    void applyCameraIconVisibility(const std::string& picID, ZelCropperView& crop);

    void setUpRoadList();
    void setUpRoadListExpander();
    void slideDiagrams(double left, double overlayAlpha);
    ZelExpanderHelper roadListExpander;  // slides the diagrams aside for the road list and back

    EtyLocalRenderSimPicList diagrams_;
    std::map<std::string, std::vector<ZelDrawPoint>> linkPoints_;  // by picID, in list order
    std::map<std::string, EtySimPicRoadRelationList> spots_;       // camera spots, by picID
    std::uint64_t sentGeneration_ = 0;                             // of the newest states requested
    std::uint64_t appliedGeneration_ = 0;                          // of the newest states rendered
    std::shared_ptr<const EtyLocalRenderLinkList> appliedStates_;  // those states
    std::map<std::string, std::uint64_t> renderedGeneration_;      // of each diagram's preview by this screen
    int requestsOut_ = 0;
    int writtenRefreshes_ = 0;
    platform::TimerId pendingCheck_ = 0;
    LocationClient locating_;  // follows the device while the check runs
};
