// What lies over the diagrams: camera icons at their roads' spots, the sudden events and the user's
// own position, the latter two placed through the package's reference points.
#include "api/GlobalDatas.h"
#include "diagrams/SimPicDiagramView.h"
#include "diagrams/SimPicUserBlinkView.h"
#include "model/EtyModal.h"
#include "model/QRV_LocationManager.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/draw/ImageNamed.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/view/ChangedAreas.h"
#include "ui/ViewCategory.h"
#include "ui/ZelCropperView.h"

#include <cmath>

using namespace platform;

namespace {

constexpr double kIconWidth = 26;
constexpr double kIconHeight = 39;

// An icon whose bottom centre stands on the picture point.
std::shared_ptr<ImageView> iconAt(const char* imageName, double x, double y) {
    auto icon = std::make_shared<ImageView>(
        Rect::make(std::trunc(x - kIconWidth / 2), std::trunc(y - kIconHeight), kIconWidth, kIconHeight));
    icon->setImage(imageNamed(imageName));
    return icon;
}

// "我的位置:" with the place the location service named, or the position while no name is known.
std::string myPlaceText() {
    const auto& locator = QRV_LocationManager::sharedInstance();
    if (locator.beenLocated() && locator.currentLocName() != QRV_LocationManager::kUnknownPlaceName)
        return "我的位置:" + locator.currentLocName();
    const Coordinate2D at = EtyModal::sharedModal().currentCoor();
    return "我的位置:" + formatFixed6(at.latitude) + "," + formatFixed6(at.longitude);
}

}  // namespace

bool SimPicDiagramView::showsCameraIconsAtZoom(double zoomScale) {
    return double(float(zoomScale)) > 0.6;
}

void SimPicDiagramView::placeCameraIcons(const std::string& picID, ZelCropperView& crop) {
    const auto spots = spots_.find(picID);
    if (spots == spots_.end()) return;
    for (const auto& spot : spots->second) {
        auto icon = iconAt("simPicCCTVImage", parseLeadingInt(spot->x.value_or("")),
                           parseLeadingInt(spot->y.value_or("")));
        setTapActionDirect(*icon, [weak = weakSelf(), roadName = spot->roadname] {
            auto self = weak.lock();
            if (!self) return;
            auto road = std::make_shared<EtyRoad>();
            road->roadName = roadName;
            self->openRoadCameras(std::move(road), 1);
        });
        cctvlistImgBtnListDic[picID].push_back(icon);
        crop.getInnerImgV()->addSubview(icon);
    }
}

void SimPicDiagramView::applyCameraIconVisibility(const std::string& picID, ZelCropperView& crop) {
    const auto icons = cctvlistImgBtnListDic.find(picID);
    if (icons == cctvlistImgBtnListDic.end()) return;
    const bool shown = showsCameraIconsAtZoom(crop.innerBackScrollView().zoomScale());
    for (const auto& icon : icons->second) icon->setHidden(!shown);
}

void SimPicDiagramView::removeOverlays(const std::string& picID) {
    for (auto* icons : {&cctvlistImgBtnListDic, &eventIconDic}) {
        const auto found = icons->find(picID);
        if (found == icons->end()) continue;
        for (const auto& icon : found->second) icon->removeFromSuperview();
        icons->erase(found);
    }
    removeMarker(picID);
}

void SimPicDiagramView::getEventData() {
    GlobalDatas::getSuddenEvent({.completed = [weak = weakSelf()](SharedRecordList<EtyEvent> events) {
        auto self = weak.lock();
        if (!self) return;
        self->attachSuddenEvents = events ? events : std::make_shared<EtyEventList>();
        self->confiMapEvents();
    }});
}

void SimPicDiagramView::confiMapEvents() {
    for (const auto& [picID, crop] : cropViewDic) placeEventIcons(picID, *crop);
}

