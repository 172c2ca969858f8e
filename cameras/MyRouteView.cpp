/*
 * Shows one route's cameras on two faces that share a frame: a pager of large pictures with a
 * strip of stops below it, and a grid of small pictures. setStart triggers the first refresh;
 * getData fetches the cameras, and fillData rebuilds grid, strip and pager from cctvEtys. Stop
 * taps, swipes and page changes meet in setSelectedIndex, which keeps strip, pager and title on
 * currentIndex. Pictures loaded by the grid gather in pictures_ by camera position, and
 * openCameraEditor refuses to open until they are complete. The route must be attached before
 * setStart, since getData asks for its cameras.
 */
#include "cameras/MyRouteView.h"

#include "api/GlobalDatas.h"
#include "cameras/CallDeleteMyRouteDelegate.h"
#include "cameras/CameraTileCaption.h"
#include "cameras/CreateMyRouteCCTVViewController.h"
#include "cameras/CreateMyRouteViewController.h"
#include "cameras/HorizontalTilePager.h"
#include "cameras/ItemGetServiceCCTVPopView.h"
#include "cameras/PictureStrip.h"
#include "cameras/VerticalScreenfulGrid.h"
#include "model/EtyModal.h"
#include "model/EtyMyRoute.h"
#include "model/GlobalFunction.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controller/ProgressHUD.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "platform/ui/scroll/ScrollView.h"
#include "ui/BusyRequestCallbacks.h"
#include "ui/ButtonCategory.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Palette.h"
#include "ui/ReusedViews.h"
#include "ui/ViewCategory.h"
#include "ui/ViewFrame.h"
#include "ui/WeakOf.h"
#include "ui/ZelHudView.h"
#include "ui/ZelPushRefreshHelper.h"

#include <algorithm>

using namespace platform;

