/*
 * Joins a tab strip, a pager and two report forms, and keeps tab, page and title on the same
 * index. A change of tab arrives in ComTab2SelectedChanged, which scrolls the pager; the pager's
 * selectPageBlock marks the tab and has proccessWithIndx set the title. attachTitles decides how
 * many pages there are and which form goes on each, so it is filled before the strip and the pager
 * are made.
 */
#include "events/ItemReportView.h"

#include "events/ItemReportNewView.h"
#include "events/ReportAlertView.h"
#include "model/GlobalFunction.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/PageControl.h"
#include "ui/ComTab2.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/PageScrollView.h"
#include "ui/Palette.h"
#include "ui/ScreenRegistry.h"
#include "ui/ViewFrame.h"
#include "ui/WeakOf.h"

using namespace platform;

namespace {

constexpr const char* kReportTitle = "路况报料";
constexpr const char* kAlertTitle = "一键报障";

void buildItemReportView(NibObjects& objects) {
    const double height = GlobalFunction::checkIsIPhone5State() ? 504 : 416;
    auto screen = std::make_shared<ItemReportView>();
    screen->setFrame(Rect::make(0, 0, 320, height));
    screen->setBackgroundColor(Palette::formGround());
    screen->topV = std::make_shared<View>(Rect::make(0, 0, 320, ItemReportView::kTabHeight));
    screen->topV->setAutoresizingMask(AutoresizingFlexibleWidth);
    // The pager area takes what the tabs leave: 504 - 40 = 464 points, or 416 - 40 = 376.
    screen->bottomV = std::make_shared<View>(
        Rect::make(0, ItemReportView::kTabHeight, 320, height - ItemReportView::kTabHeight));
    screen->bottomV->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    screen->addSubview(screen->topV);
    screen->addSubview(screen->bottomV);
    objects.addTopLevelObject(screen);
}

const NibRegistration kItemReportViewLayout{ItemReportView::kClassName, buildItemReportView};

// The screen is made when the registered action runs, not when it is registered.
const ScreenRegistration kItemReportViewScreen{
    ItemReportView::kClassName, [] { GlobalNaviAction::PushComView(ItemReportView::initView()); }};

}  // namespace

std::shared_ptr<ItemReportView> ItemReportView::initView() {
    auto screen = inits<ItemReportView>();
    if (!screen) return nullptr;
    screen->setTitleString("");
    screen->initUIAndEvent();
    return screen;
}

void ItemReportView::confiTitles() {
    attachTitles = {kReportTitle, kAlertTitle};
}

void ItemReportView::initUIAndEvent() {
    clearColor(*topV);
    clearColor(*bottomV);
    confiTitles();
    tab = std::make_shared<ComTab2>(topV->bounds(), attachTitles, this);
    topV->addSubview(tab);
    pageV = std::make_shared<PageScrollView>(bottomV->bounds(), std::int64_t(attachTitles.size()));
    setFullAdjust(*pageV);
    // The tab strip already shows which page is open, so the pager's own indicator is removed.
    pageV->getPageControl().removeFromSuperview();
    // The screen owns the pager and the pager owns this block; a strong pointer to the screen
    // would keep both alive for good.
    pageV->selectPageBlock = [weak = weakOf(*this)](std::int64_t index) {
        const auto self = weak.lock();
        if (!self) return;
        GlobalFunction::hideKeyBoard();
        self->tab->setSelectedIndex(index, false);
        self->proccessWithIndx(index);
    };
    adjustAddSubView(*bottomV, pageV);
    // Pages are matched by title text, so reordering attachTitles reorders the forms with it. A
    // title that matches neither constant gets no form. The pager has to exist by now, as
    // fitToPager reads its bounds.
    for (size_t index = 0; index < attachTitles.size(); ++index) {
        std::shared_ptr<View> page;
        if (attachTitles[index] == kReportTitle) page = subReportView();
        if (attachTitles[index] == kAlertTitle) page = subAlertView();
        if (page) pageV->addView(page, std::int64_t(index));
    }
    proccessWithIndx(0);
}

void ItemReportView::proccessWithIndx(std::int64_t index) {
    // With two titles, 0 and 1 pass; -1 or 2 leaves the title as it was.
    if (index < 0 || size_t(index) >= attachTitles.size()) return;
    setTitleString(attachTitles[size_t(index)]);
}

void ItemReportView::ComTab2SelectedChanged(std::int64_t index) {
    // The strip is made before the pager, so a change reported in between finds no pager to
    // scroll.
    if (pageV) pageV->scrollToIndex(int(index));
}

template <class Form>
void ItemReportView::fitToPager(Form& form) {
    setFullAdjust(form);
    form.setFrame(pageV->bounds());
}

const std::shared_ptr<ItemReportNewView>& ItemReportView::subReportView() {
    // The assignment inside the condition means the form is sized once, when it is made. If
    // initView returns null, the next call tries again.
    if (!subReportView_ && (subReportView_ = ItemReportNewView::initView())) fitToPager(*subReportView_);
    return subReportView_;
}

const std::shared_ptr<ReportAlertView>& ItemReportView::subAlertView() {
    if (!subAlertView_ && (subAlertView_ = ReportAlertView::initView())) fitToPager(*subAlertView_);
    return subAlertView_;
}
