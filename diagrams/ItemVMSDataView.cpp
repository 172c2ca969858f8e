/*
 * Shows the signs of one road as a grid of cards, with the road chooser folded at the right edge.
 * Loading runs in two stages: getAllRoadData fills the chooser and picks the first road, and each
 * choice comes back through choosenRoadBlock to getVMSRoad, which sets the title and has getData
 * fetch the signs for the grid. The expander drives the sliding, while overLayView takes touches
 * only for the open chooser, so that a tap beside it folds it. attachList is shared by the grid,
 * the kept pictures and the pop-up, which all rely on its order.
 */
#include "diagrams/ItemVMSDataView.h"

#include "api/GlobalDatas.h"
#include "cameras/VerticalScreenfulGrid.h"
#include "diagrams/FavouriteSigns.h"
#include "diagrams/ItemGetServiceVMSPopView.h"
#include "diagrams/ItemVMSChooseRoadView.h"
#include "diagrams/SignCards.h"
#include "model/GlobalFunction.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/view/Autoresizing.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/ScreenRegistry.h"
#include "ui/StringCategory.h"
#include "ui/ViewCategory.h"
#include "ui/ViewFrame.h"
#include "ui/ZelExpanderHelper.h"

#include <numbers>

using namespace platform;

namespace {

constexpr double kTitleHeight = 30;

// The road's name in a bar across the top, the grid under it, and the layer over the grid that
// catches taps while the chooser is open.
void buildItemVMSDataView(NibObjects& objects) {
    auto screen = std::make_shared<ItemVMSDataView>();
    ScreenfulGridScreen::laidOut(screen);
    screen->lbTitle = std::make_shared<Label>(Rect::make(10, 0, width(*screen) - 20, kTitleHeight));
    screen->lbTitle->setFont(Font::boldSystemFont(15));
    screen->lbTitle->setBackgroundColor(Color::clear());
    screen->addSubview(screen->lbTitle);
    // The grid gives up the 30 points of the title from its own height, so its lower edge stays at
    // the bottom of the screen.
    Rect gridFrame = screen->bounds();
    gridFrame.origin.y = kTitleHeight;
    gridFrame.size.height -= kTitleHeight;
    screen->sc->setFrame(gridFrame);
    screen->overLayView = std::make_shared<View>(screen->bounds());
    screen->overLayView->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    screen->overLayView->setBackgroundColor(Color::clear());
    // Added after the title and the grid, so it lies over both; the chooser is added later still
    // and stays above it, reachable while the layer catches taps.
    screen->addSubview(screen->overLayView);
    objects.addTopLevelObject(screen);
}

const NibRegistration kItemVMSDataViewLayout{ItemVMSDataView::kClassName, buildItemVMSDataView};

const ScreenRegistration kItemVMSDataViewScreen{
    ItemVMSDataView::kClassName, [] { GlobalNaviAction::PushComView(ItemVMSDataView::initView()); }};

}  // namespace

ItemVMSDataView::~ItemVMSDataView() = default;

std::shared_ptr<ItemVMSDataView> ItemVMSDataView::initView() {
    auto screen = inits<ItemVMSDataView>();
    if (!screen) return nullptr;
    screen->initUIAndEvents();
    // Comes after initUIAndEvents, because the answer chooses a road, and that path uses the
    // chooser, the expander and the grid made there.
    screen->getAllRoadData();
    return screen;
}

