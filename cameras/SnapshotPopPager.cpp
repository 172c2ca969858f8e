#include "cameras/SnapshotPopPager.h"

#include "cameras/SnapshotShareSheet.h"
#include "model/EtyModal.h"
#include "model/GlobalFunction.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/controller/ProgressHUD.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/PageControl.h"
#include "platform/ui/view/Autoresizing.h"
#include "platform/ui/view/GradientLayer.h"
#include "platform/ui/view/Screen.h"
#include "ui/ButtonCategory.h"
#include "ui/PageScrollView.h"
#include "ui/StringCategory.h"
#include "ui/ViewCategory.h"
#include "ui/ViewFrame.h"
#include "ui/WeakOf.h"
#include "ui/ZelHudView.h"
#include "ui/ZelUrlImageCropperView.h"

#include <algorithm>
#include <vector>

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
constexpr double kPanelFade = 28;  // the panel's black fades into the backdrop above and below it, soft
                                   // enough that a caption under its edge dissolves rather than being cut

std::shared_ptr<Label> panelLabel(Rect frame, Font font, Color colour) {
    auto label = std::make_shared<Label>(frame);
    label->setFont(font);
    label->setTextColor(colour);
    label->setTextAlignment(TextAlignment::Center);
    label->setBackgroundColor(Color::clear());
    return label;
}

std::shared_ptr<Button> barButton(const char* imageName) {
    auto button = std::make_shared<Button>(Rect::make(0, 0, kButtonSize, kButtonSize));
    button->setImage(imageValue(imageName));
    return button;
}

// The shown buttons share the bar evenly, so a hidden one leaves no gap between the others.
void spreadShownButtons(View& bar) {
    std::vector<View*> shown;
    for (const auto& button : bar.subviews()) {
        if (!button->isHidden()) shown.push_back(button.get());
    }
    const double share = bar.bounds().width() / double(shown.size());
    for (size_t index = 0; index < shown.size(); ++index)
        shown[index]->setCenter({share * (double(index) + 0.5), kButtonSize / 2});
}

}  // namespace

// Black behind the whole panel, so nothing of the screen under the see-through backdrop reads behind the
// name, the page dots or the buttons; its edges fade into the backdrop instead of drawing a seam. Where the
// room beside the panel is too short for a whole fade and some backdrop, as on the short screen, the black
// runs to the edge instead: a fade ending there would cut a row of the screen beneath in half.
void SnapshotPopPager::fitPanelBackground() {
    if (!panelBack_ || !midOutContainerV) return;
    const Rect panel = midOutContainerV->frame();
    const double roomAbove = std::max(panel.minY(), 0.0),
                 roomBelow = std::max(height(*this) - panel.maxY(), 0.0);
    const bool blackAbove = roomAbove < 2 * kPanelFade, blackBelow = roomBelow < 2 * kPanelFade;
    const double above = blackAbove ? roomAbove : kPanelFade, below = blackBelow ? roomBelow : kPanelFade;
    const double height = kPanelHeight + above + below;
    panelBack_->setFrame(Rect::make(0, -above, kWidth, height));
    panelFill_->setFrame(panelBack_->bounds());
    const Color black{0, 0, 0, 1}, clear{0, 0, 0, 0};
    panelFill_->setColors({blackAbove ? black : clear, black, black, blackBelow ? black : clear});
    panelFill_->setLocations({0, above / height, 1 - below / height, 1});
}

void SnapshotPopPager::layoutSubviews() {
    fitPanelBackground();
}

