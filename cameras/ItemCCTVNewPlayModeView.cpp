/*
 * Plays the snapshots of a chosen source of cameras as a pager that can turn its own pages. A tap
 * in the source list, a road from the side list or a delayed first choice sets
 * currentSelectedTempEty and starts loadCameras; its answer fills cctvlist and calls
 * configeration, which builds a new pager for the current showMode. Pages are made and recycled on
 * demand through pageViewFor, and selectPage2Control loads the pictures of the page reached.
 * loadGeneration_ lets the newest load win, and markIndex tells configeration which page to open,
 * with -1 for a new list.
 */
#include "cameras/ItemCCTVNewPlayModeView.h"

#include "api/GlobalDatas.h"
#include "cameras/CellEtyRoad.h"
#include "cameras/CreateMyRouteViewController.h"
#include "cameras/ItemCCTVView.h"
#include "cameras/MyRouteViewController.h"
#include "model/EtyModal.h"
#include "model/GlobalFunction.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/touch/TapGestureRecognizer.h"
#include "platform/ui/view/Autoresizing.h"
#include "platform/ui/view/Screen.h"
#include "ui/GlobalNaviAction.h"
#include "ui/ImageUrlView.h"
#include "ui/Inits.h"
#include "ui/PageScrollView2.h"
#include "ui/Palette.h"
#include "ui/StringCategory.h"
#include "ui/ViewCategory.h"
#include "ui/ViewFrame.h"
#include "ui/WeakOf.h"
#include "ui/ZelExpanderHelper.h"
#include "ui/ZelHudView.h"
#include "ui/ZelTableView.h"

using namespace platform;

namespace {

constexpr double kPlayModeWidth = 320;
constexpr double kPlayModeNavigationHeight = 64;
constexpr double kTitleLineHeight = 28;
constexpr double kPlayStripHeight = 30;
constexpr double kSourceRowHeight = CellEtyRoad::kHeight;
constexpr double kRoadRowHeight = 41.6;
constexpr double kTileGap = 3;
constexpr double kCounterWidth = 64;  // room for "12/34页" at the right end of the title line
constexpr const char* kNearTitle = "附近监控照片";
constexpr const char* kRoadsTitle = "道路监控";

std::shared_ptr<Label> makeLabel(Rect frame, Font font, Color colour, std::string text = {}) {
    auto label = std::make_shared<Label>(frame);
    label->setFont(font);
    label->setTextColor(colour);
    label->setBackgroundColor(Color::clear());
    label->setText(std::move(text));
    return label;
}

// The dark top panel holds the title line, the pictures and the play strip under them; the source
// list fills the rest. A short screen gets lower pictures so its four source rows still fit.
void buildItemCCTVNewPlayModeView(NibObjects& objects) {
    auto view = std::make_shared<ItemCCTVNewPlayModeView>();
    const double height = Screen::mainBounds().height() - kPlayModeNavigationHeight;
    // The panel is 28 + 240 + 30 = 298 points high on a tall screen and 254 on a short one; on a
    // 480-point screen that leaves 480 - 64 - 254 = 162 points for the source list.
    const double pictureHeight = GlobalFunction::checkIsIPhone5State() ? 240 : 196;
    const double panelHeight = kTitleLineHeight + pictureHeight + kPlayStripHeight;
    view->setFrame(Rect::make(0, 0, kPlayModeWidth, height));
    const Color page = Palette::pageGround();
    view->setBackgroundColor(page);

    view->backContainerView = std::make_shared<View>(view->bounds());
    view->backContainerView->setBackgroundColor(page);
    view->backContainerView->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    view->topContainerV = std::make_shared<View>(Rect::make(0, 0, kPlayModeWidth, panelHeight));
    view->middleContainerV = std::make_shared<View>(Rect::make(0, 0, kPlayModeWidth, kTitleLineHeight));
    view->lbNames = makeLabel(Rect::make(8, 4, 200, 20), Font::boldSystemFont(14), Color::white(1, 1));
    view->lbTickCount =
        makeLabel(Rect::make(8, 4, 20, 20), Font::boldSystemFont(15), Color::white(1, 1), "5");
    view->middleContainerV->addSubview(view->lbTickCount);
    view->middleContainerV->addSubview(view->lbNames);
    view->cctvBackView =
        std::make_shared<View>(Rect::make(0, kTitleLineHeight, kPlayModeWidth, pictureHeight));
    view->cctvBackView->setBackgroundColor(Color{0, 0, 0, 1});
    view->actGetData = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::WhiteLarge);
    // The spinner is a sibling of cctvBackView, so it takes the centre of that view's frame, not
    // of its bounds. Added after it, the spinner also stays above the pager, which goes inside
    // cctvBackView.
    view->actGetData->setCenter(view->cctvBackView->frame().center());
    const double strip = kTitleLineHeight + pictureHeight;
    view->btnPlay = std::make_shared<Button>(Rect::make(6, strip + 3, 24, 24));
    view->btnPlay->setImage(imageValue("HomeCellPlay"));
    view->lbTipAuto = makeLabel(Rect::make(38, strip + 6, 200, 18), Font::systemFont(13), Color::white(1, 1),
                                "自动播放中，每5秒翻页");
    for (const auto& child : std::initializer_list<std::shared_ptr<View>>{
             view->middleContainerV, view->cctvBackView, view->actGetData, view->btnPlay, view->lbTipAuto})
        view->topContainerV->addSubview(child);

