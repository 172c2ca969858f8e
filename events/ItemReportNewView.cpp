/*
 * Lays out the report form, wires its controls and carries a report from the tap to the answer.
 * sendActino takes the sending guard, then starts the locating client and a timer. Whichever of
 * fixArrived and fixFailed comes first clears waitingForFix_, and the later one returns at once.
 * With a fix and a photo in hand, the place name is looked up, the photos are encoded and the
 * upload starts. endSending_ gives the guard back, so each way out that leaves the form open has
 * to call it.
 */
#include "events/ItemReportNewView.h"

#include "api/GlobalDatas.h"
#include "events/HomeReportItemView.h"
#include "events/ReportFixRequest.h"
#include "model/EtyModal.h"
#include "model/EtyReportNew.h"
#include "model/GlobalFunction.h"
#include "model/QRV_LocationManager.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controller/ProgressHUD.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/TextView.h"
#include "ui/ButtonCategory.h"
#include "ui/Inits.h"
#include "ui/Palette.h"
#include "ui/ViewCategory.h"
#include "ui/ViewFrame.h"
#include "ui/WeakOf.h"
#include "ui/ZelHudView.h"

using namespace platform;

namespace {

struct ReportItem {
    const char* title;
    const char* image;
};
// The order sets each tile's place in the grid, and kTwoLineItem is an index into it, so moving an
// entry means checking that constant too.
constexpr ReportItem kItems[ItemReportNewView::kItemCount] = {
    {"行车缓慢", "reportType1"}, {"严重拥堵", "reportType2"}, {"不文明交通行为", "reportType3"},
    {"碰撞追尾", "reportType4"}, {"人员伤亡", "reportType5"}, {"车辆故障", "reportType6"},
    {"超员超载", "reportType7"}, {"其他事故", "reportType8"}};
constexpr int kTwoLineItem = 2;  // "不文明交通行为"

// The form from the top: two rows of four tiles, the text with the locate button, the photos with the
// voice button, the send button. It fits the 376 points a 480-point screen leaves it.
constexpr double kReportWidth = 320;
constexpr double kTileCell = 80;
// Two rows of 80 points and the 4 points left above them, 164 in all.
constexpr double kTopHeight = 2 * kTileCell + 4;
constexpr double kMidHeight = 78;
constexpr double kBottomHeight = 136;
constexpr double kPhotoSide = 64;

std::shared_ptr<View> area(ItemReportNewView& form, double top, double height) {
    auto view = std::make_shared<View>(Rect::make(0, top, kReportWidth, height));
    form.addSubview(view);
    return view;
}

std::shared_ptr<Label> greyLabel(Rect frame, const char* text, double size) {
    auto label = std::make_shared<Label>(frame);
    label->setText(text);
    label->setFont(Font::systemFont(size));
    label->setTextColor(Palette::hint());
    label->setBackgroundColor(Color::clear());
    // The hint lies over the text view, so with interaction off a tap on it reaches the text view
    // beneath.
    label->setUserInteractionEnabled(false);
    return label;
}

void buildItemReportNewView(NibObjects& objects) {
    auto form = std::make_shared<ItemReportNewView>(
        Rect::make(0, 0, kReportWidth, kTopHeight + kMidHeight + kBottomHeight));
    form->setBackgroundColor(Palette::formGround());
    // Added before the three areas, so it lies behind them and cannot cover their controls.
    form->backTapView = std::make_shared<View>(form->bounds());
    form->backTapView->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    form->addSubview(form->backTapView);

    form->topV = area(*form, 0, kTopHeight);
    for (int index = 0; index < ItemReportNewView::kItemCount; ++index) {
        // Four tiles to a row: index 5 gives x = (5 % 4) * 80 = 80 and y = 4 + 1 * 80 = 84, the
        // second tile of the second row.
        const double x = (index % 4) * kTileCell, y = 4 + (index / 4) * kTileCell;
        form->itemContainers[size_t(index)] = std::make_shared<View>(Rect::make(x, y, kTileCell, kTileCell));
        form->topV->addSubview(form->itemContainers[size_t(index)]);
    }

    form->midV = area(*form, kTopHeight, kMidHeight);
    form->tf = std::make_shared<TextView>(Rect::make(10, 2, 254, 70));
    form->tf->setFont(Font::systemFont(14));
    form->midV->addSubview(form->tf);
    form->lbTipTf = greyLabel(Rect::make(16, 10, 240, 18), "描述现场情况，或按住话筒说话", 13);
    form->midV->addSubview(form->lbTipTf);

    form->bottomV = area(*form, kTopHeight + kMidHeight, kBottomHeight);
    // 212 points wide: three photos of 64 points and 20 points to spare between them.
    auto photos = std::make_shared<View>(Rect::make(10, 6, 3 * kPhotoSide + 20, kPhotoSide));
    form->bottomV->addSubview(photos);
    // Made before buildSharedViews, which takes it as an argument.
    form->lbTip = std::make_shared<Label>();
    form->buildSharedViews(*photos, Rect::make(244, 0, 70, 76), Rect::make(272, 2, 40, 40), *form->bottomV,
                           form->lbTip);
    // The locate button stands beside the text, which it fills.
    form->midV->addSubview(form->btnMapLocate);

    form->btnSend = std::make_shared<Button>(Rect::make(10, 88, 300, 40));
    form->btnSend->setTitle("提交");
    form->btnSend->setTitleFont(Font::boldSystemFont(17));
    form->btnSend->setBackgroundColor(GlobalFunction::getColorFromR(0, 136, 177));
    form->btnSend->layer().setCornerRadius(4);
    form->bottomV->addSubview(form->btnSend);
    objects.addTopLevelObject(form);
}

const NibRegistration kItemReportNewViewLayout{ItemReportNewView::kClassName, buildItemReportNewView};

}  // namespace

