/*
 * Lists the shared example route and the user's own routes in a two-section table. The controller
 * calls getData and getDemoData; their answers go through setMyRouteEtys and showDemo, which store
 * the data and reload the table. Each load has its own generation counter, so the two never cancel
 * each other. The cell and selection methods then work from demoEty_ and myRouteEtys_ alone.
 */
#include "cameras/MyRouteListView.h"

#include "api/GlobalDatas.h"
#include "cameras/CreateMyRouteViewController.h"
#include "cameras/MyRouteViewController.h"
#include "model/GlobalFunction.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/TableViewCell.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Palette.h"
#include "ui/WeakOf.h"

using namespace platform;

namespace {

constexpr const char* kCellID = "MyRouteListViewCell";
constexpr double kRowHeight = 44;

void buildMyRouteListView(NibObjects& objects) {
    auto list = std::make_shared<MyRouteListView>();
    list->setFrame(Rect::make(0, 0, 320, 416));
    auto table = std::make_shared<TableView>(list->bounds());
    table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    list->addSubview(table);
    list->setTheTableView(table);
    list->actV = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::Gray);
    list->actV->setCenter({300, 22});
    list->addSubview(list->actV);
    objects.addTopLevelObject(list);
}

const NibRegistration kMyRouteListViewLayout{MyRouteListView::kClassName, buildMyRouteListView};

}  // namespace

// The loads start when the screen comes on (its controller asks each time), so one visit asks once.
void MyRouteListView::awakeFromNib() {
    View::awakeFromNib();
    // Made before the table gets its data source, because the first row reads demoEty_ without a
    // check. It has no name until showDemo fills it, so that row is blank at first.
    demoEty_ = EtyMyRoute::createNew(std::nullopt, "1");
    theTableView_->setBackgroundColor(Palette::pageGround());
    theTableView_->setScrollEnabled(false);
    theTableView_->setDataSource(this);
    theTableView_->setDelegate(this);
}

void MyRouteListView::getData() {
    // An answer counts only while its number is still the latest: if load 2 starts before load 1
    // answers, answer 1 is dropped. A null answer leaves the routes on show alone.
    const int generation = ++routesGeneration_;
    GlobalDatas::getAllMyRoute({.completed = [weak = weakOf(*this), generation](auto routes) {
        auto self = weak.lock();
        if (self && generation == self->routesGeneration_ && routes) self->setMyRouteEtys(*routes);
    }});
}

void MyRouteListView::setMyRouteEtys(EtyMyRouteList routes) {
    myRouteEtys_ = std::move(routes);
    theTableView_->reloadData();
}

void MyRouteListView::getDemoData() {
    const int generation = ++demoGeneration_;
    actV->startAnimating();
    theTableView_->setUserInteractionEnabled(false);
    // Gives the list only if it still exists and this load is the latest, so a superseded load
    // neither shows its route nor stops the indicator and frees the touches while the newer one
    // runs.
    auto current = [weak = weakOf(*this), generation]() -> std::shared_ptr<MyRouteListView> {
        auto self = weak.lock();
        return self && generation == self->demoGeneration_ ? self : nullptr;
    };
    GlobalDatas::getDemoRouteCCTVWithRouteName(
        demoEty_, {.completed =
                       [current](DemoRouteResult demo) {
                           if (auto self = current()) self->showDemo(demo);
                       },
                   .finally =
                       [current] {
                           if (auto self = current()) {
                               self->theTableView_->setUserInteractionEnabled(true);
                               self->actV->stopAnimating();
                           }
                       }});
}

// The example stays the same object from load to load; only its name and cameras are replaced.
void MyRouteListView::showDemo(const DemoRouteResult& demo) {
    demoEty_->myRouteName = demo.routeName;
    demoEty_->myRouteCCTVEtys = demo.list;
    theTableView_->reloadData();
}

int MyRouteListView::numberOfRowsInSection(TableView&, int section) {
    return section == 0 ? 1 : kRouteRows;
}

std::optional<std::string> MyRouteListView::titleForHeaderInSection(TableView&, int section) {
    if (section == 0) return "示例：";
    return std::nullopt;
}

std::optional<double> MyRouteListView::heightForRowAtIndexPath(TableView&, IndexPath) {
    return kRowHeight;
}

std::shared_ptr<TableViewCell> MyRouteListView::cellForRowAtIndexPath(TableView& table, IndexPath indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier(kCellID);
    if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, kCellID);
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    Label& text = cell->textLabel();
    text.setFont(Font::systemFont(17));
    // Set on each use, since a reused cell may still be grey from a row that offered a new route.
    text.setTextColor(Color{0, 0, 0, 1});
    // With two routes, rows 0 and 1 show their names and row 2 reads "创建我的路线 3", up to 6 in the
    // last row. A seventh route would have no row.
    const size_t row = size_t(indexPath.row);
    if (indexPath.section == 0) {
        text.setText(demoEty_->myRouteName.value_or(""));
    } else if (row < myRouteEtys_.size()) {
        text.setText(myRouteEtys_[row] ? myRouteEtys_[row]->myRouteName.value_or("") : "");
    } else {
        text.setText("创建我的路线 " + std::to_string(row + 1));
        text.setTextColor(Color::white(0.67, 1));
    }
    return cell;
}

void MyRouteListView::didSelectRowAtIndexPath(TableView& table, IndexPath indexPath) {
    openRow(indexPath);
    table.deselectRowAtIndexPath(indexPath, true);
}

// Splits the rows just as cellForRowAtIndexPath does, so a row opens what its text says; the two
// must change together.
void MyRouteListView::openRow(IndexPath indexPath) {
    const size_t row = size_t(indexPath.row);
    if (indexPath.section == 0) {
        GlobalNaviAction::PushController(MyRouteViewController::initExamplewithMyRouteEty(demoEty_));
    } else if (row < myRouteEtys_.size()) {
        GlobalNaviAction::PushController(MyRouteViewController::initwithMyRouteEty(myRouteEtys_[row]));
    } else {
        GlobalNaviAction::PushController(CreateMyRouteViewController::inits());
    }
}