    view->tbView =
        std::make_shared<TableView>(Rect::make(0, panelHeight, kPlayModeWidth, height - panelHeight));
    view->tbView->setRowHeight(kSourceRowHeight);
    view->tbView->setAutoresizingMask(AutoresizingFlexibleHeight);
    view->backContainerView->addSubview(view->topContainerV);
    view->backContainerView->addSubview(view->tbView);

    view->tbRoadContainerView = std::make_shared<View>(Rect::make(0, 0, kPlayModeWidth, height));
    view->tbRoadContainerView->setBackgroundColor(Color::white(1, 1));
    view->tbRoadContainerView->setAutoresizingMask(AutoresizingFlexibleHeight);
    // Order matters: the road list goes in first and is covered by the back container until that
    // slides away.
    view->addSubview(view->tbRoadContainerView);
    view->addSubview(view->backContainerView);
    objects.addTopLevelObject(view);
}

const NibRegistration kItemCCTVNewPlayModeViewLayout{ItemCCTVNewPlayModeView::kClassName,
                                                     buildItemCCTVNewPlayModeView};

bool isKind(const std::shared_ptr<EtyRoad>& road, const char* kind) {
    return road && road->tempMarkType == kind;
}

// A source row is represented by a road record whose tempMarkType tells its kind. Callers get a
// newly made record, so sources are compared by kind and by ID or name, not by pointer.
std::shared_ptr<EtyRoad> makeSource(const char* kind, std::optional<std::string> name,
                                    std::optional<std::string> id) {
    auto road = EtyRoad::createNew(std::move(name));
    road->roadID = std::move(id);
    road->tempMarkType = kind;
    return road;
}

DelayKey preSelectKey(const void* target, int row) {
    return {target, "preSelectRowAction", std::to_string(row)};
}

}  // namespace

ItemCCTVNewPlayModeView::~ItemCCTVNewPlayModeView() {
    // Delayed choices are keyed by this object's address, so they are withdrawn while that address
    // is still its own.
    RunLoop::main().cancelPerformsOfTarget(this);
}

std::shared_ptr<ItemCCTVNewPlayModeView> ItemCCTVNewPlayModeView::initView() {
    auto view = inits<ItemCCTVNewPlayModeView>();
    if (!view) return nullptr;
    view->initLbNameLeft = static_cast<float>(static_cast<int>(left(*view->lbNames)));
    view->confiUI();
    view->initPlayElement();
    const bool tall = GlobalFunction::checkIsIPhone5State();
    // A tall screen has 3 route slots and 5 rows, a short one 2 and 4: the nearby row, the route
    // slots, then the roads row. The counts are set before getMyRouteData, whose reloads may ask
    // for cells.
    view->myRouteCount = tall ? 3 : 2;
    view->totalRowCount = view->myRouteCount + 2;
    view->getMyRouteData();
    view->getAllRoads();
    return view;
}

