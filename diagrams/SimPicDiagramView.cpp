// Building a diagram screen: the pager, and for the diagrams whose pages have views a zoomable picture
// and a renderer with the diagram's link points.
#include "diagrams/SimPicDiagramView.h"

#include "cameras/NearRoadCCTVController.h"
#include "diagrams/SimPicUserBlinkView.h"
#include "diagrams/ZelDrawRender.h"
#include "model/EtyModal.h"
#include "platform/core/Date.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/PageControl.h"
#include "platform/ui/scroll/ScrollView.h"
#include "ui/ButtonCategory.h"
#include "ui/GlobalNaviAction.h"
#include "ui/PageScrollView.h"
#include "ui/ViewCategory.h"
#include "ui/ZelCropperView.h"

#include <set>

using namespace platform;

namespace {

constexpr double kMaxZoom = 2.0;

Color barColour() {
    return Color::white(0.04, 0.7);
}

}  // namespace

// A non-zero pendingCheck_ is a check still scheduled on the main run loop; it is cancelled so
// that it does not come due after the screen is gone.
SimPicDiagramView::~SimPicDiagramView() {
    if (pendingCheck_) RunLoop::main().cancel(pendingCheck_);
}

// The order matters. diagrams_ comes first because readRelations filters by it and the pager
// counts and indexes it. The relations come before buildPager, since making a page already reads
// the link points. Traffic and events are requested once the pager exists.
void SimPicDiagramView::buildDiagramScreen(int firstPage) {
    // A diagram whose grey source picture has not arrived yet has nothing to show or colour.
    for (const auto& diagram : *EtyModal::sharedModal().localSimpicPicMaps()) {
        // Page numbers are positions in this filtered list: if the second of four diagrams has no
        // source picture, the third becomes page 1.
        if (diagram && diagram->sourceImg) diagrams_.push_back(diagram);
    }
    readRelations();
    setUpRoadList();
    showTime(RunLoop::main().currentDate());
    lbRoadName->setText("");
    lbRoadName->setTextColor(Color::white(1, 1));
    // The cover lies above the pages, so it must not take touches, or the pages could not be
    // swiped or tapped.
    overLayView->setUserInteractionEnabled(false);
    buildPager(firstPage);
    getTrafficData();
    topView->setBackgroundColor(barColour());
    // The screen owns the button, so a strong reference in its action would keep the screen alive
    // for ever.
    setClickAction(*btnRefresh, [weak = weakSelf()] {
        if (auto self = weak.lock()) self->getTrafficData();
    });
    getEventData();
    beginCheckUserLocation();
}

void SimPicDiagramView::showTime(Date date) {
    lbTime->setText(formatDate(date, "yyyy-MM-dd HH:mm", TimeZone::device()));
}

// The full view shows its page before anything else; the overview announces its first page once the
// pages beside it have their icons.
void SimPicDiagramView::buildPager(int firstPage) {
    // The page count is taken once, here. The blocks hold the screen weakly because the screen
    // owns the pager.
    pageV = std::make_shared<PageScrollView>(
        pagerHost->bounds(), std::int64_t(diagrams_.size()),
        [weak = weakSelf()](std::int64_t index, std::shared_ptr<View> reusable) -> std::shared_ptr<View> {
            auto self = weak.lock();
            return self ? self->diagramPage(index, std::move(reusable)) : nullptr;
        });
    pageV->pageViewGoneBlock = [weak = weakSelf()](std::int64_t index, View&) {
        if (auto self = weak.lock()) self->diagramPageGone(index);
    };
    pageV->setBackgroundColor(Color{0, 0, 0, 1});
    // Set before the first page is chosen below, so that the choice can already reach
    // selectPageControl and put up the diagram's name.
    pageV->selectPageBlock = [weak = weakSelf()](std::int64_t index) {
        if (auto self = weak.lock()) self->selectPageControl(index);
    };
    auto& dots = pageV->getPageControl();
    Rect frame = dots.frame();
    // Centres the dots on a width of 320: dots 120 wide start at x = 100.
    frame.origin.x = (320 - frame.width()) / 2;
    dots.setFrame(frame);
    placePageDots();
    pageV->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    // Index 0 puts the pager beneath anything else in the host.
    pagerHost->insertSubviewAtIndex(pageV, 0);
    // With no diagrams there is no page for firstPage to name.
    if (diagrams_.empty()) return;
    if (opensAtFirstPageAfterIcons_)
        pageV->raiseDelegateAction(firstPage);
    else
        pageV->scrollToIndex(firstPage, false);
}

// The index must be a valid page number; only a missing picID is caught, and gives an empty text.
std::string SimPicDiagramView::picIDAt(std::int64_t index) const {
    return diagrams_[size_t(index)]->picID.value_or("");
}

// Null before the pager is assigned, or when the page has no picture view at the moment, so
// callers must check.
std::shared_ptr<ZelCropperView> SimPicDiagramView::cropOf(size_t index) const {
    return pageV ? std::dynamic_pointer_cast<ZelCropperView>(pageV->pageView(std::int64_t(index))) : nullptr;
}

// A picture view takes its diagram from its tag, so a view reused for another diagram acts for that one.
std::shared_ptr<ZelCropperView> SimPicDiagramView::makeCrop() {
    // The view stores the two blocks set below, so they refer to it weakly; a strong reference
    // would be a cycle.
    auto crop = std::make_shared<ZelCropperView>(nullptr, pagerHost->bounds(), float(kMaxZoom),
                                                 ZelCropperView::kFillFit);
    crop->zoomChangeBlock = [weak = weakSelf(), cropView = std::weak_ptr(crop)] {
        auto self = weak.lock();
        auto shown = cropView.lock();
        // The cast turns a negative tag into a huge number, so one compare rejects both ends of
        // the range.
        if (self && shown && size_t(shown->tag()) < self->diagrams_.size())
            self->applyCameraIconVisibility(self->picIDAt(shown->tag()), *shown);
    };
    setTapActionDirect(*crop, [weak = weakSelf(), cropView = std::weak_ptr(crop)] {
        auto self = weak.lock();
        if (auto shown = cropView.lock(); self && shown) self->diagramTapped(shown->tag());
    });
    return crop;
}

