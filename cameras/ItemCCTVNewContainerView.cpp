/*
 * Shows one camera's shots in a single reusable overlay and lets the user favourite, share or save
 * what is on screen. showWithCCTV stores the camera, sizes the view and calls configureUI, which
 * rebuilds the shots and has getData ask for the newest record; refreshUrl then gives the shots
 * their addresses. Answers, sheets and fade-outs end later than the state they were started from,
 * so they carry the number generation_ had at their start and leave the viewer alone once it has
 * moved on. Saving a picture is the exception: its result is reported regardless.
 */
#include "cameras/ItemCCTVNewContainerView.h"

#include "api/GlobalDatas.h"
#include "cameras/FavouriteChange.h"
#include "cameras/SnapshotShareSheet.h"
#include "model/EtyModal.h"
#include "model/GlobalFunction.h"
#include "model/GlobalObjEty.h"
#include "platform/core/Log.h"
#include "platform/services/PhotoAlbum.h"
#include "platform/ui/controller/ActionSheet.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controller/ProgressHUD.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/view/Screen.h"
#include "platform/ui/view/Window.h"
#include "ui/ButtonCategory.h"
#include "ui/ImageUrlView.h"
#include "ui/Inits.h"
#include "ui/ViewCategory.h"
#include "ui/ViewFrame.h"
#include "ui/WeakOf.h"
#include "ui/ZelHudView.h"

#include <cmath>

using namespace platform;

namespace {

// The layout: the caption above the pager of shots, the favourite and share buttons below it, the
// whole group in the middle of the screen over the dimmed backdrop.
constexpr double kContainerWidth = 320;
constexpr double kPagerHeight = 240;
constexpr double kCaptionHeight = 66;
constexpr double kCaptionGap = 10;
constexpr double kButtonSide = 38;
constexpr double kButtonGap = 16;

// The three shots of a newest-picture record, in order.
constexpr const char* kShotKeys[ItemCCTVNewContainerView::kShotCount] = {"imagepathfull", "image2", "image3"};

constexpr const char* kShareWeibo = "分享至新浪微博";
constexpr const char* kSaveToAlbum = "保存到相册";

std::shared_ptr<Button> makeButton(Rect frame) {
    auto button = std::make_shared<Button>(frame);
    button->setAutoresizingMask(AutoresizingFlexibleTopMargin | AutoresizingFlexibleBottomMargin);
    return button;
}

void buildItemCCTVNewContainerView(NibObjects& objects) {
    const double height = Screen::mainBounds().height();
    auto viewer = std::make_shared<ItemCCTVNewContainerView>();
    viewer->setFrame(Rect::make(0, 0, kContainerWidth, height));
    viewer->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    viewer->backView = std::make_shared<View>(viewer->bounds());
    setFullAdjust(*viewer->backView);
    viewer->addSubview(viewer->backView);

    // On a 568-point screen the pager starts at 164, the caption at 88 and the buttons at 420;
    // rounding keeps the pager on a whole point.
    const double pagerTop = std::round((height - kPagerHeight) / 2);
    viewer->nameLb = std::make_shared<Label>(
        Rect::make(10, pagerTop - kCaptionGap - kCaptionHeight, kContainerWidth - 20, kCaptionHeight));
    viewer->nameLb->setFont(Font::boldSystemFont(15));
    viewer->nameLb->setTextColor(Color{1, 1, 1, 1});
    viewer->nameLb->setTextAlignment(TextAlignment::Center);
    viewer->nameLb->setNumberOfLines(0);
    viewer->nameLb->setBackgroundColor(Color::clear());
    viewer->addSubview(viewer->nameLb);

    viewer->scrollV = std::make_shared<ScrollView>(Rect::make(0, pagerTop, kContainerWidth, kPagerHeight));
    viewer->scrollV->setPagingEnabled(true);
    viewer->scrollV->setShowsHorizontalScrollIndicator(false);
    viewer->scrollV->setAutoresizingMask(AutoresizingFlexibleTopMargin | AutoresizingFlexibleBottomMargin);
    viewer->addSubview(viewer->scrollV);

    const double buttonTop = pagerTop + kPagerHeight + kButtonGap;
    // The two buttons are centred 60 points either side of the middle: their left edges are at 81
    // and 201 in the 320-point width.
    viewer->BtnFavi = makeButton(
        Rect::make(kContainerWidth / 2 - 60 - kButtonSide / 2, buttonTop, kButtonSide, kButtonSide));
    viewer->shareBtn = makeButton(
        Rect::make(kContainerWidth / 2 + 60 - kButtonSide / 2, buttonTop, kButtonSide, kButtonSide));
    viewer->shareBtn->setImage(imageNamed("imgControllerShare"));
    viewer->addSubview(viewer->BtnFavi);
    viewer->addSubview(viewer->shareBtn);

    objects.setOutlet("scrollV", viewer->scrollV);
    objects.setOutlet("nameLb", viewer->nameLb);
    objects.setOutlet("BtnFavi", viewer->BtnFavi);
    objects.setOutlet("shareBtn", viewer->shareBtn);
    objects.setOutlet("backView", viewer->backView);
    objects.addTopLevelObject(viewer);
}

const NibRegistration kItemCCTVNewContainerViewLayout{ItemCCTVNewContainerView::kClassName,
                                                      buildItemCCTVNewContainerView};

}  // namespace