namespace {

constexpr double kHeaderHeight = 32;
constexpr double kStripTop = 30;
constexpr double kStripHeight = 240;
constexpr double kStationsHeight = 100;
constexpr double kStationsWidth = 2000;  // at the least: room for eight stops
constexpr double kMarkerTop = 55;
constexpr double kMarkerSize = 20;
constexpr double kStopNameTop = 20;

const Color kFaceBack = Color::fromRGBA255(38, 42, 48);
const Color kPage = Palette::pageGround();

// The text may run to any number of lines, as a limit of 0 means none. A null camera leaves the
// label empty, which suits stopView: it sets the text each time a stop is filled.
std::shared_ptr<Label> twoLineLabel(Rect frame, const EtyCCTV* camera, Color colour) {
    auto label = std::make_shared<Label>(frame);
    label->setFont(Font::boldSystemFont(13));
    label->setTextAlignment(TextAlignment::Center);
    label->setTextColor(colour);
    label->setNumberOfLines(0);
    label->setBackgroundColor(Color::clear());
    if (camera) label->setText(CameraTileCaption::textOf(*camera));
    return label;
}

std::shared_ptr<View> face(Rect frame, int tag) {
    auto view = std::make_shared<View>(frame);
    view->setTag(tag);
    view->setBackgroundColor(kFaceBack);
    view->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    return view;
}

// Fills view1, which must already have its frame, since the strip of stops is placed from its
// height: 384 less 100 puts it at 284, below the picture scroller that ends at 270.
void buildPagerFace(MyRouteView& page) {
    auto& pager = *page.view1;
    page.lbCCTVRoadName = std::make_shared<Label>(Rect::make(0, 0, 320, kStripTop));
    page.lbCCTVRoadName->setFont(Font::boldSystemFont(14));
    page.lbCCTVRoadName->setTextColor(Color{1, 1, 1, 1});
    page.lbCCTVRoadName->setTextAlignment(TextAlignment::Center);
    pager.addSubview(page.lbCCTVRoadName);
    page.topScroll = std::make_shared<ScrollView>(Rect::make(0, kStripTop, 320, kStripHeight));
    page.topScroll->setPagingEnabled(true);
    page.topScroll->setShowsHorizontalScrollIndicator(false);
    page.topScroll->setBackgroundColor(Color{0, 0, 0, 1});
    page.topScroll->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    pager.addSubview(page.topScroll);
    const double stationsTop = height(pager) - kStationsHeight;
    page.bottomSwipeView = std::make_shared<View>(Rect::make(0, stationsTop, 320, kStationsHeight));
    page.bottomSwipeView->setBackgroundColor(kPage);
    page.bottomSwipeView->setClipsToBounds(true);
    // The flexible top margin keeps the strip at the lower edge when the page grows, while the
    // scroller above takes up the extra height.
    page.bottomSwipeView->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
    pager.addSubview(page.bottomSwipeView);
    // Much wider than the clipping view around it; the strip scrolls by changing this view's x.
    page.bottomView = std::make_shared<View>(Rect::make(0, 0, kStationsWidth, kStationsHeight));
    page.bottomSwipeView->addSubview(page.bottomView);
}

void buildMyRouteView(NibObjects& objects) {
    auto page = std::make_shared<MyRouteView>();
    page->setFrame(Rect::make(0, 0, 320, 416));
    page->setBackgroundColor(kPage);
    page->lbMyRoute = std::make_shared<Label>(Rect::make(10, 0, 270, kHeaderHeight));
    page->lbMyRoute->setFont(Font::boldSystemFont(16));
    page->lbMyRoute->setTextColor(Color::fromRGBA255(26, 41, 56));
    page->addSubview(page->lbMyRoute);
    page->btnChangeView = std::make_shared<Button>(Rect::make(288, 4, 24, 24));
    page->btnChangeView->setBackgroundImage(imageNamed("MyRouteBtnChangeView"));
    page->btnChangeView->setAutoresizingMask(AutoresizingFlexibleLeftMargin);
    page->addSubview(page->btnChangeView);

    // Both faces get this one frame below the header, 384 high, so whichever is in front covers
    // the other.
    const Rect faceFrame = Rect::make(0, kHeaderHeight, 320, 416 - kHeaderHeight);
    page->view1 = face(faceFrame, MyRouteView::kPagerFace);
    page->addSubview(page->view1);
    buildPagerFace(*page);
    page->view2 = face(faceFrame, MyRouteView::kGridFace);
    page->contentScroll = std::make_shared<ScrollView>(page->view2->bounds());
    page->contentScroll->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    page->contentScroll->setAlwaysBounceVertical(true);
    page->view2->addSubview(page->contentScroll);
    page->addSubview(page->view2);
    objects.addTopLevelObject(page);
}

const NibRegistration kMyRouteViewLayout{MyRouteView::kClassName, buildMyRouteView};

}  // namespace

MyRouteView::~MyRouteView() = default;