void SimPicDiagramView::placeEventIcons(const std::string& picID, ZelCropperView& crop) {
    const auto coords = relationCoorDicList.find(picID);
    if (!attachSuddenEvents || coords == relationCoorDicList.end()) return;
    for (const auto& event : *attachSuddenEvents) {
        if (!event) continue;
        const Point at = SimPicCoorMapping::calPointWithEvent(*event, coords->second);
        if (!SimPicCoorMapping::isOnPicture(at)) continue;
        auto icon = iconAt("newArrowPoiAccident2", at.x, at.y);
        setTapActionDirect(*icon, [content = event->content] {
            EtyModal::proccessQueryWithAlertContent(content.isString() ? *content.asString() : "");
        });
        eventIconDic[picID].push_back(icon);
        crop.getInnerImgV()->addSubview(icon);
    }
}

// The position comes from the continuous location service while the screen is shown, so the marker
// follows the device instead of staying where the app was started. Each diagram screen starts and stops
// only its own wish: the overview resting under the full view leaves the full view's updates running.
void SimPicDiagramView::beginCheckUserLocation() {
    QRV_LocationManager::startUpdateLocate(locating_);
    checkUserLocationAction();
}

void SimPicDiagramView::cancelCheck() {
    if (pendingCheck_) RunLoop::main().cancel(pendingCheck_);
    pendingCheck_ = 0;
    QRV_LocationManager::stopUpdateLocate(locating_);
}

bool SimPicDiagramView::checkUserLocationAction() {
    if (pendingCheck_) RunLoop::main().cancel(pendingCheck_);
    pendingCheck_ = RunLoop::main().performAfterDelay(kCheckSeconds, [weak = weakSelf()] {
        auto self = weak.lock();
        if (self) self->pendingCheck_ = 0;
        // A check that places or removes no marker changes nothing on the screen, which need not be drawn.
        if (!self || !self->checkUserLocationAction()) ChangedAreas::shared().markOnlyChange(std::nullopt);
    });
    bool changedMarkers = false;
    for (const auto& [picID, crop] : cropViewDic) changedMarkers |= showUserMarker(picID, *crop);
    return changedMarkers;
}

// The marker stands where the device is, on a diagram it lies on; without a fix nothing changes.
bool SimPicDiagramView::showUserMarker(const std::string& picID, ZelCropperView& crop) {
    const EtyModal& modal = EtyModal::sharedModal();
    if (!modal.beenGetLocation) return false;
    const Coordinate2D at = modal.currentCoor();
    const auto coords = relationCoorDicList.find(picID);
    const Point point =
        coords == relationCoorDicList.end()
            ? Point{}
            : SimPicCoorMapping::calPointWithX(float(at.longitude), float(at.latitude), coords->second);
    if (!SimPicCoorMapping::isOnPicture(point)) return removeMarker(picID);
    placeMarker(picID, crop, point);
    return true;
}

void SimPicDiagramView::placeMarker(const std::string& picID, ZelCropperView& crop, Point at) {
    auto& marker = userViewDic[picID];
    const bool made = !marker;
    if (made) {
        marker = SimPicUserBlinkView::initView();
        if (!marker) {
            userViewDic.erase(picID);
            return;
        }
        crop.getInnerImgV()->insertSubviewAtIndex(marker, 0);
        setTapActionDirect(*marker, [] {
            if (EtyModal::sharedModal().beenGetLocation)
                EtyModal::proccessQueryWithAlertContent(myPlaceText());
        });
    }
    const Size size = marker->frame().size;
    const Rect frame = Rect::make(std::trunc(at.x - size.width / 2), std::trunc(at.y - size.height / 2),
                                  size.width, size.height);
    if (made) {
        marker->setFrame(frame);
    } else {
        ViewAnimation::animate(kMarkerMoveSeconds, [&] { marker->setFrame(frame); });
    }
    marker->startBlink();
}

bool SimPicDiagramView::removeMarker(const std::string& picID) {
    const auto found = userViewDic.find(picID);
    if (found == userViewDic.end()) return false;
    found->second->stopBlink();
    found->second->removeFromSuperview();
    userViewDic.erase(found);
    return true;
}
