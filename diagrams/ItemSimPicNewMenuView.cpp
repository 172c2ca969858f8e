/*
 * Shows the diagrams as pages with a scrolling area of name buttons below, two a row, and keeps
 * page, dots and chosen button in step. A button press scrolls the pager and marks the button; a
 * page change arrives in pageSelected and marks it the same way. Only buttons near the visible
 * part are kept: scrolling asks ReusedViews for a range of indices, which gets new ones from
 * buttonFor and reports those gone. The chosen index is therefore kept apart from the chosen
 * button, which may not exist.
 */
#include "diagrams/ItemSimPicNewMenuView.h"

#include "diagrams/ItemSimPicNewController.h"
#include "diagrams/SimPicDiagramLayout.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/PageControl.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/view/Autoresizing.h"
#include "ui/ButtonCategory.h"
#include "ui/Inits.h"
#include "ui/PageScrollView.h"
#include "ui/ReusedViews.h"
#include "ui/WeakOf.h"

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

const Color kButtonBack = Color::fromRGBA255(250, 250, 250);
const Color kButtonGrey = Color::fromRGBA255(142, 142, 147);
const Color kChosenBack = Color::fromRGBA255(0, 122, 255);

void buildItemSimPicNewMenuView(NibObjects& objects) {
    auto view = std::shared_ptr<ItemSimPicNewMenuView>(new ItemSimPicNewMenuView());
    // The dots bar and the button area are stacked at the bottom edge, so the bar's top lies both
    // heights above it.
    constexpr double below = ItemSimPicNewMenuView::kBottomHeight + ItemSimPicNewMenuView::kDotsBarHeight;
    buildSimPicDiagramLayout(*view, below);
    const double height = view->bounds().height();
    view->topView2 =
        std::make_shared<View>(Rect::make(0, height - below, 320, ItemSimPicNewMenuView::kDotsBarHeight));
    // The flexible top margin keeps the bar at the bottom edge when the view gets taller than it
    // was laid out.
    view->topView2->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
    view->bottomV = std::make_shared<View>(Rect::make(0, height - ItemSimPicNewMenuView::kBottomHeight, 320,
                                                      ItemSimPicNewMenuView::kBottomHeight));
    view->bottomV->setBackgroundColor(Color::fromRGBA255(238, 240, 244));
    view->bottomV->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
    view->backView->addSubview(view->topView2);
    view->backView->addSubview(view->bottomV);
    objects.addTopLevelObject(view);
}

const NibRegistration kItemSimPicNewMenuViewLayout{ItemSimPicNewMenuView::kClassName,
                                                   buildItemSimPicNewMenuView};

constexpr double kRowTop = 10;
constexpr double kRowPitch = 40;
constexpr double kButtonWidth = 140;
constexpr double kButtonHeight = 30;

// Two buttons a row, 13.3 points in from the sides and apart.
Rect buttonFrame(std::int64_t index) {
    // Index 3 is column 1 of row 1: x is 140 + 2 * 13.33 = 166.67 and y is 40 + 10 = 50. Across, 2
    // * 140 + 3 * 13.33 make up the 320 points of the content.
    const int column = int(index % 2);
    const double x = float(column) * float(kButtonWidth) + float(column + 1) * 13.333333f;
    return Rect::make(x, double(index / 2) * kRowPitch + kRowTop, kButtonWidth, kButtonHeight);
}

void showChosen(Button& button, bool chosen) {
    button.setBackgroundColor(chosen ? kChosenBack : kButtonBack);
    button.setTitleColor(chosen ? Color::white(1, 1) : kButtonGrey);
}

}  // namespace

std::shared_ptr<ItemSimPicNewMenuView> ItemSimPicNewMenuView::initView() {
    auto view = inits<ItemSimPicNewMenuView>();
    if (!view) return nullptr;
    view->buildDiagramScreen(0);
    view->confiBottomAreaBtns();
    return view;
}

void ItemSimPicNewMenuView::placePageDots() {
    topView2->setBackgroundColor(Color::white(0.04, 0.7));
    PageControl& dots = pageV->getPageControl();
    Rect frame = dots.frame();
    // Centres the dots in their new parent, so the height is measured against topView2 and not the
    // pager.
    frame.origin.y = (topView2->bounds().height() - frame.height()) / 2;
    dots.setFrame(frame);
    dots.setAutoresizingMask(AutoresizingNone);
    topView2->addSubview(std::static_pointer_cast<PageControl>(dots.shared_from_this()));
}