// The panel in the middle of the screen: name and time over the pictures, the three buttons under
// them; the background around it takes the closing taps.
std::shared_ptr<View> SnapshotPopPager::laidOut(std::shared_ptr<SnapshotPopPager> pop) {
    pop->setFrame(Rect::make(0, 0, kWidth, Screen::mainBounds().height() - 64));
    pop->backTapView = std::make_shared<View>(pop->bounds());
    pop->backTapView->setAutoresizingMask(AutoresizingAll);
    pop->midOutContainerV =
        std::make_shared<View>(Rect::make(0, (height(*pop) - kPanelHeight) / 2, kWidth, kPanelHeight));
    pop->midOutContainerV->setAutoresizingMask(AutoresizingFlexibleTopMargin |
                                               AutoresizingFlexibleBottomMargin);
    pop->panelBack_ = std::make_shared<View>();
    pop->panelBack_->setUserInteractionEnabled(false);
    pop->panelFill_ = std::make_shared<GradientLayer>();
    pop->panelBack_->layer().addSublayer(pop->panelFill_);
    pop->midOutContainerV->addSubview(pop->panelBack_);
    pop->fitPanelBackground();
    pop->lbTitle = panelLabel(Rect::make(10, 2, 300, 24), Font::boldSystemFont(16), Color::white(1, 1));
    pop->lbTime = panelLabel(Rect::make(10, 26, 300, 18), Font::systemFont(12), Color::white(0.75, 1));
    pop->pageContainerV = std::make_shared<View>(Rect::make(0, kPagesTop, kWidth, kPagesHeight));
    pop->bottomV = std::make_shared<View>(Rect::make(0, kBarTop, kWidth, kButtonSize));
    pop->btnRefresh = barButton("btn_cctv_refresh");
    pop->btnLike = barButton("btn_like_f2");
    pop->btnShare = barButton("btn_cctv_share");
    for (const auto& button : {pop->btnRefresh, pop->btnLike, pop->btnShare})
        pop->bottomV->addSubview(button);
    spreadShownButtons(*pop->bottomV);
    for (const auto& part : {std::static_pointer_cast<View>(pop->lbTitle),
                             std::static_pointer_cast<View>(pop->lbTime), pop->pageContainerV, pop->bottomV})
        pop->midOutContainerV->addSubview(part);
    pop->addSubview(pop->backTapView);
    pop->addSubview(pop->midOutContainerV);
    return pop;
}

void SnapshotPopPager::presentOver(View& host, const std::shared_ptr<SnapshotPopPager>& pop) {
    pop->dismissAction = [weak = std::weak_ptr(pop)] {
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
        [weak = std::weak_ptr(pop)] {
            if (const auto shown = weak.lock()) shown->setAlpha(1);
        },
        [weak = std::weak_ptr(pop)](bool) {
            if (const auto shown = weak.lock()) shown->changeableState();
        });
}

void SnapshotPopPager::initUIAndEvents(std::optional<size_t> selected) {
    if (GlobalFunction::checkIsIPhone5State())
        setTop(*midOutContainerV, top(*midOutContainerV) + kTallScreenDrop);
    lbTitle->setText("");
    lbTime->setText("");
    setBackgroundColor(Color{0, 0, 0, 0.92});
    clearColor(*midOutContainerV);
    clearColor(*pageContainerV);
    clearColor(*bottomV);

    pageV = std::make_shared<PageScrollView>(
        pageContainerV->bounds(), std::int64_t(entityCount()),
        [weak = weakOf(*this)](std::int64_t page, std::shared_ptr<View> reusable) -> std::shared_ptr<View> {
            const auto self = weak.lock();
            return self ? self->pageViewFor(page, std::move(reusable)) : nullptr;
        });
    // A page that leaves stops loading: its fetch is given up unless another view wants it.
    pageV->pageViewGoneBlock = [](std::int64_t, View& view) {
        if (auto* cropper = dynamic_cast<ZelUrlImageCropperView*>(&view)) cropper->startOver();
    };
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
    if (selected) pageV->scrollToIndex(int(*selected), false);

    setBackdropTapAction(*backTapView, [weak = weakOf(*this)] {
        if (const auto self = weak.lock()) self->tryDismiss();
    });
    setTapActionDirect(*pageContainerV, [weak = weakOf(*this)] {
        if (const auto self = weak.lock()) self->tryDismiss();
    });
    const auto action = [weak = weakOf(*this)](void (SnapshotPopPager::*handler)()) {
        return [weak, handler] {
            if (const auto self = weak.lock()) ((*self).*handler)();
        };
    };
    setClickAction(*btnRefresh, action(&SnapshotPopPager::refreshAction));
    setClickAction(*btnLike, action(&SnapshotPopPager::faviAction));
    setClickAction(*btnShare, action(&SnapshotPopPager::sharedAction));
    btnLike->setHidden(!offersFavourite());
    spreadShownButtons(*bottomV);
}

std::optional<size_t> SnapshotPopPager::shownIndex() const {
    const int index = pageV->getCurrentIndex();
    if (index < 0 || size_t(index) >= entityCount()) return std::nullopt;
    return size_t(index);
}

std::shared_ptr<ZelUrlImageCropperView> SnapshotPopPager::pictureViewOf(size_t index) const {
    return pageV ? std::dynamic_pointer_cast<ZelUrlImageCropperView>(pageV->pageView(std::int64_t(index)))
                 : nullptr;
}

std::vector<std::shared_ptr<ZelUrlImageCropperView>> SnapshotPopPager::pictureViews() const {
    std::vector<std::shared_ptr<ZelUrlImageCropperView>> views;
    for (const auto& [page, view] : pageV->pageViews())
        if (auto cropper = std::dynamic_pointer_cast<ZelUrlImageCropperView>(view)) views.push_back(cropper);
    return views;
}

