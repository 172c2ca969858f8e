#include "api/ZelLimitGetDataAction.h"

#include <utility>
#include <vector>

ZelLimitGetDataAction::ZelLimitGetDataAction() = default;

// An empty action could never report, so its run would never end: it is not taken.
void ZelLimitGetDataAction::addGetDataBlock(Action action) {
    if (!action) return;
    blockList_.push_back(std::move(action));
    ++blockCount_;
}

// A gate without actions would otherwise stay running for ever, since no report could end its run
// (and with the limit set it would refuse every later run). Such a run ends at once instead: every
// one of its no actions succeeded, so the success callback runs before tryGetData returns.
bool ZelLimitGetDataAction::tryGetData() {
    if (limitGetActionWhileGetting_ && isGettingDataState_) return false;
    isGettingDataState_ = true;
    proccessBlocks();
    if (blockCount_ == 0) endRun();
    return true;
}

void ZelLimitGetDataAction::proccessBlocks() {
    currentCount_ = 0;
    successCount_ = 0;
    // A copy, so an action or a callback that adds to or replaces the list while we walk it cannot
    // pull the list out from under us.
    const std::vector<Action> actions = blockList_;
    for (const Action& action : actions) action();
}

void ZelLimitGetDataAction::completeSuccess() {
    ++successCount_;
    completeAction();
}

void ZelLimitGetDataAction::completeFail() {
    completeAction();
}

void ZelLimitGetDataAction::completeAction() {
    ++currentCount_;
    if (currentCount_ < blockCount_) return;
    endRun();
}

// Reports that come after the run has ended (the state is already clear) call nothing. The gate is
// idle before its callback runs, so the callback may start the next run.
void ZelLimitGetDataAction::endRun() {
    const bool wasRunning = isGettingDataState_;
    isGettingDataState_ = false;
    if (!wasRunning) return;
    // A copy: the callback may replace itself on this gate.
    const auto callback = successCount_ < blockCount_ ? mutiplyActionFailBlock_ : mutiplyActionSuccessBlock_;
    if (callback) callback();
}

// The count a run waits for follows the list, so a replaced list never leaves a run waiting for
// reports that cannot come, nor ending before its last action has reported.
void ZelLimitGetDataAction::setBlockList(std::vector<Action> actions) {
    std::erase_if(actions, [](const Action& action) { return !action; });
    blockList_ = std::move(actions);
    blockCount_ = static_cast<std::int32_t>(blockList_.size());
}
