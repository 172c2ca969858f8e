/*
 * Builds the sliding road panel, fills its table and filters it. confiVMSRoads stores the full
 * list and makes the search helper over it; filterWithText derives filterList from that helper,
 * and the table's blocks read filterList, currentChoosenRoad and cellHei afresh, so a change to
 * any of them has to be followed by reloadData. A choice, by a tap or from the owner, goes through
 * chooseVMSRoad, which hands the road on to choosenRoadBlock. The panel does not slide itself: the
 * owner moves it, using getMargin and placeTab.
 */
#include "diagrams/ItemVMSChooseRoadView.h"

#include "diagrams/ItemVMSChooseRoadCell.h"
#include "model/GlobalFunction.h"
#include "platform/core/Text.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/view/Autoresizing.h"
#include "platform/ui/view/Screen.h"
#include "ui/Inits.h"
#include "ui/Palette.h"
#include "ui/StringCategory.h"
#include "ui/ViewCategory.h"
#include "ui/ViewFrame.h"
#include "ui/WeakOf.h"
#include "ui/ZelTableView.h"

using namespace platform;

namespace {

constexpr double kWidth = 260;
constexpr double kTabWidth = 22;
constexpr double kArrowSide = 18;
constexpr double kTabHeight = 30;  // the row of the road's name, above the grid's tiles
constexpr double kFieldBarHeight = 44;
const Color kPanelColour = Color::fromRGBA255(96, 210, 182, 200);

std::shared_ptr<View> panelBackground(Rect frame) {
    auto back = std::make_shared<View>(frame);
    back->setBackgroundColor(kPanelColour);
    back->layer().setCornerRadius(2);
    return back;
}

// The tab at the top of the left edge, where it stands in the screen's road-name row clear of the
// grid; the panel right of it and under that row, so that the open panel covers none of the road's
// name: the filter field over the table.
void buildItemVMSChooseRoadView(NibObjects& objects) {
    auto chooser = std::make_shared<ItemVMSChooseRoadView>();
    const double height = Screen::mainBounds().height() - 64;
    chooser->setFrame(Rect::make(0, 0, kWidth, height));
    const double panelWidth = kWidth - kTabWidth;
    const double panelHeight = height - kTabHeight;
    chooser->expanderContainer = std::make_shared<View>(Rect::make(0, 0, kTabWidth, kTabHeight));
    chooser->expanderContainer->addSubview(panelBackground(chooser->expanderContainer->bounds()));
    // Centred in the tab: 2 points in from the sides and 6 from the top and bottom.
    chooser->expanderImageV = std::make_shared<ImageView>(
        Rect::make((kTabWidth - kArrowSide) / 2, (kTabHeight - kArrowSide) / 2, kArrowSide, kArrowSide));
    chooser->expanderImageV->setImage(imageValue("MyRouteExpanderArrow"));
    chooser->expanderImageV->setContentMode(ContentMode::ScaleAspectFit);
    chooser->expanderContainer->addSubview(chooser->expanderImageV);
    chooser->midBackV = panelBackground(Rect::make(kTabWidth, kTabHeight, panelWidth, panelHeight));
    chooser->midBackV->setAutoresizingMask(AutoresizingFlexibleHeight);
    chooser->topV = std::make_shared<View>(Rect::make(kTabWidth, kTabHeight, panelWidth, kFieldBarHeight));
    chooser->tfContainer = std::make_shared<View>(Rect::make(8, 7, panelWidth - 16, kFieldBarHeight - 14));
    chooser->tf = std::make_shared<TextField>(chooser->tfContainer->bounds().insetBy(6, 0));
    chooser->tf->setPlaceholder("输入道路名称或拼音");
    chooser->tf->setFont(Font::systemFont(14));
    chooser->tf->setClearButtonMode(ClearButtonMode::WhileEditing);
    chooser->tf->setContentVerticalAlignment(ContentVerticalAlignment::Center);
    chooser->tfContainer->addSubview(chooser->tf);
    chooser->topV->addSubview(chooser->tfContainer);
    // The table area starts at 74, under the 30 of the name row and the 44 of the field bar, and
    // takes the rest of the panel's height.
    chooser->tbContainerV = std::make_shared<View>(
        Rect::make(kTabWidth, kTabHeight + kFieldBarHeight, panelWidth, panelHeight - kFieldBarHeight));
    chooser->tbContainerV->setAutoresizingMask(AutoresizingFlexibleHeight);
    // White under the last row too: the see-through panel would show the grid there.
    chooser->tbContainerV->setBackgroundColor(Color::white(1, 1));
    chooser->tbContainerV->layer().setCornerRadius(2);
    chooser->noDataView = std::make_shared<View>(chooser->tbContainerV->bounds());
    chooser->noDataView->setBackgroundColor(Color::white(1, 1));
    auto empty = std::make_shared<Label>(Rect::make(0, 20, panelWidth, 24));
    empty->setText("暂无数据");
    empty->setTextAlignment(TextAlignment::Center);
    empty->setTextColor(Palette::hint());
    empty->setFont(Font::systemFont(14));
    chooser->noDataView->addSubview(empty);
    // Later parts lie over earlier ones, so the panel's background must come first or it would
    // cover the field and the table. noDataView is not added here; filterWithText puts it up when
    // it is needed.
    for (const auto& part :
         {chooser->midBackV, chooser->topV, chooser->tbContainerV, chooser->expanderContainer})
        chooser->addSubview(part);
    objects.addTopLevelObject(chooser);
}

const NibRegistration kItemVMSChooseRoadViewLayout{ItemVMSChooseRoadView::kClassName,
                                                   buildItemVMSChooseRoadView};

}  // namespace