void ItemCCTVNewPlayModeView::confiUI() {
    lbNames->setText("");
    topContainerV->setBackgroundColor(Color::white(0.05, 1));
    middleContainerV->setBackgroundColor(Color::clear());

    tbRoadContainerView->setFrame(
        Rect::make(kRoadListWidth, top(*tbRoadContainerView), kRoadListWidth, height(*tbRoadContainerView)));
    tbRoadContainerView->layer().setBorderColor(Color::white(0.6, 1));
    tbRoadContainerView->layer().setBorderWidth(1);
    insertSubviewBelow(tbRoadContainerView, backContainerView.get());

    tbRoadView = std::make_shared<ZelTableView>(tbRoadContainerView->bounds());
    setFullAdjust(*tbRoadView);
    tbRoadView->sectionArrays = [this](int) { return makeSectionArray(attachAllRoads); };
    tbRoadView->proccessCellBlock = [this](const ZelRowObject& row) -> std::shared_ptr<TableViewCell> {
        const auto road = row.as<EtyRoad>();
        auto cell = CellEtyRoad::inits();
        cell->changePlayModeStyle();
        cell->setAttachObj(road);
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        // Names are compared when both sides have one; two missing names would otherwise be equal
        // and mark a nameless road.
        if (road && road->roadName && currentSelectedTempEty && currentSelectedTempEty->roadName &&
            road->roadName == currentSelectedTempEty->roadName)
            cell->changeSelectState();
        return cell;
    };
    tbRoadView->proccessCellHeightBlock = [](const ZelRowObject&) { return kRoadRowHeight; };
    tbRoadView->proccessClickBlock = [this](const ZelRowObject& row) { selectRoad(row.as<EtyRoad>()); };
    tbRoadContainerView->addSubview(tbRoadView);
    tbRoadView->showShape();

    overlayView = std::make_shared<View>(bounds());
    GlobalFunction::proccessLayerBorder(*overlayView, Color{0, 0, 0, 150 / 255.0}, Color::clear(), 0, 0);
    setBackdropTapAction(*overlayView, [weak = weakOf(*this)] {
        if (const auto self = weak.lock()) self->unExpandRoadSelect();
    });
    confiRoadSelect();

    btnPlay->addTarget(this, ControlEventTouchUpInside, [this](Control&) { proccessPlayClick(); });
}

void ItemCCTVNewPlayModeView::reloadLists() {
    tbRoadView->reloadData();
    tbView->reloadData();
}

// The title measures its text on one line up to the counter at the right end of the line.
void ItemCCTVNewPlayModeView::fitTitle() {
    // sizeToFit shrinks the label to its last text, so the full width has to be given back first:
    // 320 - 8 - 64 = 248 points with the laid-out frames.
    setWidth(*lbNames, static_cast<float>(width(*middleContainerV) - left(*lbNames) - kCounterWidth));
    lbNames->sizeToFit();
}

void ItemCCTVNewPlayModeView::showTitle(const std::string& title) {
    // Kept apart from the label, because one-picture pages overwrite the label with camera names
    // and adjustLB needs the source's title again in the four-picture mode.
    currentTempTitle = title;
    lbNames->setText(title);
    fitTitle();
}

// ---- Routes and the first choice ----

void ItemCCTVNewPlayModeView::getMyRouteData() {
    actGetData->startAnimating();
    reloadLists();
    GlobalDatas::getAllMyRoute({
        .completed =
            [weak = weakOf(*this)](SharedRecordList<EtyMyRoute> routes) {
                const auto self = weak.lock();
                if (!self) return;
                self->myRouteList = routes ? *routes : EtyMyRouteList{};
                self->tbView->setDataSource(self.get());
                self->tbView->setDelegate(self.get());
                self->reloadLists();
                // A row reported by a route screen comes before the default. With -1, as after a
                // deletion, the nearby source is chosen if the position is known, and otherwise
                // the user has to choose.
                if (self->tempSelectRowIndx != -1)
                    self->preSelectRow(self->tempSelectRowIndx);
                else if (EtyModal::sharedModal().beenGetLocation)
                    self->preSelectNear();
            },
        .failure =
            [weak = weakOf(*this)](Json) {
                if (const auto self = weak.lock()) self->reloadLists();
            },
        .offline =
            [weak = weakOf(*this)] {
                if (const auto self = weak.lock()) self->reloadLists();
            },
        .finally =
            [weak = weakOf(*this)] {
                if (const auto self = weak.lock()) self->actGetData->stopAnimating();
            },
    });
}

void ItemCCTVNewPlayModeView::preSelectNear() {
    const DelayKey key{this, "preSelectNearAction", ""};
    // Two answers close together would otherwise queue two taps; dropping the earlier one leaves a
    // single pending choice.
    RunLoop::main().cancelPerform(key);
    RunLoop::main().performAfterDelay(key, kPreSelectDelay, [weak = weakOf(*this)] {
        if (const auto self = weak.lock()) self->selectSourceRow(0);
    });
}

// A row that lost its route meanwhile (deleted on another screen) is not tapped: that would open the
// route editor by itself.
void ItemCCTVNewPlayModeView::preSelectRow(int row) {
    RunLoop::main().cancelPerform(preSelectKey(this, row));
    RunLoop::main().performAfterDelay(preSelectKey(this, row), kPreSelectDelay, [weak = weakOf(*this), row] {
        const auto self = weak.lock();
        if (self && row - 1 < static_cast<int>(self->myRouteList.size())) self->selectSourceRow(row);
    });
}

// ---- The source list ----

