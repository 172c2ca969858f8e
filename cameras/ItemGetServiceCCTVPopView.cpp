#include "cameras/ItemGetServiceCCTVPopView.h"

#include "api/GlobalDatas.h"
#include "cameras/SnapshotShareSheet.h"
#include "model/EtyModal.h"
#include "model/GlobalFunction.h"
#include "platform/ui/Autoresizing.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewAnimation.h"
#include "ui/ButtonCategory.h"
#include "ui/Inits.h"
#include "ui/PageScrollView.h"
#include "ui/StringCategory.h"
#include "ui/ViewCategory.h"
#include "ui/ViewFrame.h"
#include "ui/WeakOf.h"
#include "ui/ZelHudView.h"
#include "ui/ZelUrlImageCropperView.h"

#include <algorithm>

using namespace platform;

namespace {

constexpr double kWidth = 320;
constexpr double kPanelHeight = 358;
constexpr double kPagesTop = 48;
constexpr double kPagesHeight = 240;  // a 4:3 snapshot across the screen
constexpr double kBarTop = 316;       // clear of the page dots under the pictures
constexpr double kButtonSize = 40;
constexpr double kPageDotsDrop = 22;  // the dots sit in the gap under the pictures
constexpr double kTallScreenDrop = 10;

std::shared_ptr<Label> panelLabel(Rect frame, Font font, Color colour) {
    auto label = std::make_shared<Label>(frame);
    label->setFont(font);
    label->setTextColor(colour);
    label->setTextAlignment(TextAlignment::Center);
    label->setBackgroundColor(Color::clear());
    return label;
}

std::shared_ptr<Button> barButton(double centreX, const char* imageName) {
    auto button =
        std::make_shared<Button>(Rect::make(centreX - kButtonSize / 2, 0, kButtonSize, kButtonSize));
    button->setImage(imageValue(imageName));
    return button;
}

// The panel in the middle of the screen: name and time over the pictures, the three buttons under
// them; the background around it takes the closing taps.
void buildItemGetServiceCCTVPopView(NibObjects& objects) {
    auto pop = std::make_shared<ItemGetServiceCCTVPopView>();
    pop->setFrame(Rect::make(0, 0, kWidth, Screen::mainBounds().height() - 64));
    pop->backTapView = std::make_shared<View>(pop->bounds());
    pop->backTapView->setAutoresizingMask(AutoresizingAll);
    pop->midOutContainerV =
        std::make_shared<View>(Rect::make(0, (height(*pop) - kPanelHeight) / 2, kWidth, kPanelHeight));
    pop->midOutContainerV->setAutoresizingMask(AutoresizingFlexibleTopMargin |
                                               AutoresizingFlexibleBottomMargin);
    pop->lbTitle = panelLabel(Rect::make(10, 2, 300, 24), Font::boldSystemFont(16), Color::white(1, 1));
    pop->lbTime = panelLabel(Rect::make(10, 26, 300, 18), Font::systemFont(12), Color::white(0.75, 1));
    pop->pageContainerV = std::make_shared<View>(Rect::make(0, kPagesTop, kWidth, kPagesHeight));
    pop->bottomV = std::make_shared<View>(Rect::make(0, kBarTop, kWidth, kButtonSize));
    pop->btnRefresh = barButton(kWidth / 6, "btn_cctv_refresh");
    pop->btnLike = barButton(kWidth / 2, "btn_like_f2");
    pop->btnShare = barButton(kWidth * 5 / 6, "btn_cctv_share");
    for (const auto& button : {pop->btnRefresh, pop->btnLike, pop->btnShare})
        pop->bottomV->addSubview(button);
    for (const auto& part : {std::static_pointer_cast<View>(pop->lbTitle),
                             std::static_pointer_cast<View>(pop->lbTime), pop->pageContainerV, pop->bottomV})
        pop->midOutContainerV->addSubview(part);
    pop->addSubview(pop->backTapView);
    pop->addSubview(pop->midOutContainerV);
    objects.addTopLevelObject(pop);
}

const NibRegistration kLayout{ItemGetServiceCCTVPopView::kClassName, buildItemGetServiceCCTVPopView};

}  // namespace

