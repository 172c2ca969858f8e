// Auto-play of camera play mode: two one-shot delayed calls, the page turn every 5 s and the countdown
// step every second, each cancelled before it is scheduled again, so at most one of each is pending.
#include "cameras/ItemCCTVNewPlayModeView.h"

#include "model/EtyRoad.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "ui/PageScrollView2.h"
#include "ui/StringCategory.h"
#include "ui/ViewFrame.h"
#include "ui/WeakOf.h"
#include "ui/ZelHudView.h"

#include <algorithm>

using namespace platform;

namespace {

constexpr double kLookSeconds = 0.3;

// The target and the name together identify a pending call, so cancelling the countdown under its
// own key leaves the page turn of the same view pending, and another view's calls are not touched.
DelayKey pageKey(const void* target) {
    return {target, "rollNextPage", ""};
}
DelayKey countKey(const void* target) {
    return {target, "rollNextCount", ""};
}

}  // namespace

// Puts the play labels in their idle state: both transparent, the tick at 0 and the flag off.
// refreshPlayElementPos later fades them in and out.
void ItemCCTVNewPlayModeView::initPlayElement() {
    currentCountTick = 0;
    lbTipAuto->setTextColor(Color{1, 1, 0, 1});
    lbTipAuto->sizeToFit();
    lbTickCount->sizeToFit();
    // This has to follow the sizeToFit calls, which would otherwise put the count label back to
    // its own text's height.
    setHeight(*lbTickCount, height(*lbTipAuto));
    lbTipAuto->setAlpha(0);
    lbTickCount->setAlpha(0);
    lbTickCount->setTextColor(Color{1, 0.5, 0, 1});
    isAutoPlaying = false;
}

void ItemCCTVNewPlayModeView::proccessPlayClick() {
    if (isAutoPlaying)
        stopPlayAction();
    else
        playAction();
}

// With no list or an empty one nothing is scheduled and isAutoPlaying stays false, so the next
// click tries to start again.
void ItemCCTVNewPlayModeView::playAction() {
    if (!cctvlist || cctvlist->empty()) {
        ZelHudView::showWithStatus("没有数据播放");
        return;
    }
    startAutoPlaying();
    refreshPlayElementPos();
}

void ItemCCTVNewPlayModeView::startAutoPlaying() {
    // The pager takes no touches while the timers turn its pages; stopPlayAction gives them back.
    if (currentpageView) currentpageView->setUserInteractionEnabled(false);
    isAutoPlaying = true;
    scheduleNextPage();
    currentCountTick = kCountFrom;
    refrehLBTickCount();
    scheduleNextCount();
    adjustLB();
}

// Undoes startAutoPlaying: both pending calls are cancelled and the pager takes touches again. The
// flag is cleared before refreshPlayElementPos, which picks the labels' alpha, the title's place
// and the button image from it.
void ItemCCTVNewPlayModeView::stopPlayAction() {
    if (currentpageView) currentpageView->setUserInteractionEnabled(true);
    isAutoPlaying = false;
    RunLoop::main().cancelPerform(pageKey(this));
    stopRollNextCount();
    adjustLB();
    refreshPlayElementPos();
}

void ItemCCTVNewPlayModeView::scheduleNextPage() {
    RunLoop::main().cancelPerform(pageKey(this));
    // The call fires once, so play continues only because rollNextPage schedules the next one. The
    // weak reference keeps a pending call from holding the view alive; if the view has gone by
    // then, the call does nothing.
    RunLoop::main().performAfterDelay(pageKey(this), kPageSeconds, [weak = weakOf(*this)] {
        if (const auto self = weak.lock()) self->rollNextPage();
    });
}

void ItemCCTVNewPlayModeView::scheduleNextCount() {
    RunLoop::main().cancelPerform(countKey(this));
    RunLoop::main().performAfterDelay(countKey(this), kCountSeconds, [weak = weakOf(*this)] {
        if (const auto self = weak.lock()) self->rollNextCount();
    });
}

void ItemCCTVNewPlayModeView::stopRollNextCount() {
    RunLoop::main().cancelPerform(countKey(this));
}

// Takes one step down and stops scheduling at 0, after which the count waits for rollNextPage to
// set it back to kCountFrom. From 2 the steps give 1, shown as "1" with another step scheduled,
// then 0, still shown as "1" with none.
void ItemCCTVNewPlayModeView::rollNextCount() {
    currentCountTick = std::max(0, currentCountTick - 1);
    refrehLBTickCount();
    if (currentCountTick != 0) scheduleNextCount();
}

void ItemCCTVNewPlayModeView::refrehLBTickCount() {
    lbTickCount->setText(std::to_string(std::max(1, currentCountTick)));
}

// After the last page the same source is fetched again; play goes on when the fresh pager is built.
void ItemCCTVNewPlayModeView::rollNextPage() {
    stopRollNextCount();
    const int index = currentpageView ? currentpageView->getCurrentIndex() : 0;
    const int count = currentpageView ? currentpageView->getCount() : 0;
    // With three pages, index 1 scrolls on and index 2 fetches again. Without a pager both values
    // are 0, and 0 >= -1 takes this branch too, so the pager is not null at scrollNext below.
    if (index >= count - 1) {
        RunLoop::main().cancelPerform(pageKey(this));
        refrehCurrentData();
        // refrehCurrentData may have stopped play because the source could not be fetched, so the
        // flag is read only after it returns.
        if (isAutoPlaying) lbTickCount->setText("");
        stopRollNextCount();
        return;
    }
    currentpageView->scrollNext();
    scheduleNextCount();
    scheduleNextPage();
    currentCountTick = kCountFrom;
    refrehLBTickCount();
}

void ItemCCTVNewPlayModeView::refreshPlayElementPos() {
    const bool playing = isAutoPlaying;
    ViewAnimation::animate(kLookSeconds, [this, playing] {
        // The shift is added to the stored starting position and not to the label's present one,
        // so repeated calls do not push the title further.
        setLeft(*lbNames, initLbNameLeft + (playing ? kPlayingTitleShift : 0));
        lbTipAuto->setAlpha(playing ? 1 : 0);
        lbTickCount->setAlpha(playing ? 1 : 0);
    });
    btnPlay->setImage(imageValue(playing ? "HomeCellStopPlay" : "HomeCellPlay"));
}

// A source with nothing to fetch again stops play and says so; the list on screen stays.
void ItemCCTVNewPlayModeView::refrehCurrentData() {
    const auto source = currentSelectedTempEty;
    const bool fetchable =
        cctvlist && source &&
        (source->tempMarkType == EtyRoad::kMarkNear || source->tempMarkType == EtyRoad::kMarkRoute ||
         source->tempMarkType == EtyRoad::kMarkRoad);
    // A missing list, a missing source or another mark type ends here. stopPlayAction also clears
    // the flag that rollNextPage reads next.
    if (!fetchable) {
        stopPlayAction();
        ZelHudView::showWithStatus("没有数据播放");
        return;
    }
    markIndex = -1;
    if (source->tempMarkType == EtyRoad::kMarkNear) {
        getNearCCTVData(LoadKind::Refetch);
    } else if (source->tempMarkType == EtyRoad::kMarkRoute) {
        getMyRouteData(EtyMyRoute::createNew(std::nullopt, source->roadID), LoadKind::Refetch);
    } else {
        // The fetch gets a newly made road that is given the name and id of the source and none of
        // its other fields.
        auto road = EtyRoad::createNew(source->roadName);
        road->roadID = source->roadID;
        getCCTVListByRoad(road, LoadKind::Refetch);
    }
}
