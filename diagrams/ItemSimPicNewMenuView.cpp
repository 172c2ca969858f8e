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
#include "ui/WeakOf.h"

using namespace platform;

namespace {

const Color kButtonBack = Color::fromRGBA255(250, 250, 250);
const Color kButtonGrey = Color::fromRGBA255(142, 142, 147);
const Color kChosenBack = Color::fromRGBA255(0, 122, 255);

void buildItemSimPicNewMenuView(NibObjects& objects) {
    auto view = std::shared_ptr<ItemSimPicNewMenuView>(new ItemSimPicNewMenuView());
    constexpr double below = ItemSimPicNewMenuView::kBottomHeight + ItemSimPicNewMenuView::kDotsBarHeight;
    buildSimPicDiagramLayout(*view, below);
    const double height = view->bounds().height();
    view->topView2 =
        std::make_shared<View>(Rect::make(0, height - below, 320, ItemSimPicNewMenuView::kDotsBarHeight));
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
    const auto weak = std::weak_ptr(std::static_pointer_cast<ItemSimPicNewMenuView>(shared_from_this()));
    double bottom = 0;
    for (size_t i = 0; i < diagrams().size(); ++i) {
        const int column = int(i % 2), row = int(i / 2);
        const float x = float(column) * 140 + float(column + 1) * 13.333333f;
        const float y = float(row) * 40 + 10;
        auto button = std::make_shared<Button>(Rect::make(x, y, 140, 30));
        button->setTitle(diagrams()[i]->picName.value_or(""));
        button->setTitleFont(Font::systemFont(14));
        showChosen(*button, false);
        button->layer().setBorderColor(Color::fromRGBA255(205, 205, 205));
        button->layer().setBorderWidth(1);
        button->layer().setCornerRadius(2);
        button->setClipsToBounds(true);
        setClickAction(*button, [weak, index = int(i), chosen = std::weak_ptr(button)] {
            auto self = weak.lock();
            auto pressed = chosen.lock();
            if (!self || !pressed) return;
            self->pageV->scrollToIndex(index, false);
            self->pageV->getPageControl().setCurrentPage(index);
            self->chooseBottomBtn(pressed);
        });
        scBottom->addSubview(button);
        bottomBtnDic[diagrams()[i]->picID.value_or("")] = button;
        if (i == 0) chooseBottomBtn(button);
        bottom = y + 30 + 10;
    }
    // More rows than the area shows scroll into view.
    scBottom->setContentSize({320, bottom});
}

void ItemSimPicNewMenuView::chooseBottomBtn(const std::shared_ptr<Button>& button) {
    if (currentChoosenBottomBtn) showChosen(*currentChoosenBottomBtn, false);
    showChosen(*button, true);
    currentChoosenBottomBtn = button;
}

void ItemSimPicNewMenuView::pageSelected(std::int64_t index) {
    const auto found = bottomBtnDic.find(diagrams()[size_t(index)]->picID.value_or(""));
    if (found != bottomBtnDic.end()) chooseBottomBtn(found->second);
}

void ItemSimPicNewMenuView::diagramTapped(int index) {
    pushCoveringController(ItemSimPicNewController::initControllerIndx(index));
}