// The page of a diagram: its newest colouring (the grey picture before any) at the minimum zoom,
// centred, with its renderer and overlays; coloured anew when newer states came since.
std::shared_ptr<View> SimPicDiagramView::diagramPage(std::int64_t index, std::shared_ptr<View> reusable) {
    // No reusable view and one of another type both give null here, and a new picture view is
    // made.
    auto crop = std::dynamic_pointer_cast<ZelCropperView>(reusable);
    if (!crop) crop = makeCrop();
    const auto& diagram = diagrams_[size_t(index)];
    const std::string picID = picIDAt(index);
    // The tag is set before the picture and zoom change, because the zoom block reads it; a reused
    // view would otherwise act for its former diagram.
    crop->setTag(int(index));
    crop->showPicture(diagram->preImg ? diagram->preImg : diagram->sourceImg);
    crop->getInnerImgV()->setUserInteractionEnabled(true);
    // A reused view may still have the zoom and position its last diagram was left with.
    crop->setMinScaleWithAnimate(false);
    crop->setZoomCenterWithAnimate(false);
    // Both maps hold only diagrams whose pages have views: entries are made here and erased in
    // diagramPageGone.
    cropViewDic[picID] = crop;
    renderHelperDic[picID] = makeRender(*diagram);
    placeCameraIcons(picID, *crop);
    placeEventIcons(picID, *crop);
    showUserMarker(picID, *crop);
    applyCameraIconVisibility(picID, *crop);
    // A page is coloured anew only if states have been applied and its last colouring is older.
    // With appliedGeneration_ at 3, a page rendered at 2 or never rendered is drawn again, one
    // rendered at 3 is not.
    const auto rendered = renderedGeneration_.find(picID);
    if (appliedStates_ && (rendered == renderedGeneration_.end() || rendered->second < appliedGeneration_))
        renderDiagrams({diagram}, nullptr);
    return crop;
}

void SimPicDiagramView::diagramPageGone(std::int64_t index) {
    const std::string picID = picIDAt(index);
    // The overlays go first, while the page's view can still be found in cropViewDic.
    removeOverlays(picID);
    cropViewDic.erase(picID);
    renderHelperDic.erase(picID);
}

// Works from the grey source picture, never from a coloured one. A diagram without link points
// still gets a renderer, and confiDic is called after the last point is attached.
std::shared_ptr<ZelDrawRender> SimPicDiagramView::makeRender(const EtyLocalRenderSimPic& diagram) const {
    auto render = ZelDrawRender::initWithImage(diagram.sourceImg);
    render->createInfos();
    if (const auto points = linkPoints_.find(diagram.picID.value_or("")); points != linkPoints_.end())
        for (const auto& point : points->second) render->attachPoint(point);
    render->confiDic();
    return render;
}

// The link points, camera spots and reference points of the diagrams shown, by diagram; those of other
// diagrams are ignored.
void SimPicDiagramView::readRelations() {
    // Collecting the identifiers in a set first makes the test for each link, spot and reference
    // group a quick lookup.
    std::set<std::string> shown;
    for (const auto& diagram : diagrams_) shown.insert(diagram->picID.value_or(""));
    for (const auto& link : *EtyModal::sharedModal().localSimpicDatas()) {
        if (!link || !shown.contains(link->mapid.value_or(""))) continue;
        // Coordinates arrive as text and are stored as whole pixels; a missing one is parsed as an
        // empty text.
        linkPoints_[*link->mapid].push_back({link->linkID.value_or(""),
                                             parseLeadingInt(link->coorX.value_or("")),
                                             parseLeadingInt(link->coorY.value_or("")), 0});
    }
    for (const auto& spot : *EtyModal::sharedModal().localPicRoadRelation()) {
        if (spot && shown.contains(spot->imageid.value_or(""))) spots_[*spot->imageid].push_back(spot);
    }
    relationCoorDicList = SimPicCoorMapping::readCoords();
    // The coordinate file covers all diagrams, so the groups of those not shown are dropped once
    // it has been read.
    std::erase_if(relationCoorDicList, [&](const auto& coords) { return !shown.contains(coords.first); });
}

void SimPicDiagramView::selectPageControl(std::int64_t index) {
    // The pager's index is checked before use; an index outside the list leaves the name as it was
    // and announces no page.
    if (index < 0 || size_t(index) >= diagrams_.size()) return;
    lbRoadName->setText(diagrams_[size_t(index)]->picName.value_or(""));
    pageSelected(index);
}

// The location check stops while another controller covers the screen. Whoever pushes one must see
// that it starts again on return, as openRoadCameras does.
void SimPicDiagramView::pushCoveringController(const std::shared_ptr<ViewController>& controller) {
    GlobalNaviAction::PushController(controller);
    cancelCheck();
}

void SimPicDiagramView::openRoadCameras(std::shared_ptr<EtyRoad> road, int keyWordType) {
    auto controller = NearRoadCCTVController::initWithRoad(std::move(road), keyWordType);
    // Going back restarts the check that pushCoveringController cancels. The action is set before
    // the push, so it is in place from the moment the cameras show.
    controller->backActionBlock = [weak = weakSelf()] {
        if (auto self = weak.lock()) self->beginCheckUserLocation();
    };
    pushCoveringController(controller);
}