void ItemVMSDataView::initUIAndEvents() {
    lbTitle->setTextColor(Color::white(1, 1));
    lbTitle->setText("");
    overLayView->setUserInteractionEnabled(false);
    vmsRoadView = ItemVMSChooseRoadView::initView();
    setFullAdjust(*vmsRoadView);
    // Only the margin stays on the screen: at a width of 320 and a margin of 22 the chooser starts
    // at 298 and the rest hangs over the right edge.
    vmsRoadView->setFrame(
        Rect::make(width(*this) - vmsRoadView->getMargin(), 0, width(*vmsRoadView), height(*this)));
    vmsRoadView->expandTapAction = [this] { expandVMSRoadSwitch(); };
    vmsRoadView->choosenRoadBlock = [this](std::shared_ptr<EtyVMSRoad> road) {
        // Folds the chooser for the automatic first choice as well as for a tap, then loads the
        // road.
        expander->unexpand();
        getVMSRoad(road);
    };
    addSubview(vmsRoadView);
    // The folded chooser's tab stands at the right end of the road's name.
    setWidth(*lbTitle, float(width(*this) - vmsRoadView->getMargin() - 2 * left(*lbTitle)));
    setTitleString("诱导板");
    kPicWidth = signcards::kTileWidth;
    kPicHeight = 120;
    makeGrid(kPicHeight + 1);
    signcards::useCards(*grid);
    grid->failedTileShowsErrorPicture = true;
    setBackdropTapAction(*overLayView, [this] { expander->unexpand(); });
    overLayView->setUserInteractionEnabled(false);  // until the chooser opens

    expander = std::make_unique<ZelExpanderHelper>();
    // Pairs with unexpandCompletedAction below: a layer left on after folding would keep
    // swallowing the touches meant for the grid.
    expander->expandInitAction = [this] { overLayView->setUserInteractionEnabled(true); };
    expander->expandAction = [this] {
        vmsRoadView->getArrowImageV().setTransform(AffineTransform::makeRotation(std::numbers::pi));
        // Brings the whole chooser into view: at 320 wide it moves from 298 to 60, and placeTab
        // puts the tab at 238 inside it, which is 298 on the screen again.
        setChooserLeft(width(*this) - width(*vmsRoadView));
        vmsRoadView->placeTab(true);
    };
    expander->unexpandAction = [this] {
        vmsRoadView->getArrowImageV().setTransform(AffineTransform::identity());
        setChooserLeft(width(*this) - vmsRoadView->getMargin());
        vmsRoadView->placeTab(false);
        // The filter field leaves the screen with the panel, so the keyboard must not stay up for
        // it.
        GlobalFunction::hideKeyBoard();
    };
    expander->unexpandCompletedAction = [this] { overLayView->setUserInteractionEnabled(false); };
}

void ItemVMSDataView::setChooserLeft(double left) {
    setLeft(*vmsRoadView, left);
}

void ItemVMSDataView::initComponents() {
    changeNaviRightButtonWithImg(imageValue("btn_collect"), 63, 25);
}

void ItemVMSDataView::naviRightBtnClick() {
    favouritesigns::openFavourites();
}

void ItemVMSDataView::getAllRoadData() {
    actV->startAnimating();
    // The first function tells whether the screen still exists through a weak pointer, so a
    // pending request does not keep a closed screen alive.
    GlobalDatas::getVMSRoad(
        latestListCallbacks<EtyVMSRoad>([weak = weakOf(*this)] { return weak.lock() != nullptr; },
                                        [this](RecordList<EtyVMSRoad> roads) {
                                            attachAllRoad = std::move(roads);
                                            vmsRoadView->confiVMSRoads(attachAllRoad);
                                            // This choice starts the second stage. With no roads,
                                            // the title stays empty and no signs are requested.
                                            if (!attachAllRoad.empty())
                                                vmsRoadView->chooseVMSRoad(attachAllRoad.front());
                                        },
                                        [this] { actV->stopAnimating(); }));
}

void ItemVMSDataView::expandVMSRoadSwitch() {
    expander->switchAction();
}

// The road must not be null; chooseVMSRoad drops null roads before they get here. It is stored
// first because getData takes no argument and reads it from there.
void ItemVMSDataView::getVMSRoad(const std::shared_ptr<EtyVMSRoad>& road) {
    attachVMSRoad = road;
    lbTitle->setText(road->roadname.value_or(""));
    getData();
}

void ItemVMSDataView::getData() {
    GlobalDatas::getVMSByRoad(attachVMSRoad, listCallbacks<EtyVMS>([this](EtyVMSList signs) {
                                  attachList = std::move(signs);
                                  initShape();
                              }));
}

void ItemVMSDataView::initShape() {
    signcards::layOut(*grid, attachList);
}

void ItemVMSDataView::screenfulShown(int page) {
    overLayView->setUserInteractionEnabled(false);
    ScreenfulGridScreen::screenfulShown(page);
}

void ItemVMSDataView::keepTilePicture(int index, std::shared_ptr<Image> picture) {
    // The index is a position in attachList, the list the grid was laid out from. The picture is
    // kept on the sign itself, so the list passed to the pop-up carries it along.
    attachList[size_t(index)]->tempGetImg = std::move(picture);
}

void ItemVMSDataView::handleTap(int index) {
    // Hands over the whole list together with the tapped sign, not just the one sign.
    ItemGetServiceVMSPopView::showOver(*this, attachList, attachList[size_t(index)]);
}