std::shared_ptr<ItemReportNewView> ItemReportNewView::initView() {
    auto form = inits<ItemReportNewView>();
    if (!form) return nullptr;
    form->setTitleString("我要报料");
    // Needs the views made by the layout, since it dereferences them without checking.
    form->initUIAndEvents();
    return form;
}

void ItemReportNewView::initUIAndEvents() {
    clearColor(*preBtnContainer);
    confiPreBtns();
    for (const auto& view : {topV, midV, bottomV, backTapView}) clearColor(*view);
    const auto weak = weakOf(*this);
    for (int index = 0; index < kItemCount; ++index) {
        auto item = HomeReportItemView::initWithTitle(kItems[index].title, kItems[index].image);
        // A tile that could not be made leaves a null in items, which is why items[0] is tested
        // before it is chosen below.
        if (!item) continue;
        if (index == kTwoLineItem) item->confiTwoLineState();
        const auto& container = itemContainers[size_t(index)];
        // Centres the tile across its cell: one 60 points wide in an 80-point cell starts at x =
        // 10.
        item->setFrame(Rect::make((width(*container) - width(*item)) / 2, 2, width(*item), height(*item)));
        container->addSubview(item);
        clearColor(*container);
        // The tile stores this action and the form stores the tile, so a strong pointer to either
        // one here would make a cycle and neither would be freed.
        item->selectTapAction = [weak, tile = std::weak_ptr(item)] {
            const auto self = weak.lock();
            const auto chosen = tile.lock();
            if (self && chosen) self->chooseItem(*chosen);
        };
        items[size_t(index)] = std::move(item);
    }
    // Starts with the first type chosen, so a report has a type even if the user never taps a
    // tile.
    if (items[0]) chooseItem(*items[0]);
    GlobalFunction::proccessLayerBorder(*tf, Color{1, 1, 1, 1}, GlobalFunction::getColorFromR(0, 136, 177), 1,
                                        2);
    tf->setDelegate(this);
    setTapActionDirect(*backTapView, [] { GlobalFunction::hideKeyBoard(); });
    setClickAction(*btnSend, [weak] {
        if (const auto self = weak.lock()) self->sendActino();
    });
    wireSharedViews();
}

// The old tile is switched off before the new one is switched on, so a tap on the tile already
// chosen leaves it chosen. The tile must be owned by a shared_ptr, as shared_from_this needs one.
void ItemReportNewView::chooseItem(HomeReportItemView& item) {
    if (currentChoosenItem) currentChoosenItem->confiSelectState(false);
    currentChoosenItem = std::static_pointer_cast<HomeReportItemView>(item.shared_from_this());
    item.confiSelectState(true);
    // Ending the edit also brings the form back down, through textViewDidEndEditing.
    tf->resignFirstResponder();
}

std::string ItemReportNewView::getReportType() const {
    return currentChoosenItem ? EtyModal::getReportType(currentChoosenItem->attachTitle) : std::string();
}

// The form moves to -110 while the text is edited and back to 0 afterwards.
void ItemReportNewView::textViewDidBeginEditing(TextView&) {
    changeTop(kEditingTop);
}

void ItemReportNewView::textViewDidEndEditing(TextView&) {
    changeTop(0);
}

// Sending

