#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// Starts a set of request actions together, counts their reports and calls one success or one
// failure callback when all of them have reported. Used on the main thread only.
//
// Each action, when run, starts its request and reports its end exactly once through
// completeSuccess() or completeFail().
class ZelLimitGetDataAction {
public:
    using Action = std::function<void()>;

    ZelLimitGetDataAction();

    void addGetDataBlock(Action action);
    // Starts a run; false when one is in progress and limitGetActionWhileGetting is set.
    bool tryGetData();
    void proccessBlocks();  // runs every action once, in order (used by tryGetData)
    void completeSuccess();
    void completeFail();
    void completeAction();  // the counting step of both reports

    bool limitGetActionWhileGetting() const { return limitGetActionWhileGetting_; }
    void setLimitGetActionWhileGetting(bool limit) { limitGetActionWhileGetting_ = limit; }
    const std::vector<Action>& blockList() const { return blockList_; }
    void setBlockList(std::vector<Action> actions);  // also sets the count a run waits for
    const std::function<void()>& mutiplyActionSuccessBlock() const { return mutiplyActionSuccessBlock_; }
    void setMutiplyActionSuccessBlock(std::function<void()> block) {
        mutiplyActionSuccessBlock_ = std::move(block);
    }
    const std::function<void()>& mutiplyActionFailBlock() const { return mutiplyActionFailBlock_; }
    void setMutiplyActionFailBlock(std::function<void()> block) {
        mutiplyActionFailBlock_ = std::move(block);
    }
    bool isGettingDataState() const { return isGettingDataState_; }
    void setIsGettingDataState(bool getting) { isGettingDataState_ = getting; }

private:
    void endRun();

    std::int32_t blockCount_ = 0;
    std::int32_t currentCount_ = 0;
    std::int32_t successCount_ = 0;
    bool limitGetActionWhileGetting_ = true;
    bool isGettingDataState_ = false;
    std::vector<Action> blockList_;
    std::function<void()> mutiplyActionSuccessBlock_;
    std::function<void()> mutiplyActionFailBlock_;
};