void MyRouteView::awakeFromNib() {
    View::awakeFromNib();
    // The builder adds view2 last, which would put the grid in front; sent to the back, it leaves
    // the pager as the first face.
    sendSubviewToBack(view2.get());
    currentIndex = -1;
    oldRect = bottomView->frame();
    // The callback gets a view to refill, or null when a new one must be made. The page owns this
    // object, so a strong reference in the closure would keep the page alive; the other closures
    // here are weak for the same reason.
    stops_ = std::make_unique<ReusedViews>(
        *bottomView,
        [weak = weakOf(*this)](std::int64_t index, std::shared_ptr<View> reusable) -> std::shared_ptr<View> {
            const auto self = weak.lock();
            return self ? self->stopView(index, std::move(reusable)) : nullptr;
        });
    const auto weak = weakOf(*this);
    setSwipeLeftAction(*bottomSwipeView, [weak](GestureRecognizer*) {
        if (auto self = weak.lock()) self->swipeLeft();
    });
    setSwipeRightAction(*bottomSwipeView, [weak](GestureRecognizer*) {
        if (auto self = weak.lock()) self->swipeRight();
    });
    const bool tall = GlobalFunction::checkIsIPhone5State();
    grid_ = std::make_shared<VerticalScreenfulGrid>(contentScroll, Size{kTileWidth, kTileHeight},
                                                    tall ? 118 : 126, 2, tall ? 3 : 2);
    grid_->captionStyle = CameraTileCaption::style();
    // The tile's index is the camera's position in cctvEtys and so also its slot in pictures_.
    grid_->onTileLoaded = [weak](int index, std::shared_ptr<Image> picture) {
        if (auto self = weak.lock()) self->pictureArrived(size_t(index), std::move(picture));
    };
    grid_->onTileTapped = [weak](int index) {
        if (auto self = weak.lock()) self->handleTap(size_t(index));
    };
    // The helper sits on the grid's scroller, yet it also serves the first load, which setStart
    // triggers while the pager is in front.
    refreshObj_ = std::make_unique<ZelPushRefreshHelper>(contentScroll);
    refreshObj_->refreshBlock = [weak] {
        if (auto self = weak.lock()) self->getData();
    };
    setClickAction(*btnChangeView, [weak] {
        if (auto self = weak.lock()) self->changeView();
    });
}

void MyRouteView::setAttachMyRoute(std::shared_ptr<EtyMyRoute> route) {
    attachMyRoute_ = std::move(route);
    editMyRouteName();
}

// Reads the name from the route object again, so a call after a rename brings the header up to
// date. No route, or one without a name, gives an empty header.
void MyRouteView::editMyRouteName() {
    lbMyRoute->setText(attachMyRoute_ ? attachMyRoute_->myRouteName.value_or("") : "");
}

void MyRouteView::setStart() {
    // Only the first call loads, so a caller may repeat it without starting the route over.
    if (beenStart_) return;
    beenStart_ = true;
    refreshObj_->triggerRefresh();
}

void MyRouteView::getData() {
    const auto weak = weakOf(*this);
    GlobalDatas::getRouteCCTVWithRouteName(attachMyRoute_,
                                           {.completed =
                                                [weak](SharedRecordList<EtyCCTV> cameras) {
                                                    auto self = weak.lock();
                                                    // A null list leaves the present cameras and the
                                                    // last refresh time as they are; ending the refresh
                                                    // is left to the other callback.
                                                    if (!self || !cameras) return;
                                                    self->getExampleData(*cameras);
                                                    self->refreshObj_->updateLastRefreshTime();
                                                },
                                            .finally =
                                                [weak] {
                                                    if (auto self = weak.lock())
                                                        self->refreshObj_->completed();
                                                }});
}

void MyRouteView::getExampleData(EtyCCTVList cameras) {
    // The route gets a copy of the list, made before the move below empties it. Both lists point
    // to the same camera objects, so a picture stored on a camera here is seen through the route
    // too.
    if (attachMyRoute_) attachMyRoute_->myRouteCCTVEtys = std::make_shared<EtyCCTVList>(cameras);
    setCctvEtys(std::move(cameras));
}

void MyRouteView::setCctvEtys(EtyCCTVList cameras) {
    cctvEtys = std::move(cameras);
    fillData();
}