std::shared_ptr<ItemVMSChooseRoadView> ItemVMSChooseRoadView::initView() {
    auto chooser = inits<ItemVMSChooseRoadView>();
    if (!chooser) return nullptr;
    chooser->initUIAndEvents();
    return chooser;
}

ItemVMSChooseRoadView::~ItemVMSChooseRoadView() {
    // The field holds a plain pointer to its delegate and may be kept by someone else after the
    // chooser is gone. The check leaves a delegate set by others in place.
    if (tf && tf->delegate() == this) tf->setDelegate(nullptr);
}

void ItemVMSChooseRoadView::initUIAndEvents() {
    clearColor(*topV);
    tfContainer->setBackgroundColor(Color::white(1, 1));
    tfContainer->layer().setBorderWidth(1);
    tfContainer->layer().setBorderColor(Color::white(0.8, 1));
    tfContainer->layer().setCornerRadius(2);
    tf->setDelegate(this);
    // The panel's background takes the touches that miss its rows, so they do not close it.
    midBackV->setUserInteractionEnabled(true);
    // The action is looked up at the time of the tap, so the owner can set expandTapAction after
    // the chooser has been made; without one the tap does nothing.
    setTapActionDirect(*expanderContainer, [weak = weakOf(*this)] {
        const auto self = weak.lock();
        if (self && self->expandTapAction) self->expandTapAction();
    });

    tbV = std::make_shared<ZelTableView>(tbContainerV->bounds());
    setFullAdjust(*tbV);
    tbV->setClipsToBounds(true);
    tbV->layer().setCornerRadius(2);
    // The blocks capture this without owning it, since the chooser holds the table and a shared
    // pointer here would form a cycle.
    tbV->sectionArrays = [this](int) { return makeSectionArray(filterList); };
    tbV->proccessCellBlock = [this](const ZelRowObject& row) -> std::shared_ptr<TableViewCell> {
        const auto road = row.as<EtyVMSRoad>();
        auto cell = ItemVMSChooseRoadCell::initCellWithVMSRoad(*road);
        // Compares the pointers, not the names: only the very object that was chosen is marked,
        // and a reloaded list with new objects shows no mark until one of them is chosen.
        if (cell && road == currentChoosenRoad) cell->confiSelectState();
        return cell;
    };
    tbV->proccessCellHeightBlock = [this](const ZelRowObject&) { return cellHei; };
    tbV->proccessClickBlock = [this](const ZelRowObject& row) { chooseVMSRoad(row.as<EtyVMSRoad>()); };
    tbV->showShape();
    tbV->getInnerTableView()->setShowsVerticalScrollIndicator(false);
    tbContainerV->addSubview(tbV);
}