std::shared_ptr<TableViewCell> ItemCCTVNewPlayModeView::cellForRowAtIndexPath(TableView&, IndexPath path) {
    const int row = path.row;
    auto cell = CellEtyRoad::inits();
    cell->changePlayModeStyle();
    std::shared_ptr<EtyRoad> road;
    bool selected = false;
    // With 5 rows and one route, row 0 is nearby, row 1 the route, rows 2 and 3 offer a new route
    // and row 4 opens the roads. selectSourceRow divides the rows in the same way, so a change to
    // one needs the same change in the other.
    if (row == 0) {
        road = makeSource(EtyRoad::kMarkNear, kNearTitle, std::nullopt);
        selected = isKind(currentSelectedTempEty, EtyRoad::kMarkNear);
    } else if (row == totalRowCount - 1) {
        selected = isKind(currentSelectedTempEty, EtyRoad::kMarkRoad);
        const std::string title =
            selected ? std::string(kRoadsTitle) + "(" + currentSelectedTempEty->roadName.value_or("") + ")"
                     : kRoadsTitle;
        road = makeSource(EtyRoad::kMarkRoad, title, std::nullopt);
    } else if (row - 1 < static_cast<int>(myRouteList.size())) {
        const auto route = myRouteList[size_t(row - 1)];
        road = makeSource(EtyRoad::kMarkRoute, route->myRouteName, route->myRouteID);
        selected = isKind(currentSelectedTempEty, EtyRoad::kMarkRoute) &&
                   GlobalFunction::checkSaveIsEqualToString(currentSelectedTempEty->roadID, route->myRouteID);
        if (selected) {
            // The edit action is given to the selected route's row alone. It keeps the row number,
            // so that the same row can be chosen again after the route is renamed or changed.
            cell->editClickAction = [weak = weakOf(*this), route, row] {
                if (const auto self = weak.lock()) self->openRoutePage(route, row);
            };
            cell->changeEditBtn();
        }
    } else {
        road = makeSource(EtyRoad::kMarkAddRoute, std::nullopt, std::nullopt);
    }
    cell->setAttachObj(road);
    if (isKind(road, EtyRoad::kMarkAddRoute)) cell->changeAddMyRouteState();
    if (isKind(road, EtyRoad::kMarkNear) || isKind(road, EtyRoad::kMarkRoute))
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    if (selected) cell->changeSelectState();
    return cell;
}

void ItemCCTVNewPlayModeView::didSelectRowAtIndexPath(TableView& table, IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    selectSourceRow(path.row);
}

void ItemCCTVNewPlayModeView::selectSourceRow(int row) {
    // Tested before the routes: with four routes and 5 rows, row 4 would otherwise pass as the
    // fourth route, since 4 - 1 < 4.
    if (row == totalRowCount - 1) {
        expandRoadSelect();
        return;
    }
    if (row == 0) {
        chooseNear();
    } else if (row - 1 < static_cast<int>(myRouteList.size())) {
        chooseRoute(myRouteList[size_t(row - 1)]);
    } else {
        openRouteEditor();
        return;
    }
    reloadLists();
}

void ItemCCTVNewPlayModeView::chooseNear() {
    if (!EtyModal::sharedModal().beenGetLocation) {
        EtyModal::proccessQueryWithAlertContent("尚未定位成功");
        return;
    }
    // Choosing the source already on screen does nothing, but once cctvlist has been reset, as
    // after a failed replacement, the same tap loads again.
    if (cctvlist && isKind(currentSelectedTempEty, EtyRoad::kMarkNear)) return;
    showTitle(kNearTitle);
    markIndex = -1;
    stopPlayAction();
    currentSelectedTempEty = makeSource(EtyRoad::kMarkNear, kNearTitle, std::nullopt);
    getNearCCTVData();
}

void ItemCCTVNewPlayModeView::chooseRoute(const std::shared_ptr<EtyMyRoute>& route) {
    // The kind is checked along with the ID because a chosen road carries an ID too, and it could
    // equal the route's.
    if (cctvlist && isKind(currentSelectedTempEty, EtyRoad::kMarkRoute) &&
        GlobalFunction::checkSaveIsEqualToString(currentSelectedTempEty->roadID, route->myRouteID))
        return;
    showTitle(route->myRouteName.value_or(""));
    markIndex = -1;
    stopPlayAction();
    currentSelectedTempEty = makeSource(EtyRoad::kMarkRoute, route->myRouteName, route->myRouteID);
    getMyRouteData(route);
}

