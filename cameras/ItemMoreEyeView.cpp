/*
 * Shows enforcement cameras on two pages side by side in a paging scroll view, the list at offset
 * 0 and the map at 320. getData groups the cameras by region, and setRegionArray gives the same
 * groups to the table and the map, so a section and row mean the same camera on both pages.
 * Choosing a row opens that camera's callout and slides to the map; the callout's button comes
 * back through setSelectEyeWithNumber and scrolls the list to the row. Changing the order for one
 * page alone would break this link.
 */
#include "cameras/ItemMoreEyeView.h"

#include "cameras/CellEtyDigitalPolice.h"
#include "cameras/ItemMoreEyeMapView.h"
#include "model/EtyModal.h"
#include "model/GlobalFunction.h"
#include "platform/core/Json.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/scroll/TableView.h"
#include "ui/ButtonCategory.h"
#include "ui/WeakOf.h"

using namespace platform;

namespace {

constexpr double kTallPageHeight = 504;
constexpr double kShortPageHeight = 416;

void buildItemMoreEyeView(NibObjects& objects) {
    const double height = ItemMoreEyeView::pageHeight();
    auto screen = std::make_shared<ItemMoreEyeView>();
    screen->setFrame(Rect::make(0, 0, 320, height));
    screen->scollView = std::make_shared<ScrollView>(screen->bounds());
    screen->scollView->setPagingEnabled(true);
    screen->scollView->setShowsHorizontalScrollIndicator(false);
    screen->scollView->setBounces(false);
    screen->addSubview(screen->scollView);
    screen->tableBackView = std::make_shared<View>(screen->bounds());
    screen->tableBackView->setBackgroundColor(Color{1, 1, 1, 1});
    // The slide button stands at the list page's right edge: the table ends where it begins.
    screen->tbDataTableView = std::make_shared<TableView>(
        Rect::make(0, 0, 320 - ItemMoreEyeView::kButtonWidth, screen->tableBackView->bounds().height()));
    screen->tbDataTableView->setRowHeight(CellEtyDigitalPolice::kHeight);
    screen->tableBackView->addSubview(screen->tbDataTableView);
    objects.setOutlet("scollView", screen->scollView);
    objects.setOutlet("tableBackView", screen->tableBackView);
    objects.setOutlet("tbDataTableView", screen->tbDataTableView);
    objects.addTopLevelObject(screen);
}

const NibRegistration kItemMoreEyeViewLayout{ItemMoreEyeView::kClassName, buildItemMoreEyeView};

}  // namespace

ItemMoreEyeView::ItemMoreEyeView() = default;

// The map page calls back through a raw pointer and may outlive this view if something else holds
// it. With the pointer cleared, its callout button does nothing.
ItemMoreEyeView::~ItemMoreEyeView() {
    if (mapView_) mapView_->supView = nullptr;
}

double ItemMoreEyeView::pageHeight() {
    return GlobalFunction::checkIsIPhone5State() ? kTallPageHeight : kShortPageHeight;
}

// The order matters: the map page must exist before addSlideButtons puts a button on it, and both
// pages must be ready before getData, which ends by reloading the table and adding the markers.
void ItemMoreEyeView::awakeFromNib() {
    View::awakeFromNib();
    tbDataTableView->setDataSource(this);
    tbDataTableView->setDelegate(this);
    const double height = pageHeight();
    mapView_ = ItemMoreEyeMapView::initWithFrame(Rect::make(320, 0, 320, height));
    scollView->addSubview(mapView_);
    mapView_->supView = this;
    // Added after the map, so the list page is drawn above it where the two meet.
    scollView->addSubview(tableBackView);
    scollView->setContentSize({2 * bounds().width(), bounds().height()});
    tableBackView->layer().setShadowColor(Color::white(0.5, 1));
    tableBackView->layer().setShadowOffset({-1.5, 0});
    tableBackView->layer().setShadowOpacity(1.0);
    addSlideButtons();
    getData();
}

// Each page has the button that slides to the other one, halfway down its edge.
void ItemMoreEyeView::addSlideButtons() {
    const double y = (pageHeight() - kButtonHeight) / 2;
    leftBtn_ = createNewWithByImgName("YTBtnSlideLeft");
    leftBtn_->setFrame(Rect::make(320 - kButtonWidth, y, kButtonWidth, kButtonHeight));
    leftBtn_->setAlpha(kButtonAlpha);
    // The button belongs to this view's own tree and keeps the action, so a strong reference here
    // would keep the view alive for good.
    setClickAction(*leftBtn_, [weak = weakOf(*this)] {
        if (auto self = weak.lock()) self->slideLeft();
    });
    tableBackView->addSubview(leftBtn_);
    rightBtn_ = createNewWithByImgName("YTBtnSlideRight");
    // The frame is in the map page's coordinates: x = 0 there is 320 in the scroll view, the edge
    // next to the list.
    rightBtn_->setFrame(Rect::make(0, y, kButtonWidth, kButtonHeight));
    rightBtn_->setAlpha(kButtonAlpha);
    setClickAction(*rightBtn_, [weak = weakOf(*this)] {
        if (auto self = weak.lock()) self->slideRight();
    });
    mapView_->addSubview(rightBtn_);
}