void ItemVMSChooseRoadView::confiVMSRoads(RoadList roads) {
    attachList = std::move(roads);
    // The helper is replaced along with the list, so that a search does not return roads of the
    // previous one.
    searchhelper.emplace(attachList,
                         [](const std::shared_ptr<EtyVMSRoad>& road) { return road->roadname.value_or(""); });
    filterWithText("");
}

void ItemVMSChooseRoadView::filterWithText(const std::string& text) {
    // Taken off first on each call, so that a filter with matches uncovers the table after one
    // that had none.
    noDataView->removeFromSuperview();
    // Before confiVMSRoads has run there is no helper, and the list counts as empty, which shows
    // the notice instead of failing.
    filterList = searchhelper ? searchhelper->getFliter(text) : RoadList{};
    if (filterList.empty()) {
        // Sized at each showing, because the table may have changed its height since the layout
        // was made.
        noDataView->setFrame(tbV->bounds());
        adjustAddSubView(*tbV, noDataView);
    }
    tbV->reloadData();
}

// The choice is stored before the reload, because the cells compare themselves with it, and the
// owner is told last, when the chooser's own state is complete. A null road changes nothing and is
// not reported.
void ItemVMSChooseRoadView::chooseVMSRoad(const std::shared_ptr<EtyVMSRoad>& road) {
    if (!road) return;
    currentChoosenRoad = road;
    tbV->reloadData();
    if (choosenRoadBlock) choosenRoadBlock(road);
}

// While the panel is open the tab stands at its right edge: the panel slides under the road-name row
// and the tab keeps its place at the row's right end, clear of the road's name.
void ItemVMSChooseRoadView::placeTab(bool panelOpen) {
    // With the layout's sizes the open tab stands at 260 - 22 = 238 in the chooser. The owner has
    // then moved the chooser left by the same 238, so the two shifts cancel out on the screen.
    setLeft(*expanderContainer, panelOpen ? width(*this) - width(*expanderContainer) : 0);
}

// The gap left of the table less the gap right of it: the table runs from 22 to 260 in a chooser
// 260 wide, so the result is 22 - 0 = 22, the tab's width.
double ItemVMSChooseRoadView::getMargin() const {
    const Rect table = tbContainerV->frame();
    return table.minX() - (width(*this) - table.maxX());
}

void ItemVMSChooseRoadView::didMoveToWindow() {
    SubViewHitView::didMoveToWindow();
    // Fits a whole number of rows into the table at its present height: 450 points give rows of 50
    // when nine fit. The rows must be reloaded afterwards, as they take their height from cellHei.
    cellHei = height(*tbV) / (GlobalFunction::checkIsIPhone5State() ? 11 : 9);
    tbV->reloadData();
}

bool ItemVMSChooseRoadView::textFieldShouldChangeCharactersInRange(TextField& field, TextRange range,
                                                                   const std::string& replacement) {
    // The field still holds the old text when it asks, so the new text is worked out here: "ab"
    // with "c" put in at location 2, length 0, filters by "abc". Location and length count UTF-16
    // units, not the bytes of the string. Returning true lets the field make the same edit itself.
    filterWithText(utf16ReplaceRange(field.text(), range.location, range.length, replacement));
    return true;
}

bool ItemVMSChooseRoadView::textFieldShouldReturn(TextField&) {
    GlobalFunction::hideKeyBoard();
    return true;
}