// Suppose two routes are listed. The finished editor reports row 3, the routes are fetched again,
// and preSelectRow taps row 3 once the new list holds three; if it still holds two, 3 - 1 < 2
// fails and nothing is tapped.
void ItemCCTVNewPlayModeView::openRouteEditor() {
    auto editor = CreateMyRouteViewController::inits();
    editor->changeStyleType(1);
    editor->addRouteCompleted = [weak = weakOf(*this)] {
        // The new route comes last, in the row after the routes listed now.
        if (const auto self = weak.lock())
            self->routeScreenReported(static_cast<int>(self->myRouteList.size()) + 1);
    };
    stopPlayAction();
    GlobalNaviAction::PushController(editor);
    // Neither chooseNear nor chooseRoute recognises this kind as its own, so going back to the
    // former source loads it again instead of returning early.
    currentSelectedTempEty = makeSource(EtyRoad::kMarkAddRoute, std::nullopt, std::nullopt);
}

void ItemCCTVNewPlayModeView::openRoutePage(const std::shared_ptr<EtyMyRoute>& route, int row) {
    auto page = MyRouteViewController::initwithMyRouteEty(route);
    page->changeStyleType(1);
    const auto reselect = [weak = weakOf(*this), row] {
        if (const auto self = weak.lock()) self->routeScreenReported(row);
    };
    page->changeNameCompleted = reselect;
    page->changeRouteCompleted = reselect;
    page->deleteCompleted = [weak = weakOf(*this)] {
        if (const auto self = weak.lock()) self->routeScreenReported(-1);
    };
    stopPlayAction();
    GlobalNaviAction::PushController(page);
}

void ItemCCTVNewPlayModeView::routeScreenReported(int rowToSelect) {
    // After a rename or a changed route, the delayed tap would otherwise find its source already
    // chosen and return early, leaving the cameras from before the change.
    cctvlist.reset();
    if (parentV) GlobalNaviAction::PopViewControllerToController(parentV->parentNaviCommoncontroller(), true);
    tempSelectRowIndx = rowToSelect;
    getMyRouteData();
}

// ---- The road list ----

void ItemCCTVNewPlayModeView::getAllRoads() {
    GlobalDatas::getAllRoad({
        .completed =
            [weak = weakOf(*this)](SharedRecordList<EtyRoad> roads) {
                const auto self = weak.lock();
                if (!self) return;
                self->attachAllRoads = roads ? *roads : EtyRoadList{};
                self->tbRoadView->reloadData();
            },
    });
}

// The dimmed panel slides out to the left and uncovers the road list on the right.
void ItemCCTVNewPlayModeView::confiRoadSelect() {
    roadSelect = std::make_unique<ZelExpanderHelper>();
    roadSelect->animateDuration = float(kRoadListSeconds);
    roadSelect->expandInitAction = [this] {
        // The overlay takes the current bounds at each opening and starts transparent, so
        // expandAction can fade it in. As a child of the back container it slides along with the
        // panel.
        overlayView->setFrame(bounds());
        overlayView->setAlpha(0);
        backContainerView->addSubview(overlayView);
    };
    roadSelect->expandAction = [this] {
        // The panel's left edge plus its width comes to kRoadListWidth, so its right edge stops
        // exactly where confiUI placed the road list. The dimmed strip that remains visible takes
        // the tap that closes the list.
        setLeft(*backContainerView, -(width(*backContainerView) - kRoadListWidth));
        overlayView->setAlpha(1);
    };
    roadSelect->unexpandAction = [this] {
        setLeft(*backContainerView, 0);
        overlayView->setAlpha(0);
    };
    roadSelect->unexpandCompletedAction = [this] { overlayView->removeFromSuperview(); };
}

void ItemCCTVNewPlayModeView::expandRoadSelect() {
    roadSelect->expand();
}

void ItemCCTVNewPlayModeView::unExpandRoadSelect() {
    roadSelect->unexpand();
}

void ItemCCTVNewPlayModeView::selectRoad(const std::shared_ptr<EtyRoad>& road) {
    if (!road) return;
    if (isKind(currentSelectedTempEty, EtyRoad::kMarkRoad) &&
        currentSelectedTempEty->roadName == road->roadName)
        return;
    currentSelectedTempEty = makeSource(EtyRoad::kMarkRoad, road->roadName, road->roadID);
    showTitle(road->roadName.value_or(""));
    unExpandRoadSelect();
    markIndex = -1;
    getCCTVListByRoad(road);
    reloadLists();
    stopPlayAction();
}

// ---- Loading a source's cameras ----

void ItemCCTVNewPlayModeView::getNearCCTVData(LoadKind kind) {
    loadCameras(
        [](ListCallbacks<EtyCCTV> callbacks) {
            GlobalDatas::getNearCCTVWithPageSize(100000, 1, 500000000, std::move(callbacks));
        },
        [this](const EtyCCTVList&) { lbNames->setText(kNearTitle); }, kind);
}

