#pragma once
#include <functional>
#include <memory>

// Keeps the state of a panel that opens and closes: runs the screen's layout changes inside an
// animation and refuses a request while one runs or when the panel is already where it was asked.
class ZelExpanderHelper {
public:
    ZelExpanderHelper();
    ~ZelExpanderHelper();
    ZelExpanderHelper(const ZelExpanderHelper&) = delete;
    ZelExpanderHelper& operator=(const ZelExpanderHelper&) = delete;

    void expandWithAnimate(bool animated);
    void unexpandWithAnimate(bool animated);
    void switchActionWithAnimate(bool animated);
    void expand() { expandWithAnimate(true); }
    void unexpand() { unexpandWithAnimate(true); }
    void switchAction() { switchActionWithAnimate(true); }

    bool currentExpandState() const { return isExpanded; }
    bool getIsAnimatingAnimations() const { return isExpanding; }

    bool limitActionByAnimating = true;
    bool limitActionByExpandState = true;
    bool changeStateImmediatelyWhenBegin = false;
    float animateDuration = 0.3f;
    std::function<void()> expandAction, unexpandAction;
    std::function<void()> expandCompletedAction, unexpandCompletedAction;
    std::function<void()> expandInitAction, unexpandInitAction;

private:
    struct Direction {
        bool opens;
        const std::function<void()>& init;
        const std::function<void()>& action;
        const std::function<void()>& completed;
    };
    void run(const Direction& direction, bool animated);
    void finish(bool opens, const std::function<void()>& completed);

    bool isExpanded = false;
    bool isExpanding = false;
    std::shared_ptr<bool> alive_;
};