std::shared_ptr<ItemGetServiceCCTVPopView> ItemGetServiceCCTVPopView::initViewWithArr(
    EtyCCTVList list, std::shared_ptr<EtyCCTV> selected) {
    auto pop = inits<ItemGetServiceCCTVPopView>();
    if (!pop) return nullptr;
    pop->isEnable = true;
    pop->attachList = std::move(list);
    pop->selectedEty = std::move(selected);
    pop->initUIAndEvents();
    return pop;
}

std::shared_ptr<ItemGetServiceCCTVPopView> ItemGetServiceCCTVPopView::showOver(
    platform::View& host, EtyCCTVList list, std::shared_ptr<EtyCCTV> selected) {
    auto pop = initViewWithArr(std::move(list), std::move(selected));
    if (!pop) return nullptr;
    pop->dismissAction = [weak = weakOf(*pop)] {
        const auto self = weak.lock();
        if (!self) return;
        self->changeUnableState();
        ViewAnimation::animate(
            kFadeSeconds,
            [weak] {
                if (const auto shown = weak.lock()) shown->setAlpha(0);
            },
            [weak](bool) {
                if (const auto shown = weak.lock()) shown->removeFromSuperview();
            });
    };
    pop->setFrame(host.bounds());
    setFullAdjust(*pop);
    pop->setAlpha(0);
    pop->changeUnableState();
    host.addSubview(pop);
    ViewAnimation::animate(
        kFadeSeconds,
        [weak = weakOf(*pop)] {
            if (const auto shown = weak.lock()) shown->setAlpha(1);
        },
        [weak = weakOf(*pop)](bool) {
            if (const auto shown = weak.lock()) shown->changeableState();
        });
    return pop;
}

void ItemGetServiceCCTVPopView::initUIAndEvents() {
    if (GlobalFunction::checkIsIPhone5State())
        setTop(*midOutContainerV, top(*midOutContainerV) + kTallScreenDrop);
    lbTitle->setText("");
    lbTime->setText("");
    setBackgroundColor(Color{0, 0, 0, 0.92});
    clearColor(*midOutContainerV);
    clearColor(*pageContainerV);
    clearColor(*bottomV);

    pageV = std::make_shared<PageScrollView>(pageContainerV->bounds(), std::int64_t(attachList.size()));
    pageV->layer().setBorderWidth(1);
    pageV->layer().setBorderColor(Color::white(0.5, 1));
    PageControl& dots = pageV->getPageControl();
    setTop(dots, top(dots) + kPageDotsDrop);
    pageV->setBackgroundColor(Color{0, 0, 0, 1});
    setFullAdjust(*pageV);
    adjustAddSubView(*pageContainerV, pageV);
    pageV->selectPageBlock = [weak = weakOf(*this)](std::int64_t page) {
        if (const auto self = weak.lock()) self->showPage(int(page));
    };

    for (size_t i = 0; i < attachList.size(); ++i) {
        auto cropper = std::make_shared<ZelUrlImageCropperView>(pageV->bounds(), float(kMaxZoom), 1);
        if (attachList[i]->tempGetImg) cropper->setImage(attachList[i]->tempGetImg);
        urlImageList.push_back(cropper);
        pageV->addView(cropper, std::int64_t(i));
    }
    const auto selected = std::ranges::find(attachList, selectedEty);
    if (selectedEty && selected != attachList.end())
        pageV->scrollToIndex(int(selected - attachList.begin()), false);

    setTapActionDirect(*backTapView, [weak = weakOf(*this)] {
        if (const auto self = weak.lock()) self->tryDismiss();
    });
    setTapActionDirect(*pageContainerV, [weak = weakOf(*this)] {
        if (const auto self = weak.lock()) self->tryDismiss();
    });
    const auto action = [weak = weakOf(*this)](void (ItemGetServiceCCTVPopView::*handler)()) {
        return [weak, handler] {
            if (const auto self = weak.lock()) ((*self).*handler)();
        };
    };
    setClickAction(*btnRefresh, action(&ItemGetServiceCCTVPopView::refreshAction));
    setClickAction(*btnLike, action(&ItemGetServiceCCTVPopView::faviAction));
    setClickAction(*btnShare, action(&ItemGetServiceCCTVPopView::sharedAction));
}

