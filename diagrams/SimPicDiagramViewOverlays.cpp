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

void SimPicDiagramView::readCoords() {
    relationCoorDicList = SimPicCoorMapping::readCoords();
}

void SimPicDiagramView::initRoadCCTV() {
    for (const auto& spot : *EtyModal::sharedModal().localPicRoadRelation()) {
        if (!spot) continue;
        const auto crop = cropViewDic.find(spot->imageid.value_or(""));
        if (crop == cropViewDic.end()) continue;
        auto icon = iconAt("simPicCCTVImage", parseLeadingInt(spot->x.value_or("")),
                           parseLeadingInt(spot->y.value_or("")));
        setTapActionDirect(*icon, [weak = weakSelf(), roadName = spot->roadname] {
            auto self = weak.lock();
            if (!self) return;
            auto road = std::make_shared<EtyRoad>();
            road->roadName = roadName;
            self->openRoadCameras(std::move(road), 1);
        });
        cctvlistImgBtnListDic[crop->first].push_back(icon);
        crop->second->getInnerImgV()->setUserInteractionEnabled(true);
        crop->second->getInnerImgV()->addSubview(icon);
    }
    for (const auto& crop : cropList) {
        crop->setZoomCenterWithAnimate(false);
        if (crop->zoomChangeBlock) crop->zoomChangeBlock();
    }
}

void SimPicDiagramView::applyCameraIconVisibility(const std::string& picID, ZelCropperView& crop) {
    const bool shown = showsCameraIconsAtZoom(crop.innerBackScrollView().zoomScale());
    for (const auto& icon : cctvlistImgBtnListDic[picID]) icon->setHidden(!shown);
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
    if (!attachSuddenEvents) return;
    for (const auto& event : *attachSuddenEvents) {
        if (!event) continue;
        for (const auto& [picID, coords] : relationCoorDicList) {
            const auto crop = cropViewDic.find(picID);
            if (crop == cropViewDic.end()) continue;
            const Point at = SimPicCoorMapping::calPointWithEvent(*event, coords);
            if (!SimPicCoorMapping::isOnPicture(at)) continue;
            auto icon = iconAt("newArrowPoiAccident2", at.x, at.y);
            setTapActionDirect(*icon, [content = event->content] {
                EtyModal::proccessQueryWithAlertContent(content.isString() ? *content.asString() : "");
            });
            eventIconDic[picID].push_back(icon);
            crop->second->getInnerImgV()->addSubview(icon);
        }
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
    const EtyModal& modal = EtyModal::sharedModal();
    if (!modal.beenGetLocation) return false;
    bool changedMarkers = false;
    const Coordinate2D at = modal.currentCoor();
    const auto x = float(at.longitude), y = float(at.latitude);
    for (const auto& diagram : diagrams_) {
        const std::string picID = diagram->picID.value_or("");
        const auto coords = relationCoorDicList.find(picID);
        const Point point = coords == relationCoorDicList.end()
                                ? Point{}
                                : SimPicCoorMapping::calPointWithX(x, y, coords->second);
        if (SimPicCoorMapping::isOnPicture(point)) {
            placeMarker(picID, *cropViewDic.at(picID), point);
            changedMarkers = true;
        } else {
            changedMarkers |= removeMarker(picID);
        }
    }
    return changedMarkers;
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