void ItemCCTVNewPlayModeView::getMyRouteData(const std::shared_ptr<EtyMyRoute>& route, LoadKind kind) {
    loadCameras(
        [route](ListCallbacks<EtyCCTV> callbacks) {
            GlobalDatas::getRouteCCTVWithRouteName(route, std::move(callbacks));
        },
        [this, route](const EtyCCTVList& cameras) {
            lbNames->setText(route->myRouteName.value_or(""));
            route->myRouteCCTVEtys = std::make_shared<EtyCCTVList>(cameras);
        },
        kind);
}

void ItemCCTVNewPlayModeView::getCCTVListByRoad(const std::shared_ptr<EtyRoad>& road, LoadKind kind) {
    loadCameras(
        [road](ListCallbacks<EtyCCTV> callbacks) { GlobalDatas::getCCTVByRoad(road, std::move(callbacks)); },
        [this, road](const EtyCCTVList&) { showTitle(road->roadName.value_or("")); }, kind);
}

// A new list clears the old one at once; a refetch leaves it on screen, so a failure can keep it there.
void ItemCCTVNewPlayModeView::loadCameras(const CameraRequest& request,
                                          std::function<void(const EtyCCTVList&)> arrived, LoadKind kind) {
    // Say road A loads as 1 and road B as 2. When A's answer arrives, 1 no longer equals
    // loadGeneration_, so its cameras, its failure and its cleanup are ignored and B's spinner
    // keeps turning.
    const int generation = ++loadGeneration_;
    if (kind == LoadKind::Replace) {
        cctvlist.reset();
        // Touches are held from here until the finally callback. That one restores them whatever
        // the kind, so a refetch that overtakes a replacement also gives them back.
        setUserInteractionEnabled(false);
        deletePrePageV();
    }
    actGetData->startAnimating();
    const auto current = [weak = weakOf(*this), generation]() -> std::shared_ptr<ItemCCTVNewPlayModeView> {
        auto self = weak.lock();
        return self && self->loadGeneration_ == generation ? self : nullptr;
    };
    request({
        .completed =
            [current, arrived = std::move(arrived), kind](SharedRecordList<EtyCCTV> cameras) {
                const auto self = current();
                if (!self) return;
                // An empty refetch counts as a failure so that the pictures on screen stay; an
                // empty replacement goes on and builds a pager without pictures.
                if (kind == LoadKind::Refetch && (!cameras || cameras->empty())) {
                    self->loadFailed(kind, "没有数据播放");
                    return;
                }
                arrived(cameras ? *cameras : EtyCCTVList{});
                self->cctvlist = std::make_shared<EtyCCTVList>(cameras ? *cameras : EtyCCTVList{});
                self->configeration();
            },
        .failure =
            [current, kind](Json) {
                if (const auto self = current()) self->loadFailed(kind, "获取失败，已停止自动播放");
            },
        .offline =
            [current, kind] {
                if (const auto self = current()) self->loadFailed(kind, "网络连接失败，已停止自动播放");
            },
        .finally =
            [current] {
                if (const auto self = current()) {
                    self->actGetData->stopAnimating();
                    self->setUserInteractionEnabled(true);
                }
            },
    });
}

void ItemCCTVNewPlayModeView::loadFailed(LoadKind kind, const std::string& refetchToast) {
    // For a replacement the old pager is already gone, so the lists are redrawn and the toast text
    // is unused. A failed refetch keeps the pager and cctvlist and ends the automatic turning.
    if (kind == LoadKind::Replace) {
        reloadLists();
        return;
    }
    stopPlayAction();
    ZelHudView::showWithStatus(refetchToast);
}

// ---- The pager ----

void ItemCCTVNewPlayModeView::deletePrePageV() {
    if (currentpageView) currentpageView->removeFromSuperview();
    // The counter label comes from the pager but stands in the title line, so removing the pager
    // does not take it away.
    if (currentNaviLB) currentNaviLB->removeFromSuperview();
    currentpageView.reset();
    currentNaviLB.reset();
}

