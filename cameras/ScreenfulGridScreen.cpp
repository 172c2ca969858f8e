/*
 * Lays out a scrolling grid of picture tiles and manages how its list is loaded, leaving the
 * source of the list and the handling of taps to derived screens. A load, local or from the
 * server, starts the spinner and blocks touches on the grid; endListLoad undoes both and closes a
 * pull. Server answers are checked against a generation number, while a local read replaces any
 * read still waiting on its timer. The refresher is optional, so the steps that use it test for it
 * first.
 */
#include "cameras/ScreenfulGridScreen.h"

#include "cameras/VerticalScreenfulGrid.h"
#include "model/GlobalFunction.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/view/Autoresizing.h"
#include "platform/ui/view/Screen.h"
#include "ui/ViewFrame.h"
#include "ui/ViewPlacement.h"
#include "ui/ZelPushRefreshHelper.h"

using namespace platform;

std::shared_ptr<View> ScreenfulGridScreen::laidOut(std::shared_ptr<ScreenfulGridScreen> screen) {
    screen->setFrame(Rect::make(0, 0, 320, Screen::mainBounds().height() - 64));
    screen->sc = std::make_shared<ScrollView>(screen->bounds());
    screen->sc->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    screen->sc->setShowsVerticalScrollIndicator(false);
    // Lets a list too short to scroll still be pulled down for a refresh.
    screen->sc->setAlwaysBounceVertical(true);
    screen->addSubview(screen->sc);
    screen->actV = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::WhiteLarge);
    addSubviewAtCenter(*screen, screen->actV);
    setHorizontalAlignMode(*screen->actV, 2);  // stays in the middle as the screen takes its height
    setVerticalAlignMode(*screen->actV, 2);
    return screen;
}

// Constructor and destructor are defined here because the unique_ptr to ZelPushRefreshHelper needs
// the complete type, which the header only declares.
ScreenfulGridScreen::ScreenfulGridScreen() = default;

ScreenfulGridScreen::~ScreenfulGridScreen() {
    RunLoop::main().cancel(readPause_);
}

void ScreenfulGridScreen::makeGrid(double captionTop) {
    setBackgroundColor(Color::white(0.1, 1));
    // Must come before the grid is made, since the row count is passed to its constructor.
    if (GlobalFunction::checkIsIPhone5State()) pageRowCount = 3;
    grid = std::make_shared<VerticalScreenfulGrid>(sc, Size{kPicWidth, kPicHeight}, captionTop, pageColCount,
                                                   pageRowCount);
    grid->onPageRested = [this](int page) { screenfulShown(page); };
    grid->onTileLoaded = [this](int index, std::shared_ptr<Image> picture) {
        keepTilePicture(index, std::move(picture));
    };
    grid->onTileTapped = [this](int index) { handleTap(index); };
}

void ScreenfulGridScreen::showEmptyNotice(const std::string& text) {
    // No label is made just to be hidden; once it exists, an empty text hides it and a later one
    // shows it again.
    if (!emptyNotice && text.empty()) return;
    if (!emptyNotice) {
        emptyNotice = std::make_shared<Label>(sc->frame());
        emptyNotice->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
        emptyNotice->setTextAlignment(TextAlignment::Center);
        emptyNotice->setFont(Font::systemFont(16));
        emptyNotice->setTextColor(Color::white(0.8, 1));  // light on the grid's dark ground
        emptyNotice->setBackgroundColor(Color::clear());
        emptyNotice->setUserInteractionEnabled(false);  // the grid under it can still be pulled
        insertSubviewAbove(emptyNotice, sc.get());
    }
    emptyNotice->setText(text);
    emptyNotice->setHidden(text.empty());
}

void ScreenfulGridScreen::addPullToRefresh() {
    refresher = std::make_unique<ZelPushRefreshHelper>(sc);
    // The weak reference keeps the screen and the refresher it owns from holding each other alive.
    refresher->refreshBlock = [weak = weakOf(*this)] {
        if (const auto self = weak.lock()) self->getData();
    };
}

void ScreenfulGridScreen::readAfterPause(std::function<void()> read) {
    actV->startAnimating();
    sc->setUserInteractionEnabled(false);
    // Drops a read still waiting, so two calls within the pause lead to one read, the later one.
    RunLoop::main().cancel(readPause_);
    readPause_ =
        RunLoop::main().performAfterDelay(kReadPause, [weak = weakOf(*this), read = std::move(read)] {
            // The strong reference keeps the screen alive through all three steps; if it is
            // already gone, `read` is not run. The grid is unlocked last, after the new tiles are
            // in place.
            const auto self = weak.lock();
            if (!self) return;
            read();
            self->listLaidOut();
            self->endListLoad();
        });
}

void ScreenfulGridScreen::startListLoad() {
    // Has to precede isLatestList, which copies the number for its check.
    ++listGeneration_;
    actV->startAnimating();
    sc->setUserInteractionEnabled(false);
}

// A check made at generation 3 turns false as soon as the next load raises the number to 4, and
// also when the screen no longer exists.
std::function<bool()> ScreenfulGridScreen::isLatestList() {
    return [weak = weakOf(*this), generation = listGeneration_] {
        const auto self = weak.lock();
        return self && self->listGeneration_ == generation;
    };
}

// Kept apart from endListLoad because listCallbacks runs it only after `arrived` has taken a list,
// so the refresh time stands for a list that was really laid out.
void ScreenfulGridScreen::listLaidOut() {
    if (refresher) refresher->updateLastRefreshTime();
}

void ScreenfulGridScreen::endListLoad() {
    actV->stopAnimating();
    if (refresher) refresher->completed();
    sc->setUserInteractionEnabled(true);
}