// Regions keep the order in which they first appear, and cameras keep their order within a region.
// Cameras from regions A, B, A give A with two and B with one. Cameras without a region share one
// group with an empty name.
void ItemMoreEyeView::getData() {
    std::vector<std::shared_ptr<ItemMoreEyeViewRegionItem>> regions;
    const auto cameras = EtyModal::sharedModal().localtrafficDatas();
    for (const auto& camera : cameras ? *cameras : EtyTrafficEyesList{}) {
        // Null entries are dropped here because the map page reads the fields of each camera it is
        // given without a check.
        if (!camera) continue;
        const int found = findRegionWithEyes(*camera, regions);
        if (found >= 0) {
            regions[static_cast<size_t>(found)]->eyesArray.push_back(camera);
            continue;
        }
        auto region = std::make_shared<ItemMoreEyeViewRegionItem>();
        region->regionName = camera->region.value_or("");
        region->eyesArray.push_back(camera);
        regions.push_back(std::move(region));
    }
    setRegionArray(std::move(regions));
}

int ItemMoreEyeView::findRegionWithEyes(
    const EtyTrafficEyes& eyes, const std::vector<std::shared_ptr<ItemMoreEyeViewRegionItem>>& regions) {
    // A missing region must fall back to the same text as in getData, or each camera without one
    // would start a group of its own.
    const std::string region = eyes.region.value_or("");
    for (size_t index = 0; index < regions.size(); ++index) {
        if (regions[index]->regionName == region) return static_cast<int>(index);
    }
    return -1;
}

void ItemMoreEyeView::setRegionArray(std::vector<std::shared_ptr<ItemMoreEyeViewRegionItem>> regions) {
    // Stored before the reload, since the table's data source methods read regionArray_.
    regionArray_ = std::move(regions);
    tbDataTableView->reloadData();
    mapView_->setPOIWithLists(regionArray_);
}

// Named for the way the content moves: the pages go left and the map comes into view. slideRight
// brings the list back.
void ItemMoreEyeView::slideLeft() {
    slideTo(320);
}

void ItemMoreEyeView::slideRight() {
    slideTo(0);
}

void ItemMoreEyeView::slideTo(double offset) {
    GlobalFunction::proccessAnimation(
        [this, offset] {
            scollView->setContentOffset({offset, 0});
        },
        static_cast<float>(kSlideSeconds));
}

// The list page is shown even when the index turns out to be outside the data; only the scrolling
// is left out.
void ItemMoreEyeView::setSelectEyeWithNumber(int row, int section) {
    slideRight();
    // The section has to be checked before the rows are counted, because numberOfRowsInSection
    // throws std::out_of_range for a section that does not exist.
    if (section < 0 || section >= numberOfSectionsInTableView(*tbDataTableView)) return;
    if (row < 0 || row >= numberOfRowsInSection(*tbDataTableView, section)) return;
    tbDataTableView->scrollToRowAtIndexPath({section, row}, TableViewScrollPosition::Top, true);
}

int ItemMoreEyeView::numberOfSectionsInTableView(TableView&) {
    return static_cast<int>(regionArray_.size());
}

int ItemMoreEyeView::numberOfRowsInSection(TableView&, int section) {
    return static_cast<int>(regionArray_.at(static_cast<size_t>(section))->eyesArray.size());
}

// A region "A" with two cameras is headed "A（2个）".
std::optional<std::string> ItemMoreEyeView::titleForHeaderInSection(TableView&, int section) {
    const auto& region = *regionArray_.at(static_cast<size_t>(section));
    return region.regionName + "（" + std::to_string(region.eyesArray.size()) + "个）";
}

std::shared_ptr<TableViewCell> ItemMoreEyeView::cellForRowAtIndexPath(TableView&, IndexPath path) {
    // A new cell is made for each request, so no state from another row can be left on it.
    auto cell = CellEtyDigitalPolice::inits();
    cell->setAttachObj(
        regionArray_.at(static_cast<size_t>(path.section))->eyesArray.at(static_cast<size_t>(path.row)));
    return cell;
}

void ItemMoreEyeView::didSelectRowAtIndexPath(TableView& table, IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    // The path can be passed on unchanged because the map's lists were built from the same regions
    // in the same order.
    mapView_->setSelectPOIWithNumber(path.row, path.section);
    slideLeft();
}