ItemCCTVNewContainerView::ItemCCTVNewContainerView() = default;
ItemCCTVNewContainerView::~ItemCCTVNewContainerView() = default;

void ItemCCTVNewContainerView::awakeFromNib() {
    GlobalFunction::proccessLayerBorder(*this, Color::fromRGBA255(0, 0, 0, 210), Color::clear(), 0, 0);
    // backView was added first and so lies under the pager and the buttons; a tap beside them
    // reaches it and closes the viewer.
    setBackdropTapAction(*backView, [] { dismiss(); });
    scrollV->setDelegate(this);
    setClickAction(*BtnFavi, [this] { faviClick(); });
    setClickAction(*shareBtn, [this] { shareBtnPress(); });
}

std::shared_ptr<ItemCCTVNewContainerView> ItemCCTVNewContainerView::sharedContainer() {
    // Built on the first call and kept until the program ends. It can be null when the layout
    // gives no viewer, hence the checks in showWithCCTV and dismiss.
    static const auto viewer = ::inits<ItemCCTVNewContainerView>();
    return viewer;
}

void ItemCCTVNewContainerView::showWithCCTV(std::shared_ptr<EtyCCTV> camera) {
    const auto viewer = sharedContainer();
    const auto window = GlobalObjEty::sharedWin();
    if (!viewer || !camera || !window) return;
    // Set before configureUI, which reads the names, the favourite state and the request's camera
    // from it. The frame is set before that call too, as the shots are sized from the pager.
    viewer->attachEty_ = std::move(camera);
    viewer->setFrame(window->bounds());
    viewer->configureUI();
    viewer->setHidden(false);
    viewer->setAlpha(0);
    window->addSubview(viewer);
    GlobalFunction::proccessAnimation([&viewer] { viewer->setAlpha(1); }, kFadeSeconds);
}

// A show that comes during the fade-out wins: the end of the fade then leaves the viewer alone.
void ItemCCTVNewContainerView::dismiss() {
    const auto viewer = sharedContainer();
    // Without a superview there is nothing to fade, so a second close after the end of the fade
    // has no effect.
    if (!viewer || !viewer->superview()) return;
    // Suppose this makes the number 5. A show during the fade raises it to 6, and the end of the
    // fade, still holding 5, returns early. From here on, answers to requests begun before the
    // close are dropped too.
    const auto generation = ++viewer->generation_;
    GlobalFunction::proccessAnimation([&viewer] { viewer->setAlpha(0); }, kFadeSeconds,
                                      [viewer, generation] {
                                          if (!viewer->isCurrent(generation)) return;
                                          viewer->setHidden(true);
                                          // getData's own dismissal is skipped once the number has
                                          // moved on, so a request still running at the close
                                          // would leave its busy sign up without this.
                                          ProgressHUD::dismiss();
                                          viewer->clearPre();
                                          viewer->removeFromSuperview();
                                      });
}