// The grid and the pager ask for the pictures of what they show; the grid's pictures are the ones the
// camera editor starts from, one per camera of this build.
void MyRouteView::fillData() {
    // Stops still on the strip carry the previous cameras' names and tags; they are hidden first
    // and filled again by setSelectedIndex.
    stops_->hideAll();
    // One empty slot per camera, made before the grid is laid out, so a picture that arrives at
    // once finds its place. A refresh thus bars the camera editor until the pictures are in again.
    pictures_.assign(cctvEtys.size(), nullptr);
    std::vector<PictureTileGrid::Tile> tiles;
    // A null camera still gets a tile, or the tile indexes after it would no longer match
    // cctvEtys.
    for (const auto& camera : cctvEtys)
        tiles.push_back({camera ? std::optional(CameraTileCaption::textOf(*camera)) : std::nullopt,
                         camera ? camera->cctvURL : std::nullopt});
    grid_->layOut(tiles);
    // The strip reaches past its last stop, so every stop lies inside it and answers a tap.
    oldRect.size.width = std::max(kStationsWidth, offSetleft + double(cctvEtys.size()) * perWidth);
    bottomView->setFrame(Rect{bottomView->frame().origin, oldRect.size});
    // Back to no selection: if camera 0 was selected before, setSelectedIndex(0) would otherwise
    // return early and leave the strip without stops. With no cameras it returns anyway, and the
    // title stays blank.
    currentIndex = -1;
    lbCCTVRoadName->setText("");
    layOutLargePictures();
    setSelectedIndex(0);
}

void MyRouteView::layOutLargePictures() {
    // The old pager is cleared first because the new one fills the same topScroll.
    if (pager_) pager_->clear();
    const Size page = topScroll->frame().size;
    pager_ = std::make_shared<HorizontalTilePager>(
        topScroll, Size{page.width, page.height - kLargePictureMargin}, page.height, 1, 1);
    // Carries a swiped page over to the strip and the title. A report of the current index ends at
    // the guard in setSelectedIndex.
    pager_->onPageRested = [weak = weakOf(*this)](int index) {
        if (auto self = weak.lock()) self->setSelectedIndex(index);
    };
    pager_->onTileViewMade = PictureStrip::styleLargePicture;
    std::vector<PictureTileGrid::Tile> pictures;
    // The large pictures carry no caption, as lbCCTVRoadName above them names the selected camera.
    for (const auto& camera : cctvEtys)
        pictures.push_back({std::nullopt, camera ? camera->cctvURL : std::nullopt});
    pager_->layOut(pictures);
}

// A stop: its name over its marker, and from all but the last a line to the next. The marker takes its
// camera from its tag, so a stop reused for another camera selects that one.
std::shared_ptr<View> MyRouteView::stopView(std::int64_t index, std::shared_ptr<View> reusable) {
    // A stop's view starts at titleOffsetLeft + stop * perWidth, so this inset puts its marker at
    // offSetleft + stop * perWidth on the strip.
    constexpr double markerLeft = offSetleft - titleOffsetLeft;
    if (!reusable) {
        reusable = std::make_shared<View>();
        auto marker =
            std::make_shared<ImageView>(Rect::make(markerLeft, kMarkerTop, kMarkerSize, kMarkerSize));
        marker->setImage(imageNamed("TraffStation"));
        // The marker holds this action, so it is captured weakly; a strong pointer would make it
        // keep itself alive.
        setTapActionDirect(*marker, [weak = weakOf(*this), shown = std::weak_ptr(marker)] {
            const auto self = weak.lock();
            const auto tapped = shown.lock();
            if (self && tapped) self->setSelectedIndex(tapped->tag());
        });
        auto connector = std::make_shared<ImageView>(
            Rect::make(markerLeft + kMarkerSize, kMarkerTop, perWidth - kMarkerSize, kMarkerSize));
        connector->setImage(imageNamed("TraffStateGreen"));
        // This order fixes the indexes used below: 0 is the marker, 1 the connector, 2 the name.
        for (const auto& part : std::initializer_list<std::shared_ptr<View>>{
                 marker, connector,
                 twoLineLabel(Rect::make(0, kStopNameTop, perWidth, 40), nullptr,
                              Color::fromRGBA255(26, 41, 56))})
            reusable->addSubview(part);
    }
    const auto& parts = reusable->subviews();
    parts[0]->setTag(int(index));
    // With seven cameras, index 6 gives 7 >= 7 and the line is hidden. It is set both ways each
    // time, since a reused view may come from the other case.
    parts[1]->setHidden(size_t(index) + 1 >= cctvEtys.size());
    const EtyCCTV* camera = cctvEtys[size_t(index)].get();
    static_cast<Label&>(*parts[2]).setText(camera ? CameraTileCaption::textOf(*camera) : "");
    return reusable;
}