void ItemSimPicNewMenuView::confiBottomAreaBtns() {
    scBottom = std::make_shared<ScrollView>(bottomV->bounds());
    scBottom->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    scBottom->setShowsVerticalScrollIndicator(false);
    scBottom->setShowsHorizontalScrollIndicator(false);
    bottomV->addSubview(scBottom);
    // Weak, as this view owns buttons_ and a shared pointer in the callback would keep the view
    // alive for good.
    const auto weak = std::weak_ptr(std::static_pointer_cast<ItemSimPicNewMenuView>(shared_from_this()));
    buttons_ = std::make_unique<ReusedViews>(
        *scBottom, [weak](std::int64_t index, std::shared_ptr<View> reusable) -> std::shared_ptr<View> {
            auto self = weak.lock();
            return self ? self->buttonFor(index, std::move(reusable)) : nullptr;
        });
    buttons_->onViewGone = [this](std::int64_t index, View& button) {
        bottomBtnDic.erase(diagrams()[size_t(index)]->picID.value_or(""));
        // A button that went may come back for another diagram, so it must not stay known as the
        // chosen one.
        if (currentChoosenBottomBtn.get() == &button) currentChoosenBottomBtn.reset();
    };
    // More rows than the area shows scroll into view.
    const auto rows = double((diagrams().size() + 1) / 2);
    // Five diagrams give 3 rows and a height of 3 * 40 + 10 = 130; none gives 0.
    scBottom->setContentSize({320, rows > 0 ? rows * kRowPitch + kRowTop : 0});
    scBottom->addContentOffsetObserver(this, [this](Point) { showButtonsInView(); });
    showButtonsInView();
}

ItemSimPicNewMenuView::~ItemSimPicNewMenuView() {
    // The observer is registered under this view's address and calls into it, so it must not
    // outlive the view.
    if (scBottom) scBottom->removeContentOffsetObservers(this);
}

void ItemSimPicNewMenuView::showButtonsInView() {
    const Rect area = scBottom->bounds();
    const auto count = std::int64_t(diagrams().size());
    // One row more is taken on either side. With minY 100 and maxY 220 the rows run from 1 to 6,
    // which are indices 2 to 13; the first is held at 0 or above and the last at count - 1 or
    // below, which is -1 without diagrams.
    const auto firstRow = std::max<std::int64_t>(std::int64_t(std::floor(area.minY() / kRowPitch)) - 1, 0);
    const auto lastRow = std::int64_t(std::floor(area.maxY() / kRowPitch)) + 1;
    buttons_->showRange(firstRow * 2, std::min(lastRow * 2 + 1, count - 1),
                        [](std::int64_t index, size_t) { return buttonFrame(index); });
}

std::shared_ptr<View> ItemSimPicNewMenuView::buttonFor(std::int64_t index, std::shared_ptr<View> reusable) {
    auto button = std::dynamic_pointer_cast<Button>(reusable);
    if (!button) button = makeButton();
    button->setTag(int(index));
    button->setTitle(diagrams()[size_t(index)]->picName.value_or(""));
    // Painted in both cases, since a reused button still has the colours of its former diagram.
    showChosen(*button, index == chosenIndex_);
    if (index == chosenIndex_) currentChoosenBottomBtn = button;
    bottomBtnDic[diagrams()[size_t(index)]->picID.value_or("")] = button;
    return button;
}

// A button takes its diagram from its tag, so one reused for another diagram pages to that one.
std::shared_ptr<Button> ItemSimPicNewMenuView::makeButton() {
    auto button = std::make_shared<Button>(Rect::make(0, 0, kButtonWidth, kButtonHeight));
    button->setTitleFont(Font::systemFont(14));
    button->layer().setBorderColor(Color::fromRGBA255(205, 205, 205));
    button->layer().setBorderWidth(1);
    button->layer().setCornerRadius(2);
    button->setClipsToBounds(true);
    const auto weak = std::weak_ptr(std::static_pointer_cast<ItemSimPicNewMenuView>(shared_from_this()));
    // The action holds the button weakly, lest the button and its own action keep each other
    // alive.
    setClickAction(*button, [weak, pressed = std::weak_ptr(button)] {
        auto self = weak.lock();
        auto shown = pressed.lock();
        if (!self || !shown) return;
        const int index = shown->tag();
        self->pageV->scrollToIndex(index, false);
        self->pageV->getPageControl().setCurrentPage(index);
        self->chooseBottomBtn(index);
    });
    return button;
}

void ItemSimPicNewMenuView::chooseBottomBtn(int index) {
    // The old button is cleared first, so choosing the same index again still ends with it marked.
    if (currentChoosenBottomBtn) showChosen(*currentChoosenBottomBtn, false);
    // Kept even when the button is out of view or buttons_ is not yet made; buttonFor marks it
    // once it appears.
    chosenIndex_ = index;
    currentChoosenBottomBtn = std::dynamic_pointer_cast<Button>(buttons_ ? buttons_->viewOf(index) : nullptr);
    if (currentChoosenBottomBtn) showChosen(*currentChoosenBottomBtn, true);
}

void ItemSimPicNewMenuView::pageSelected(std::int64_t index) {
    chooseBottomBtn(int(index));
}

void ItemSimPicNewMenuView::diagramTapped(int index) {
    pushCoveringController(ItemSimPicNewController::initControllerIndx(index));
}