void ItemCCTVNewContainerView::clearPre() {
    // Taking the shots off the pager and out of the list gives up the viewer's hold on their
    // pictures; shownShot finds nothing afterwards.
    for (const auto& shot : imageBigArray_) shot->removeFromSuperview();
    imageBigArray_.clear();
}

void ItemCCTVNewContainerView::configureUI() {
    // Raised before getData runs, so that the new request captures the new number and answers for
    // the earlier camera fail isCurrent.
    ++generation_;
    clearPre();
    scrollV->setContentOffset({0, 0});
    // The index is otherwise updated at the end of a deceleration, so moving the pager back by
    // code needs this reset, or save and share would act on the old page.
    currentIndex_ = 0;
    const double w = width(*scrollV);
    const double h = height(*scrollV);
    scrollV->setContentSize({kShotCount * w, h});
    // Each shot stands a point inside its own page on every side, so no page shows an edge of the shot
    // beside it.
    for (int k = 0; k < kShotCount; ++k) {
        // With a 320 by 240 pager, the second shot (k = 1) has its origin at 321, 1 and measures
        // 318 by 238.
        auto shot = std::make_shared<ImageUrlView>(Rect::make(k * w + 1, 1, w - 2, h - 2));
        shot->layer().setBackgroundColor(Color{0, 0, 0, 1});
        shot->layer().setBorderColor(Color::white(0.7, 1));
        shot->layer().setBorderWidth(0.5);
        shot->layer().setCornerRadius(1);
        scrollV->addSubview(shot);
        imageBigArray_.push_back(std::move(shot));
    }
    nameLb->setText(attachEty_->roadName.value_or("") + "--" + attachEty_->cctvName.value_or("") +
                    "\n\n三张连拍");
    getData();
    showFaviState(EtyModal::checkIsInFavi(*attachEty_));
}

// A failed or off-line answer shows nothing: the shots stay black until the viewer is shown again.
void ItemCCTVNewContainerView::getData() {
    ProgressHUD::show();
    const auto generation = generation_;
    GlobalDatas::getCCTVByCCTV(attachEty_,
                               {
                                   .completed =
                                       [weak = weakOf(*this), generation](Json record) {
                                           if (auto self = weak.lock(); self && self->isCurrent(generation))
                                               self->refreshUrl(record);
                                       },
                                   .finally =
                                       [weak = weakOf(*this), generation] {
                                           if (auto self = weak.lock(); self && self->isCurrent(generation))
                                               ProgressHUD::dismiss();
                                       },
                               });
}

// A missing or null address shows the shot's error look without a request; an empty one fails.
void ItemCCTVNewContainerView::refreshUrl(const Json& record) {
    for (size_t k = 0; k < imageBigArray_.size(); ++k) {
        const auto& shot = imageBigArray_[k];
        // A shot that already has its picture is left alone, so a repeated call asks again for the
        // others.
        if (shot->beenGetImage()) continue;
        const Json& url = record[kShotKeys[k]];
        EtyModal::proccessImgUrlView(shot, GlobalFunction::checkIsNotNull(url)
                                               ? std::optional(GlobalFunction::getSaveString(url))
                                               : std::nullopt);
    }
}

void ItemCCTVNewContainerView::scrollViewDidEndDecelerating(ScrollView& scrollView) {
    const float offset = static_cast<float>(scrollView.contentOffset().x);
    // The division gives the page: an offset of 640 on a 320-point pager is page 2. The cast drops
    // a fraction, so a rest at 639 would count as page 1.
    currentIndex_ = static_cast<std::int64_t>(offset / width(scrollView));
}

void ItemCCTVNewContainerView::showFaviState(bool inFavi) {
    // Remembered because faviClick decides from it whether the next tap adds or removes.
    currentInFavi_ = inFavi;
    BtnFavi->setBackgroundImage(imageNamed(inFavi ? "FrameViewFavi" : "imgControllerFavi"));
}