void ItemCCTVNewPlayModeView::configeration() {
    deletePrePageV();
    const int n = cameraCount();
    if (showMode != 0 && showMode != 1) return;
    // Nine cameras give (9 - 1) / 4 + 1 = 3 pages of four, eight give 2. With none, -1 / 4 is 0 in
    // C++, so there is one page, whose tiles pageViewFor hides.
    const int pages = showMode == 1 ? (n - 1) / 4 + 1 : n;
    const Rect area = cctvBackView->bounds();
    auto pager = std::make_shared<PageScrollView2>(
        area, pages, [weak = weakOf(*this)](std::int64_t page, std::shared_ptr<View> reusable) {
            const auto self = weak.lock();
            return self ? self->pageViewFor(int(page), std::move(reusable)) : nullptr;
        });
    // The tiles of a page that leaves stop loading: their fetches are given up unless another view wants
    // them.
    pager->pageViewGoneBlock = [](std::int64_t, View& page) {
        forEachTile(page, [](const std::shared_ptr<ImageUrlView>& tile) { tile->startOver(); });
    };
    pager->selectPageBlock = [weak = weakOf(*this)](std::int64_t page) {
        if (const auto self = weak.lock()) self->selectPage2Control(static_cast<int>(page));
    };
    // Swipes and tile taps are off while pages turn by themselves; this pager is new, so the state
    // has to be set on it again.
    pager->setUserInteractionEnabled(!isAutoPlaying);
    pager->setBackgroundColor(Color{0, 0, 0, 1});
    // selectPage2Control and tileOf reach the page views through this member, so it is set before
    // the pager is told to raise a page.
    currentpageView = pager;

    currentNaviLB = std::static_pointer_cast<Label>(pager->getNaviLabel().shared_from_this());
    currentNaviLB->setFont(lbNames->font());
    currentNaviLB->setTextColor(Color::white(1, 1));
    currentNaviLB->setTextAlignment(TextAlignment::Right);
    if (showMode == 1) fitTitle();
    middleContainerV->addSubview(currentNaviLB);
    setTop(*currentNaviLB, top(*lbNames));

    if (markIndex == -1) {
        // Raising the page by hand gets its pictures loaded, as no swipe has selected it yet. An
        // empty list has no picture to load.
        if (n > 0) pager->raiseDelegateAction(0);
    } else {
        pager->scrollToIndex(markIndex, true);
        pager->raiseDelegateAction(markIndex);
        pager->proccessLabel();
        adjustLB();
    }
    cctvBackView->addSubview(pager);
    // Loads and changes of mode replace the pager, so automatic turning has to be started anew for
    // the one just added.
    if (isAutoPlaying) startAutoPlaying();
}

int ItemCCTVNewPlayModeView::cameraCount() const {
    return cctvlist ? static_cast<int>(cctvlist->size()) : 0;
}

// A page is a tile of its camera, one a page, or a holder of the tiles of its four cameras, the last
// page's tiles past the list hidden; a page given back takes the cameras of the page that comes.
std::shared_ptr<View> ItemCCTVNewPlayModeView::pageViewFor(int page, std::shared_ptr<View> reusable) {
    const Rect area = cctvBackView->bounds();
    if (showMode == 0) {
        auto tile = std::dynamic_pointer_cast<ImageUrlView>(reusable);
        if (!tile) tile = makeTile(area);
        // The tag is the camera's index in cctvlist. A recycled tile gets a new one here, and the
        // tap action reads it at the time of the tap.
        tile->setTag(page);
        return tile;
    }
    auto holder = reusable;
    if (!holder) {
        holder = std::make_shared<View>(area);
        // In an area 320 points wide the tiles are (320 - 3) / 2 = 158.5 wide and the right column
        // starts at 161.5; k counts across first, then down.
        const double w = static_cast<float>((area.width() - kTileGap) * 0.5);
        const double h = static_cast<float>((area.height() - kTileGap) * 0.5);
        for (int k = 0; k < 4; ++k)
            holder->addSubview(
                makeTile(Rect::make(k % 2 ? w + kTileGap : 0, k / 2 ? h + kTileGap : 0, w, h)));
    }
    int camera = page * 4;
    forEachTile(*holder, [&](const std::shared_ptr<ImageUrlView>& tile) {
        tile->setTag(camera);
        // Page 2 of nine cameras gets tags 8 to 11; 8 stays visible and 9, 10 and 11 are hidden.
        // Setting it both ways matters, as a recycled holder may have had hidden tiles before.
        tile->setHidden(camera++ >= cameraCount());
    });
    return holder;
}

void ItemCCTVNewPlayModeView::forEachTile(View& page, const TileAction& action) {
    // A one-picture page is itself the tile, while a holder has its tiles as subviews, so callers
    // need not look at showMode.
    if (dynamic_cast<ImageUrlView*>(&page))
        return action(std::static_pointer_cast<ImageUrlView>(page.shared_from_this()));
    for (const auto& child : page.subviews())
        if (auto tile = std::dynamic_pointer_cast<ImageUrlView>(child)) action(tile);
}

