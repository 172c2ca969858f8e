// Building a diagram screen: the pager, a renderer and a zoomable picture per diagram, the link points.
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

using namespace platform;

namespace {

constexpr double kMaxZoom = 2.0;

Color barColour() {
    return Color::white(0.04, 0.7);
}

}  // namespace

SimPicDiagramView::~SimPicDiagramView() {
    if (pendingCheck_) RunLoop::main().cancel(pendingCheck_);
}

void SimPicDiagramView::buildDiagramScreen(int firstPage) {
    // A diagram whose grey source picture has not arrived yet has nothing to show or colour.
    for (const auto& diagram : *EtyModal::sharedModal().localSimpicPicMaps()) {
        if (diagram && diagram->sourceImg) diagrams_.push_back(diagram);
    }
    readCoords();
    setUpRoadList();
    showTime(RunLoop::main().currentDate());
    lbRoadName->setText("");
    lbRoadName->setTextColor(Color::white(1, 1));
    overLayView->setUserInteractionEnabled(false);
    buildPager();
    confiCrop(firstPage);
    topView->setBackgroundColor(barColour());
    setClickAction(*btnRefresh, [weak = weakSelf()] {
        if (auto self = weak.lock()) self->getTrafficData();
    });
    getEventData();
    beginCheckUserLocation();
}

void SimPicDiagramView::showTime(Date date) {
    lbTime->setText(formatDate(date, "yyyy-MM-dd HH:mm", TimeZone::device()));
}

void SimPicDiagramView::buildPager() {
    pageV = std::make_shared<PageScrollView>(pagerHost->bounds(), std::int64_t(diagrams_.size()));
    pageV->setBackgroundColor(Color{0, 0, 0, 1});
    pageV->selectPageBlock = [weak = weakSelf()](std::int64_t index) {
        if (auto self = weak.lock()) self->selectPageControl(index);
    };
    auto& dots = pageV->getPageControl();
    Rect frame = dots.frame();
    frame.origin.x = (320 - frame.width()) / 2;
    dots.setFrame(frame);
    placePageDots();
    pageV->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    pagerHost->insertSubviewAtIndex(pageV, 0);
}

void SimPicDiagramView::confiCrop(int firstPage) {
    cctvlistImgBtnListDic.clear();
    const Rect pageBounds = pageV->bounds();
    for (size_t i = 0; i < diagrams_.size(); ++i) {
        const auto& diagram = diagrams_[i];
        const std::string picID = diagram->picID.value_or("");
        auto render = ZelDrawRender::initWithImage(diagram->sourceImg);
        render->createInfos();
        cctvlistImgBtnListDic[picID];
        auto crop = std::make_shared<ZelCropperView>(diagram->preImg ? diagram->preImg : diagram->sourceImg,
                                                     pageBounds, float(kMaxZoom), ZelCropperView::kFillFit);
        crop->getInnerImgV()->setUserInteractionEnabled(true);
        crop->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
        cropList.push_back(crop);
        pageV->addView(crop, std::int64_t(i));
        crop->setMinScaleWithAnimate(false);
        crop->setZoomCenterWithAnimate(false);
        renderHelperDic[picID] = render;
        cropViewDic[picID] = crop;
        crop->zoomChangeBlock = [weak = weakSelf(), picID, cropView = std::weak_ptr(crop)] {
            auto self = weak.lock();
            if (auto shown = cropView.lock(); self && shown) self->applyCameraIconVisibility(picID, *shown);
        };
        setTapActionDirect(*crop, [weak = weakSelf(), index = int(i)] {
            if (auto self = weak.lock()) self->diagramTapped(index);
        });
    }
    if (!opensAtFirstPageAfterIcons_ && !diagrams_.empty()) pageV->scrollToIndex(firstPage, false);
    confiRelation();
    initRoadCCTV();
    if (opensAtFirstPageAfterIcons_ && !diagrams_.empty()) pageV->raiseDelegateAction(firstPage);
    getTrafficData();
}

void SimPicDiagramView::confiRelation() {
    for (const auto& link : *EtyModal::sharedModal().localSimpicDatas()) {
        if (!link) continue;
        const auto render = renderHelperDic.find(link->mapid.value_or(""));
        if (render == renderHelperDic.end()) continue;
        render->second->attachPoint({link->linkID.value_or(""), parseLeadingInt(link->coorX.value_or("")),
                                     parseLeadingInt(link->coorY.value_or("")), 0});
    }
    for (auto& [picID, render] : renderHelperDic) render->confiDic();
}

void SimPicDiagramView::selectPageControl(std::int64_t index) {
    if (index < 0 || size_t(index) >= diagrams_.size()) return;
    lbRoadName->setText(diagrams_[size_t(index)]->picName.value_or(""));
    pageSelected(index);
}

void SimPicDiagramView::pushCoveringController(const std::shared_ptr<ViewController>& controller) {
    GlobalNaviAction::PushController(controller);
    cancelCheck();
}

void SimPicDiagramView::openRoadCameras(std::shared_ptr<EtyRoad> road, int keyWordType) {
    auto controller = NearRoadCCTVController::initWithRoad(std::move(road), keyWordType);
    controller->backActionBlock = [weak = weakSelf()] {
        if (auto self = weak.lock()) self->beginCheckUserLocation();
    };
    pushCoveringController(controller);
}