// The location manager's updates are restarted, so the report gets a fix taken now rather than waiting
// for the device to move half a kilometre. Without one in time, nothing is sent and the user is told.
// From the tap until the report is answered, a further tap sends nothing.
void ItemReportNewView::sendActino() {
    if (sending_.isSending()) return;
    // Kept in a member because the release happens later, in fixFailed, in fixArrived or at the
    // end of the upload.
    endSending_ = sending_.begin();
    // Raised before the blocks are set and the updates start, because fixArrived and fixFailed
    // ignore whatever comes while it is down.
    waitingForFix_ = true;
    const auto weak = weakOf(*this);
    QRV_LocationManager::setSuccessGetBlock(locating_, [weak] {
        if (const auto self = weak.lock()) self->fixArrived();
    });
    QRV_LocationManager::setFailGetBlock(locating_, [weak] {
        if (const auto self = weak.lock()) self->fixFailed();
    });
    giveUpTimer_ = RunLoop::main().performAfterDelay(ReportFixRequest::kGiveUpSeconds, [weak] {
        if (const auto self = weak.lock()) self->fixFailed();
    });
    QRV_LocationManager::startUpdateLocate(locating_);
}

// Both outcomes pass through here. The flag goes down first, so a fix, a failure or the timer
// coming later finds no wait to end.
void ItemReportNewView::stopWaitingForFix() {
    waitingForFix_ = false;
    RunLoop::main().cancel(giveUpTimer_);
    QRV_LocationManager::stopUpdateLocate(locating_);
}

// Reached from the client's failure block and from the timer; the flag lets just one of them
// release the guard and tell the user.
void ItemReportNewView::fixFailed() {
    if (!waitingForFix_) return;
    stopWaitingForFix();
    endSending_();
    showLocateFailed();
}

// The place name sent is looked up for this fix; when that fails the place goes as unknown, never as
// the name of an earlier fix.
void ItemReportNewView::fixArrived() {
    if (!waitingForFix_) return;
    stopWaitingForFix();
    GlobalFunction::hideKeyBoard();
    // The photos are checked once the fix is in. The guard is released before returning, so the
    // user can add a photo and send again.
    if (attachImgList.empty()) {
        endSending_();
        EtyModal::proccessQueryWithAlertContent("至少选择一张照片");
        return;
    }
    // Stays up through the lookup, the encoding and the upload. It is taken down when the upload
    // ends, or in the lookup's answer if the form has gone.
    ProgressHUD::showWithStatus("正在提交", ProgressHUDMask::Clear);
    Location fix;
    fix.coordinate = QRV_LocationManager::sharedInstance().current2DCoordinate();
    auto report = std::make_shared<EtyReportNew>();
    report->reportType = getReportType();
    // x is the longitude and y the latitude. As a float, a longitude near 116 is kept in steps of
    // about 0.0000076 degrees, which is less than a metre.
    report->x = float(fix.coordinate.longitude);
    report->y = float(fix.coordinate.latitude);
    // position carries the text the user typed; the place name looked up goes into occplace.
    report->position = tf->text();
    // The lookup holds the report strongly but the form weakly, so waiting for an answer does not
    // keep a closed form alive.
    QRV_LocationManager::sharedCLGeocoder().reverseGeocodeLocation(
        fix, [weak = weakOf(*this), report](std::vector<Placemark> placemarks, auto) {
            report->occplace = placemarks.empty() ? QRV_LocationManager::kUnknownPlaceName
                                                  : QRV_LocationManager::placeNameOf(placemarks.front());
            const auto self = weak.lock();
            // No upload follows without the form, so nothing later would dismiss the progress
            // display.
            if (!self) return ProgressHUD::dismiss();
            self->uploadReport(report);
        });
}

// The photos are encoded off the main thread; the upload starts once they are.
void ItemReportNewView::uploadReport(const std::shared_ptr<EtyReportNew>& report) {
    // done is a copy of the release, so the upload's end can call it without reaching through the
    // form, which may be gone by then.
    getImgStringThen([weak = weakOf(*this), report, done = endSending_](std::string photos) {
        report->imgStringData = std::move(photos);
        GlobalDatas::uploadCongestionReportWithReport(
            report, {
                        .completed =
                            [weak] {
                                // The form is cleared only if it still exists; the thanks are
                                // shown either way.
                                if (const auto self = weak.lock()) self->clearAfterSending();
                                ZelHudView::showWithStatus(kSentText);
                            },
                        .failure = [](Json) { EtyModal::proccessQueryWithAlertContent("提交失败"); },
                        .offline = [] { EtyModal::proccessQueryWithAlertContent("网络连接失败"); },
                        .finally =
                            [done] {
                                ProgressHUD::dismiss();
                                done();
                            },
                    });
    });
}

// Runs only after a completed upload, so a failed or off-line one leaves the text and photos for
// another try. The two checks come last because they follow from the emptied contents. The chosen
// type is kept.
void ItemReportNewView::clearAfterSending() {
    tf->setText("");
    attachImgList.clear();
    checkImageState();
    checkTextState();
}
