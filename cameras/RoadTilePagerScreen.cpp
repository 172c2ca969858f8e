/*
 * Builds and drives a screen with a paged picture area above a list of roads. initUIAndEvents
 * connects the pager and the table to the hooks that derived screens supply, so it needs the views
 * made by laidOut. Choosing a road clears the pager, raises a generation number and locks the
 * list; the answer is accepted only while that number is still current. Accepted tiles go through
 * initPagerShape, which makes the page label before the pager reports its first page.
 */
#include "cameras/RoadTilePagerScreen.h"

#include "cameras/HorizontalTilePager.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/view/Autoresizing.h"
#include "platform/ui/view/Screen.h"
#include "ui/Palette.h"
#include "ui/ViewCategory.h"
#include "ui/ViewFrame.h"
#include "ui/ZelTableView.h"

using namespace platform;

namespace {

constexpr double kPagerWidth = 320;
constexpr double kNavigationHeight = 64;  // status mark and bar above the content
constexpr double kPagerHeight = 280;      // two rows of tiles with their names, and the page label
constexpr double kPageLabelHeight = 20;

// The host must already have its size, as the centre is taken from its bounds; the flexible
// margins keep the spinner centred when the host is resized. The caller adds it to the host.
std::shared_ptr<ActivityIndicatorView> centredSpinner(const View& in, ActivityIndicatorStyle style) {
    auto spinner = std::make_shared<ActivityIndicatorView>(style);
    spinner->setCenter(in.bounds().center());
    spinner->setAutoresizingMask(AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin |
                                 AutoresizingFlexibleTopMargin | AutoresizingFlexibleBottomMargin);
    return spinner;
}

}  // namespace

std::shared_ptr<View> RoadTilePagerScreen::laidOut(std::shared_ptr<RoadTilePagerScreen> screen) {
    // The list gets what the pager leaves: on a screen 480 high the content is 416, and the list
    // area takes 136 of it.
    const double height = Screen::mainBounds().height() - kNavigationHeight;
    screen->setFrame(Rect::make(0, 0, kPagerWidth, height));
    screen->setBackgroundColor(Palette::pageGround());
    screen->topV = std::make_shared<View>(Rect::make(0, 0, kPagerWidth, kPagerHeight));
    screen->topContainerV = std::make_shared<View>(screen->topV->bounds());
    screen->sc = std::make_shared<ScrollView>(screen->topV->bounds());
    screen->sc->setPagingEnabled(true);
    screen->sc->setShowsHorizontalScrollIndicator(false);
    screen->sc->setClipsToBounds(true);
    screen->actVTop = centredSpinner(*screen->topContainerV, ActivityIndicatorStyle::WhiteLarge);
    screen->topContainerV->addSubview(screen->sc);
    screen->topContainerV->addSubview(screen->actVTop);
    screen->topV->addSubview(screen->topContainerV);
    screen->bottomV = std::make_shared<View>(Rect::make(0, kPagerHeight, kPagerWidth, height - kPagerHeight));
    // The list area alone stretches with the screen; the pager area keeps its fixed height.
    screen->bottomV->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    screen->actV = centredSpinner(*screen->bottomV, ActivityIndicatorStyle::Gray);
    screen->bottomV->addSubview(screen->actV);
    screen->addSubview(screen->topV);
    screen->addSubview(screen->bottomV);
    return screen;
}

void RoadTilePagerScreen::initUIAndEvents() {
    clearColor(*topV);
    clearColor(*topContainerV);
    // The cleared container on top lets this black show as the ground behind the pictures.
    topV->setBackgroundColor(Color{0, 0, 0, 1});
    clearColor(*bottomV);
    // Tile size and column and row counts are handed over here, so a derived screen that wants
    // others must set them before this call.
    pager = std::make_shared<HorizontalTilePager>(sc, Size{kPicWidth, kPicHeight}, kPicHeight - 2,
                                                  pageColCount, pageRowCount);
    pager->failedTileShowsErrorPicture = true;
    pager->onPageRested = [this](int page) { showCCTVByPageIndex(page); };
    pager->onTileLoaded = [this](int index, std::shared_ptr<Image> picture) {
        keepTilePicture(index, std::move(picture));
    };
    pager->onTileTapped = [this](int index) { handleTap(index); };

    tbV = std::make_shared<ZelTableView>(bottomV->bounds());
    setFullAdjust(*tbV);
    tbV->sectionArrays = [this](int) { return roadRows(); };
    tbV->proccessCellBlock = [this](const ZelRowObject& row) { return cellFor(row); };
    // The height is read each time the table asks, so a later change of cellHei counts from the
    // next request.
    tbV->proccessCellHeightBlock = [this](const ZelRowObject&) { return cellHei; };
    tbV->proccessClickBlock = [this](const ZelRowObject& row) { rowTapped(row); };
    tbV->getInnerTableView()->setShowsVerticalScrollIndicator(false);
    tbV->showShape();
    // Index 0 puts the table beneath the spinner that laidOut has already added, so the spinner
    // stays visible over the rows.
    bottomV->insertSubviewAtIndex(tbV, 0);
}

void RoadTilePagerScreen::startRoadsSpinner() {
    actV->startAnimating();
}

void RoadTilePagerScreen::stopRoadsSpinner() {
    actV->stopAnimating();
}

void RoadTilePagerScreen::startRoadLoad() {
    // Outdates the checks handed out for earlier roads. It has to come before isLatestRoad, which
    // copies the number.
    ++roadGeneration_;
    actVTop->startAnimating();
    // Keeps another row from being tapped while this road's pictures are on their way.
    tbV->setUserInteractionEnabled(false);
}

// The returned check compares the number copied now with the screen's current one. If road A was
// asked for as 5 and road B then as 6, A's check fails and B's holds. The weak reference makes it
// fail as well once the screen is gone.
std::function<bool()> RoadTilePagerScreen::isLatestRoad() {
    return [weak = weakOf(*this), generation = roadGeneration_] {
        const auto self = weak.lock();
        return self && self->roadGeneration_ == generation;
    };
}

// Leaves the generation alone, so the check for this road stays true until another is chosen.
void RoadTilePagerScreen::endRoadLoad() {
    tbV->setUserInteractionEnabled(true);
    actVTop->stopAnimating();
}

// Before the first list there is no label to remove. Resetting the pointer also makes
// showCCTVByPageIndex skip the text until a new label exists.
void RoadTilePagerScreen::clearPreData() {
    pager->clear();
    if (lbNavi) lbNavi->removeFromSuperview();
    lbNavi.reset();
}

void RoadTilePagerScreen::initPagerShape(const std::vector<PictureTileGrid::Tile>& tiles) {
    clearPreData();
    // Made before layOut, whose first page report writes into it. It covers the bottom 20 of the
    // pager area, from 260 to 280, and is added last so that it lies over the pictures.
    lbNavi =
        std::make_shared<Label>(Rect::make(0, height(*sc) - kPageLabelHeight, kPagerWidth, kPageLabelHeight));
    lbNavi->setTextAlignment(TextAlignment::Center);
    lbNavi->setBackgroundColor(Color::clear());
    lbNavi->setTextColor(Color::white(1, 1));
    lbNavi->setFont(Font::systemFont(11));
    topContainerV->addSubview(lbNavi);
    pager->layOut(tiles);  // starts on the first page and loads it
}

// Pages count from 0 but are shown from 1, so page 0 of 3 reads "1/3".
void RoadTilePagerScreen::showCCTVByPageIndex(int page) {
    currentPage = page;
    if (lbNavi) lbNavi->setText(std::to_string(page + 1) + "/" + std::to_string(pager->pageCount()));
}