std::shared_ptr<EtyCCTV> ItemGetServiceCCTVPopView::shownCamera() const {
    const int index = pageV->getCurrentIndex();
    return index >= 0 && size_t(index) < attachList.size() ? attachList[size_t(index)] : nullptr;
}

void ItemGetServiceCCTVPopView::showPage(int index) {
    if (index < 0 || size_t(index) >= attachList.size()) return;
    const auto& camera = attachList[size_t(index)];
    const auto& cropper = urlImageList[size_t(index)];
    if (!cropper->getInnerImg()) {
        if (camera->tempGetImg)
            cropper->setImage(camera->tempGetImg);
        else
            loadSnapshot(index, true);
    }
    lbTitle->setText(camera->cctvName.value_or(""));
    lbTime->setText(camera->modified.value_or(""));
    showFavouriteState(*camera);
}

// The snapshot goes into the page's own picture view, and what arrives is kept on that page's camera
// only: an answer never lands on another camera.
void ItemGetServiceCCTVPopView::loadSnapshot(int index, bool errorPictureOnFailure) {
    const std::weak_ptr<EtyCCTV> camera = attachList[size_t(index)];
    const std::weak_ptr<ZelUrlImageCropperView> cropper = urlImageList[size_t(index)];
    EtyModal::proccessImgUrlCropView(
        urlImageList[size_t(index)], attachList[size_t(index)]->cctvURL,
        [camera, cropper] {
            const auto shownCamera = camera.lock();
            const auto view = cropper.lock();
            if (!shownCamera || !view || !view->getInnerImg()) return;
            shownCamera->tempGetImg = std::const_pointer_cast<Image>(view->getInnerImg());
        },
        [cropper, errorPictureOnFailure] {
            const auto view = cropper.lock();
            if (view && errorPictureOnFailure) view->setAttachImage(EtyModal::getErrImg(), false);
        });
}

void ItemGetServiceCCTVPopView::showFavouriteState(const EtyCCTV& camera) {
    btnLike->setImage(imageValue(EtyModal::checkIsInFavi(camera) ? "btn_like_f3" : "btn_like_f2"));
}

void ItemGetServiceCCTVPopView::refreshAction() {
    const int index = pageV->getCurrentIndex();
    if (index < 0 || size_t(index) >= attachList.size()) return;
    // A load already under way is the refresh; starting another would only drop its answer.
    if (urlImageList[size_t(index)]->isGetting()) return;
    loadSnapshot(index, false);
}

void ItemGetServiceCCTVPopView::faviAction() {
    const auto camera = shownCamera();
    if (!camera) return;
    const bool favourite = EtyModal::checkIsInFavi(*camera);
    ProgressHUD::showWithStatus("正在操作", ProgressHUDMask::Clear);
    AckCallbacks callbacks{
        .completed =
            [weak = weakOf(*this), camera, favourite] {
                ZelHudView::showWithStatus(favourite ? "取消收藏成功" : "收藏成功");
                if (favourite)
                    EtyModal::removeFavicctv(*camera);
                else
                    EtyModal::addFavicctv(camera);
                if (const auto self = weak.lock()) self->showFavouriteState(*camera);
            },
        .failure =
            [favourite](Json) {
                EtyModal::proccessQueryWithAlertContent(favourite ? "取消收藏失败" : "收藏失败");
            },
        .offline = [] { EtyModal::proccessQueryWithAlertContent("网络连接失败"); },
        .finally = [] { ProgressHUD::dismiss(); },
    };
    if (favourite)
        GlobalDatas::dislikeCCTV(camera, std::move(callbacks));
    else
        GlobalDatas::likeCCTV(camera, std::move(callbacks));
}

void ItemGetServiceCCTVPopView::sharedAction() {
    const auto camera = shownCamera();
    if (!camera) return;
    SnapshotShareSheet::offer(camera->tempGetImg, camera->cctvName, *this);
}

void ItemGetServiceCCTVPopView::tryDismiss() {
    if (isEnable && dismissAction) dismissAction();
}