std::shared_ptr<ImageUrlView> ItemCCTVNewPlayModeView::makeTile(Rect frame) {
    auto tile = std::make_shared<ImageUrlView>(frame);
    tile->setUserInteractionEnabled(true);
    // The tile owns this action, so a strong pointer to the tile in it would keep the tile alive
    // for ever.
    GlobalFunction::proccessTapAction(*tile, [weak = weakOf(*this), shown = std::weak_ptr(tile)] {
        const auto self = weak.lock();
        const auto tapped = shown.lock();
        if (self && tapped) self->imgUrlViewTapClick(tapped->tag());
    });
    tile->setClipsToBounds(true);
    // A short screen's tiles are wider than a snapshot: the picture keeps its aspect on black.
    tile->setContentMode(ContentMode::ScaleAspectFit);
    tile->setBackgroundColor(Color{0, 0, 0, 1});
    tile->layer().setBorderColor(Color::white(1, 1));
    tile->layer().setBorderWidth(0.7);
    tile->layer().setCornerRadius(1.7);
    return tile;
}

// Camera 6 in the four-picture mode is on page 6 / 4 = 1, at subview 6 % 4 = 2, which relies on
// the holder keeping its tiles in the order they were added. The result is null for a page that
// has no view at the moment.
std::shared_ptr<ImageUrlView> ItemCCTVNewPlayModeView::tileOf(int camera) const {
    if (!currentpageView || camera < 0 || camera >= cameraCount()) return nullptr;
    const auto page = currentpageView->pageView(showMode == 1 ? camera / 4 : camera);
    if (!page) return nullptr;
    if (showMode == 0) return std::dynamic_pointer_cast<ImageUrlView>(page);
    return std::dynamic_pointer_cast<ImageUrlView>(page->subviews()[size_t(camera % 4)]);
}

std::vector<std::shared_ptr<ImageUrlView>> ItemCCTVNewPlayModeView::tilesWithViews() const {
    std::vector<std::shared_ptr<ImageUrlView>> tiles;
    if (!currentpageView) return tiles;
    for (const auto& [page, view] : currentpageView->pageViews())
        forEachTile(*view, [&](const std::shared_ptr<ImageUrlView>& tile) {
            // Hidden tiles carry a tag past the end of the list, so callers that look up the
            // camera by tag must not get them.
            if (!tile->isHidden()) tiles.push_back(tile);
        });
    return tiles;
}

void ItemCCTVNewPlayModeView::selectPage2Control(int page) {
    if (!currentpageView || cameraCount() == 0) return;
    adjustLB();
    const int first = showMode == 1 ? page * 4 : page;
    // The last page may be short: with nine cameras page 2 runs from 8 to min(8, 11) = 8.
    const int last = showMode == 1 ? std::min(cameraCount() - 1, page * 4 + 3) : page;
    for (int i = first; i <= last; ++i) loadTile(i);
}

// Cache first, then the network; a tile with its picture, or on its way to one, is left alone, and a
// camera whose page has no view yet loads when its page is reached.
void ItemCCTVNewPlayModeView::loadTile(int index) {
    const auto tile = tileOf(index);
    if (!tile || tile->beenGetImage() || tile->isGetting()) return;
    // tileOf has returned null for an index outside cctvlist, so the lookup here is in range.
    EtyModal::proccessImgUrlView(tile, (*cctvlist)[size_t(index)]->cctvURL);
}

void ItemCCTVNewPlayModeView::adjustLB() {
    if (showMode == 1) {
        lbNames->setText(currentTempTitle);
    } else if (currentpageView && cctvlist) {
        const int index = currentpageView->getCurrentIndex();
        if (index >= 0 && index < static_cast<int>(cctvlist->size())) {
            const auto& camera = *(*cctvlist)[size_t(index)];
            lbNames->setText(camera.roadName.value_or("") + ":" + camera.cctvName.value_or(""));
        }
    }
    if (currentNaviLB) {
        currentNaviLB->setFont(lbNames->font());
        // The counter label covers the whole line less 8 points, and right alignment puts its text
        // at the end, clear of the fitted title.
        currentNaviLB->setFrame(Rect::make(0, top(*lbNames), width(*cctvBackView) - 8, height(*lbNames)));
        const std::string counter = currentNaviLB->text();
        // adjustLB can run more than once on the same label; the test keeps a counter that already
        // has the suffix from getting a second one.
        if (showMode == 1 && !counter.ends_with("页")) currentNaviLB->setText(counter + "页");
    }
    fitTitle();
}

void ItemCCTVNewPlayModeView::imgUrlViewTapClick(int tile) {
    // Single pictures and pages of four use different page numbers: tile 6 opens single page 6,
    // and a tap there returns to page 6 / 4 = 1, the one it came from. configeration then builds
    // the pager of the new mode at markIndex.
    if (showMode == 1) {
        markIndex = tile;
        showMode = 0;
    } else {
        markIndex = tile / 4;
        showMode = 1;
    }
    configeration();
}