// Adding needs no confirmation; removing asks first.
void ItemCCTVNewContainerView::faviClick() {
    if (!currentInFavi_) return changeFavi(true);
    // The sheet may be answered after the viewer closed or changed camera; the number taken here
    // stops a confirmation from removing the wrong favourite.
    favouritechange::askBeforeRemoving(*this, [weak = weakOf(*this), generation = generation_] {
        auto self = weak.lock();
        if (self && self->isCurrent(generation)) self->changeFavi(false);
    });
}

// The model follows the server's answer even when the viewer has moved on to another camera; only
// the button of the camera still shown changes.
void ItemCCTVNewContainerView::changeFavi(bool add) {
    // The camera is held by this copy, because attachEty_ may be another one when the answer
    // comes.
    const auto camera = attachEty_;
    favouritechange::sendUnderMask(
        add,
        [camera, add](AckCallbacks callbacks) {
            add ? GlobalDatas::likeCCTV(camera, std::move(callbacks))
                : GlobalDatas::dislikeCCTV(camera, std::move(callbacks));
        },
        [weak = weakOf(*this), generation = generation_, camera, add] {
            if (add)
                EtyModal::addFavicctv(camera);
            else
                EtyModal::removeFavicctv(*camera);
            if (auto self = weak.lock(); self && self->isCurrent(generation)) self->showFaviState(add);
        });
}

void ItemCCTVNewContainerView::shareBtnPress() {
    auto sheet = std::make_shared<ActionSheet>("", "取消", std::nullopt,
                                               std::vector<std::string>{kShareWeibo, kSaveToAlbum});
    sheet->onClicked = [weak = weakOf(*this), generation = generation_](ActionSheet& shown, int index) {
        auto self = weak.lock();
        if (!self || !self->isCurrent(generation)) return;
        // The choice is made by title, not position, so reordering the two entries changes nothing
        // here, and the cancel button matches neither.
        const std::string choice = shown.buttonTitleAtIndex(index);
        if (choice == kSaveToAlbum) self->saveShownShot();
        if (choice == kShareWeibo) self->shareShownShotToWeibo();
    };
    sheet->showInView(this);
}

// The viewer closes; a shot on screen goes to Weibo with the camera's names, like the other snapshot
// viewers' shares.
void ItemCCTVNewContainerView::shareShownShotToWeibo() {
    if (auto picture = shownShot())
        SnapshotShareSheet::shareTo(
            SnapshotShareSheet::kWeibo,
            GlobalFunction::LitmitImgSize(SnapshotShareSheet::kImageLimit, *picture),
            attachEty_->roadName.value_or("") + "--" + attachEty_->cctvName.value_or(""));
    // Reached with or without a picture: without one the viewer closes and nothing is shared.
    dismiss();
}

std::shared_ptr<const Image> ItemCCTVNewContainerView::shownShot() const {
    // After clearPre the list is empty, so this test also covers a viewer that has closed.
    if (currentIndex_ < 0 || currentIndex_ >= static_cast<std::int64_t>(imageBigArray_.size()))
        return nullptr;
    const auto& shot = imageBigArray_[static_cast<size_t>(currentIndex_)];
    return shot->beenGetImage() ? shot->image() : nullptr;
}

// The album is written off the main thread, as the phone's album does; a shot still loading or
// failed has no picture and saves nothing.
void ItemCCTVNewContainerView::saveShownShot() {
    auto picture = shownShot();
    if (!picture) return;
    // The worker writes the flag and the completion reads it; both hold the shared pointer, since
    // the local variables may be gone by then. The picture is held the same way, so clearing the
    // shots during the write does no harm.
    auto saved = std::make_shared<bool>(false);
    GlobalFunction::dispatchAction([picture, saved] { *saved = PhotoAlbum::saveImage(*picture); },
                                   [weak = weakOf(*this), saved] {
                                       if (auto self = weak.lock()) self->imageDidFinishSaving(*saved);
                                   });
}

void ItemCCTVNewContainerView::imageDidFinishSaving(bool saved) {
    if (saved)
        ZelHudView::showWithStatus("保存成功");
    else
        logMessage("Save Image Error: the picture could not be written to the album", LogLevel::Warning);
}