// The stops that may show while the strip slides from one camera to another, and no others.
void MyRouteView::showStopsBetween(std::int64_t from, std::int64_t to) {
    // Takes two stops either side of each end, cut to the list and without repeats: from 2 to 3
    // among seven cameras gives 0 to 4, then 5. The first selection, from -1 to 0, gives 0, 1 and
    // 2.
    std::vector<std::int64_t> stops;
    for (const std::int64_t around : {from, to})
        for (std::int64_t stop = std::max<std::int64_t>(around - 2, 0);
             stop <= std::min<std::int64_t>(around + 2, std::int64_t(cctvEtys.size()) - 1); ++stop)
            if (std::ranges::find(stops, stop) == stops.end()) stops.push_back(stop);
    stops_->show(stops, [](std::int64_t stop, size_t) {
        // The width ends where the next stop's marker begins, which is also where this stop's
        // connector ends.
        return Rect::make(titleOffsetLeft + double(stop) * perWidth, 0,
                          offSetleft - titleOffsetLeft + perWidth, kStationsHeight);
    });
}

// The pop-up pager over the page, over all the route's cameras, opened at the tapped one.
void MyRouteView::handleTap(size_t index) {
    if (index < cctvEtys.size()) ItemGetServiceCCTVPopView::showOver(*this, cctvEtys, cctvEtys[index]);
}

// The camera keeps what was shown of it, so the pop-up pager and sharing reuse it.
void MyRouteView::pictureArrived(size_t index, std::shared_ptr<Image> picture) {
    if (index >= pictures_.size()) return;
    // Shared with the camera before the move below gives the pointer away. A null picture leaves
    // its slot empty, so hasAllPictures stays false.
    if (cctvEtys[index]) cctvEtys[index]->tempGetImg = picture;
    pictures_[index] = std::move(picture);
}

bool MyRouteView::hasAllPictures() const {
    // Also true when there are no slots, so openCameraEditor has to compare the counts as well.
    return std::ranges::all_of(pictures_, [](const auto& picture) { return picture != nullptr; });
}

void MyRouteView::setSelectedIndex(std::int64_t index) {
    // Turns away the current index and those outside the list, so the page and tag callbacks can
    // pass theirs unchecked.
    if (index == currentIndex || index < 0 || size_t(index) >= cctvEtys.size()) return;
    ViewAnimation::animate(kStripSeconds, 0, AnimationOptionCurveEaseInOut, [this, index] {
        // Moving the strip left by index * perWidth brings the chosen marker to offSetleft,
        // whichever camera it belongs to.
        bottomView->setFrame(
            Rect::make(-double(index) * perWidth, oldRect.origin.y, oldRect.size.width, oldRect.size.height));
    });
    // Needs the old currentIndex, so it comes before the assignment; otherwise the stops around
    // the starting point would be missing during the slide.
    showStopsBetween(currentIndex, index);
    currentIndex = index;
    // For index 2 and a width of 320 the offset is 640. currentIndex is already set, so if the
    // pager reports this page back, the guard above stops it.
    topScroll->setContentOffset({double(index) * width(*topScroll), 0});
    if (pager_) pager_->rest();  // the picture of the page now in view
    const EtyCCTV* camera = cctvEtys[size_t(index)].get();
    lbCCTVRoadName->setText(
        camera ? camera->roadName.value_or("") + "（" + camera->cctvName.value_or("") + "）" : "");
}

void MyRouteView::swipeLeft() {
    // Before the first load currentIndex is -1 and the list is empty: 0 < 0 fails and nothing
    // moves.
    if (currentIndex + 1 < std::int64_t(cctvEtys.size())) setSelectedIndex(currentIndex + 1);
}

