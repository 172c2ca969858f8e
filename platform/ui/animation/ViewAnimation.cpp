/*
 * Keeps a stack of open animation blocks and turns each into an animation when it closes. Opening
 * a block pushes it and installs one shared layer observer, which writes layer changes into the
 * records of all open blocks. Closing pops the innermost block, passes its changes to the blocks
 * still open and starts them in the shared Animator. Transitions bypass the stack and go to
 * ViewTransition. The stack has no lock, so calls must come from one thread.
 */
#include "platform/ui/animation/ViewAnimation.h"

#include "platform/ui/animation/AnimationRecord.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/animation/ViewTransition.h"
#include "platform/ui/view/LayerChangeObserver.h"

#include <vector>

namespace platform {

namespace {

// An open animation block: its settings, and what changed since it opened.
struct OpenBlock {
    AnimationParameters parameters;
    AnimationRecord record;
    bool takesSettings = false;  // only begin ... commit blocks take the setAnimation... settings
    std::string animationId;
    std::any context;
    ViewAnimation::DidStop didStop;
};

std::vector<OpenBlock>& openBlocks() {
    static std::vector<OpenBlock> blocks;
    return blocks;
}

// Every open block hears of every change: an outer block animates what an inner one left alone.
class OpenBlocksObserver final : public LayerChangeObserver {
public:
    void layerWillChangeValues(Layer& layer) override {
        for (OpenBlock& block : openBlocks()) block.record.layerWillChange(layer);
    }
    void layerWillGo(Layer& layer) override {
        for (OpenBlock& block : openBlocks()) block.record.forget(layer);
    }
    // The snapshot is built at most once per call, and only when some block lacks one; the blocks
    // that need it then share it. A block opened after an earlier tree change gets its own at the
    // next change, while the outer one keeps the older.
    void screenTreeWillChange() override {
        std::shared_ptr<const OnScreenLayers> screen;
        for (OpenBlock& block : openBlocks()) {
            if (block.record.knowsScreenAtOpen()) continue;
            if (!screen) screen = std::make_shared<const OnScreenLayers>(onScreenLayersNow());
            block.record.keepScreenAtOpen(screen);
        }
    }
};

OpenBlocksObserver& openBlocksObserver() {
    static OpenBlocksObserver observer;
    return observer;
}

// Only the innermost block counts. With an animate block open inside a begin block, the setters
// find nothing here and are ignored; they don't reach through to the outer block.
OpenBlock* blockTakingSettings() {
    auto& blocks = openBlocks();
    return !blocks.empty() && blocks.back().takesSettings ? &blocks.back() : nullptr;
}

void open(AnimationParameters parameters, bool takesSettings, std::string animationId = {},
          std::any context = {}) {
    // Filled by position, so the order must match the fields of OpenBlock; the two empty braces
    // are the record and didStop.
    openBlocks().push_back(
        {std::move(parameters), {}, takesSettings, std::move(animationId), std::move(context), {}});
    LayerChangeObserver::setCurrent(&openBlocksObserver());
}

void commitInnermost() {
    auto& blocks = openBlocks();
    if (blocks.empty()) return;
    // Taken off the stack first, so the loop below reaches only the outer blocks, and code run
    // from start() can open blocks of its own without disturbing this one.
    OpenBlock block = std::move(blocks.back());
    blocks.pop_back();
    // The observer stays while an outer block is open, since that block still has changes to
    // record.
    if (blocks.empty()) LayerChangeObserver::setCurrent(nullptr);
    auto changes = block.record.changes();
    // Must come before start(), which is given the changes by move.
    for (OpenBlock& outer : blocks) outer.record.absorb(changes);
    // Overwrites no caller's completion: didStop can be set only on begin blocks, and these open
    // with default parameters.
    if (block.didStop) {
        block.parameters.completion = [didStop = std::move(block.didStop), id = std::move(block.animationId),
                                       context = std::move(block.context)](bool finished) {
            didStop(id, finished, context);
        };
    }
    Animator::shared().start(std::move(block.parameters), std::move(changes));
}

AnimationCurve curveOf(unsigned options) {
    // The linear value, 12, has both curve bits set and so doubles as their mask. Options 6
    // (ease-in 4 plus from-current-state 2) give 6 & 12 = 4, ease-in; with neither bit set the
    // default case applies.
    switch (options & AnimationOptionCurveLinear) {
        case AnimationOptionCurveEaseIn:
            return AnimationCurve::EaseIn;
        case AnimationOptionCurveEaseOut:
            return AnimationCurve::EaseOut;
        case AnimationOptionCurveLinear:
            return AnimationCurve::Linear;
        default:
            return AnimationCurve::EaseInOut;
    }
}

AnimationParameters parametersOf(double duration, double delay, unsigned options,
                                 ViewAnimation::Completion completion) {
    return {duration,
            delay,
            curveOf(options),
            (options & AnimationOptionBeginFromCurrentState) != 0,
            (options & AnimationOptionAllowUserInteraction) != 0,
            std::move(completion)};
}

bool flips(unsigned options) {
    return (options & AnimationOptionTransitionFlipFromLeft) != 0;
}

}  // namespace

void ViewAnimation::animate(double duration, const std::function<void()>& animations, Completion completion) {
    animate(duration, 0, AnimationOptionNone, animations, std::move(completion));
}

void ViewAnimation::animate(double duration, double delay, unsigned options,
                            const std::function<void()>& animations, Completion completion) {
    open(parametersOf(duration, delay, options, std::move(completion)), false);
    if (animations) animations();
    // Closes whatever block is on top, so `animations` must commit each block it begins. With null
    // `animations` the block still opens and closes, which is how the completion reaches the
    // Animator.
    commitInnermost();
}

void ViewAnimation::beginAnimations(std::string animationId, std::any context) {
    open({}, true, std::move(animationId), std::move(context));
}

void ViewAnimation::setAnimationDuration(double seconds) {
    if (OpenBlock* block = blockTakingSettings()) block->parameters.duration = seconds;
}

void ViewAnimation::setAnimationDelay(double seconds) {
    if (OpenBlock* block = blockTakingSettings()) block->parameters.delay = seconds;
}

void ViewAnimation::setAnimationCurve(AnimationCurve curve) {
    if (OpenBlock* block = blockTakingSettings()) block->parameters.curve = curve;
}

void ViewAnimation::setAnimationBeginsFromCurrentState(bool fromCurrentState) {
    if (OpenBlock* block = blockTakingSettings()) block->parameters.beginsFromCurrentState = fromCurrentState;
}

void ViewAnimation::setAnimationDidStop(DidStop didStop) {
    if (OpenBlock* block = blockTakingSettings()) block->didStop = std::move(didStop);
}

void ViewAnimation::commitAnimations() {
    // The check keeps a stray commit inside an animate block from closing that block early;
    // animate closes it itself.
    if (blockTakingSettings()) commitInnermost();
}

void ViewAnimation::transitionWithView(const std::shared_ptr<View>& view, double duration, unsigned options,
                                       const std::function<void()>& animations, Completion completion) {
    ViewTransition::run(view, parametersOf(duration, 0, options, std::move(completion)), flips(options),
                        animations);
}

bool ViewAnimation::transitionFromView(const std::shared_ptr<View>& from, const std::shared_ptr<View>& to,
                                       double duration, unsigned options, Completion completion) {
    return ViewTransition::replace(from, to, parametersOf(duration, 0, options, std::move(completion)),
                                   flips(options));
}

bool ViewAnimation::isUnderBlockingAnimation(const View& view) {
    return Animator::shared().isUnderBlockingAnimation(view);
}

}  // namespace platform