// A page that comes shows what is known of its entity at once; it loads when it is shown.
std::shared_ptr<View> SnapshotPopPager::pageViewFor(std::int64_t page, std::shared_ptr<View> reusable) {
    auto cropper = std::dynamic_pointer_cast<ZelUrlImageCropperView>(reusable);
    if (!cropper)
        cropper = std::make_shared<ZelUrlImageCropperView>(pageContainerV->bounds(), float(kMaxZoom), 1);
    const auto index = size_t(page);
    if (failedPages_.contains(index))
        cropper->setAttachImage(EtyModal::getErrImg(), false);
    else if (const auto kept = keptPictureFor(index, *cropper))
        cropper->setImage(kept, false);
    return cropper;
}

void SnapshotPopPager::showPage(int page) {
    if (page < 0 || size_t(page) >= entityCount()) return;
    const auto index = size_t(page);
    const auto view = pictureViewOf(index);
    if (view && !view->getInnerImg()) {
        if (const auto kept = keptPictureFor(index, *view))
            view->setImage(kept);
        else
            loadPicture(index, true);
    }
    lbTitle->setText(titleOf(index).value_or(""));
    lbTime->setText(timeOf(index).value_or(""));
    if (offersFavourite()) showFavouriteState(index);
}

std::shared_ptr<Image> SnapshotPopPager::keptPictureFor(size_t index, const ZelUrlImageCropperView& view) {
    const auto& kept = pictureOf(index);
    return kept && !view.wantsMoreThan(*kept) ? kept : nullptr;
}

void SnapshotPopPager::loadPicture(size_t index, bool firstLoad) {
    loadPictureFrom(index, urlOf(index), firstLoad);
}

// The picture goes into the page's own view, and what arrives is kept on that page's entity only: an
// answer never lands on another entity, nor on a pager that has gone. A view that leaves its page gives
// its load up, so an answer that comes finds the page's own view.
void SnapshotPopPager::loadPictureFrom(size_t index, const std::optional<std::string>& url,
                                       bool errorPictureOnFailure) {
    const auto view = pictureViewOf(index);
    if (!view) return;
    EtyModal::proccessImgUrlCropView(
        view, url,
        [weak = weakOf(*this), cropper = std::weak_ptr(view), index] {
            const auto self = weak.lock();
            const auto shown = cropper.lock();
            if (!self || !shown || !shown->getInnerImg()) return;
            self->pictureOf(index) = std::const_pointer_cast<Image>(shown->getInnerImg());
            self->failedPages_.erase(index);
        },
        [weak = weakOf(*this), index, errorPictureOnFailure] {
            const auto self = weak.lock();
            if (self && errorPictureOnFailure) self->showErrorPicture(index);
        });
}

void SnapshotPopPager::showErrorPicture(size_t index) {
    failedPages_.insert(index);
    if (const auto view = pictureViewOf(index)) view->setAttachImage(EtyModal::getErrImg(), false);
}

void SnapshotPopPager::showFavouriteState(size_t index) {
    btnLike->setImage(imageValue(isFavourite(index) ? "btn_like_f3" : "btn_like_f2"));
}

void SnapshotPopPager::refreshAction() {
    const auto index = shownIndex();
    if (!index) return;
    // A load already under way is the refresh; starting another would only drop its answer.
    if (const auto view = pictureViewOf(*index); !view || view->isGetting()) return;
    loadPicture(*index, false);
}

// The list of favourites changes only once the server has agreed; the busy sign goes either way.
void SnapshotPopPager::faviAction() {
    const auto index = shownIndex();
    if (!index || !offersFavourite()) return;
    const bool add = !isFavourite(*index);
    ProgressHUD::showWithStatus("正在操作", ProgressHUDMask::Clear);
    sendFavourite(
        *index, add,
        {
            .completed =
                [weak = weakOf(*this), index = *index, add, keep = favouriteKeeper(*index, add)] {
                    ZelHudView::showWithStatus(add ? "收藏成功" : "取消收藏成功");
                    keep();
                    if (const auto self = weak.lock()) self->showFavouriteState(index);
                },
            .failure =
                [add](Json) { EtyModal::proccessQueryWithAlertContent(add ? "收藏失败" : "取消收藏失败"); },
            .offline = [] { EtyModal::proccessQueryWithAlertContent("网络连接失败"); },
            .finally = [] { ProgressHUD::dismiss(); },
        });
}

void SnapshotPopPager::sharedAction() {
    const auto index = shownIndex();
    if (!index) return;
    SnapshotShareSheet::offer(pictureOf(*index), titleOf(*index), *this, shareSizeLimit());
}

void SnapshotPopPager::tryDismiss() {
    if (isEnable && dismissAction) dismissAction();
}