void MyRouteView::swipeRight() {
    if (currentIndex > 0) setSelectedIndex(currentIndex - 1);
}

void MyRouteView::changeViewWithAnimate(bool animated) {
    if (!animated) {
        myChangeView();
        return;
    }
    // The swap runs inside the flip, so the turn ends on the other face.
    ViewAnimation::transitionWithView(std::static_pointer_cast<View>(shared_from_this()), kFlipSeconds,
                                      AnimationOptionTransitionFlipFromLeft, [this] { myChangeView(); });
}

void MyRouteView::myChangeView() {
    const auto& views = subviews();
    // The faces are found by tag because each exchange swaps their places. At first view2 is at 0
    // and view1 at 3, with the name and the button between them; one change turns that round. The
    // markers' tags do not interfere, as they lie deeper than this view's own subviews.
    const auto indexOf = [&](int tag) {
        return size_t(std::ranges::find_if(views, [tag](const auto& view) { return view->tag() == tag; }) -
                      views.begin());
    };
    exchangeSubviewAtIndex(indexOf(kPagerFace), indexOf(kGridFace));
}

void MyRouteView::actionSheetClickedButtonAtIndex(int buttonIndex) {
    // Deleting asks for confirmation first; the two edits go straight to their methods, and
    // another index does nothing.
    switch (buttonIndex) {
        case kDeleteRoute:
            EtyModal::proccessQueryWithContent("确定删除该路线？", "确定", "取消",
                                               [weak = weakOf(*this)] {
                                                   if (auto self = weak.lock()) self->deleteRoute();
                                               },
                                               {});
            break;
        case kRename:
            openRename();
            break;
        case kChangeCameras:
            openCameraEditor();
            break;
        default:
            break;
    }
}

void MyRouteView::openRename() {
    auto editor = CreateMyRouteViewController::initsFromEdit(attachMyRoute_);
    editor->changeStyleType(styleType_);
    // The page's own handler is looked up when the editor reports back, so one set after the
    // editor opened is still called.
    editor->changeNameCompleted = [weak = weakOf(*this)] {
        auto self = weak.lock();
        if (self && self->changeNameCompleted) self->changeNameCompleted();
    };
    GlobalNaviAction::PushController(editor);
}

void MyRouteView::openCameraEditor() {
    // The conditional yields a temporary shared pointer, which this reference keeps alive to the
    // end of the method.
    const auto& routeCameras = attachMyRoute_ ? attachMyRoute_->myRouteCCTVEtys : nullptr;
    // The pictures are handed over by position, so there must be one for each camera of the route.
    // A route that already lists three cameras but has not been loaded here gives 3 against 0, and
    // the user is asked to wait.
    if (!hasAllPictures() || (routeCameras ? routeCameras->size() : 0) != pictures_.size()) {
        EtyModal::proccessQueryWithAlertContent("请等待照片加载完成");
        return;
    }
    auto editor = CreateMyRouteCCTVViewController::initsFromEdit(attachMyRoute_, pictures_);
    editor->changeStyleType(styleType_);
    editor->changeRouteCompleted = [weak = weakOf(*this)] {
        auto self = weak.lock();
        if (self && self->changeRouteCompleted) self->changeRouteCompleted();
    };
    GlobalNaviAction::PushController(editor);
}

void MyRouteView::deleteRoute() {
    ProgressHUD::show(ProgressHUDMask::Black);
    GlobalDatas::deleteRouteWithRouteEty(attachMyRoute_, busyRequestCallbacks<void>(
                                                             [weak = weakOf(*this)] {
                                                                 // Comes before the lock, so the message appears even
                                                                 // if the page has gone; the delegate is told only
                                                                 // while the page exists.
                                                                 ZelHudView::showWithStatus("删除成功");
                                                                 auto self = weak.lock();
                                                                 if (self && self->delegate_)
                                                                     self->delegate_->callDeleteMyRoute();
                                                             },
                                                             {"删除失败", "操作超时，删除失败"}));
}
