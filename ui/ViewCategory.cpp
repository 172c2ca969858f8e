/*
 * Attaches tap and swipe blocks to views. Taps go to TapActionRecognizer; swipes are handled here,
 * with one shared SwipeAction per view and direction. The swipe recogniser is made once and reads
 * the block from that shared object when it fires, so a later setter only swaps the block. The
 * swipe getters look up the same object and return a copy of its block.
 */
#include "ui/ViewCategory.h"

#include "platform/ui/touch/SwipeGestureRecognizer.h"
#include "platform/ui/view/View.h"

#include <bit>
#include <memory>
#include <utility>

using platform::SwipeDirection;
using platform::View;

namespace {

// The block of one swipe direction; the view and that direction's recogniser share it.
struct SwipeAction {
    GestureBlock block;
};

// One key per direction: the directions are the bits 1, 2, 4 and 8.
const void* swipeKey(SwipeDirection direction) {
    // Four separate bytes give four distinct addresses, and the bit's position picks one:
    // direction 1 takes slot 0 and 8 takes slot 3. Exactly one bit must be set.
    static const char keys[4] = {};
    return &keys[std::countr_zero(unsigned(direction))];
}

void setSwipeAction(View& view, SwipeDirection direction, GestureBlock block) {
    view.setUserInteractionEnabled(true);
    const void* key = swipeKey(direction);
    auto action = view.associatedObject<SwipeAction>(key);
    if (!action) {
        action = std::make_shared<SwipeAction>();
        view.setAssociatedObject(key, action);
        // The handler holds the action, not the view, so view and recogniser do not keep each
        // other alive through it.
        auto recognizer =
            std::make_shared<platform::SwipeGestureRecognizer>([action](platform::GestureRecognizer& fired) {
                const auto run = action->block;  // the block may set the view's next action
                if (run) run(&fired);
            });
        recognizer->setDirection(direction);
        view.addGestureRecognizer(std::move(recognizer));
    }
    // An empty block turns the action off: the recogniser stays, but finds nothing to run.
    action->block = std::move(block);
}

GestureBlock swipeAction(const View& view, SwipeDirection direction) {
    const auto action = view.associatedObject<SwipeAction>(swipeKey(direction));
    return action ? action->block : GestureBlock();
}

}  // namespace

void setTapAction(View& view, GestureBlock block) {
    platform::TapActionRecognizer::setAction(view, std::move(block));
}

void setTapActionDirect(View& view, std::function<void()> block) {
    platform::TapActionRecognizer::setPlainAction(view, std::move(block));
}

void setBackdropTapAction(View& view, std::function<void()> block) {
    setTapActionDirect(view, std::move(block));
    view.setBackTarget(true);
}

GestureBlock tapAction(const View& view) {
    return platform::TapActionRecognizer::action(view);
}

void raiseTapActionDirection(View& view) {
    // The block is passed null here, so one that uses its recogniser has to check it first.
    if (const auto block = tapAction(view)) block(nullptr);
}

void setSwipeLeftAction(View& view, GestureBlock block) {
    setSwipeAction(view, platform::SwipeDirectionLeft, std::move(block));
}
void setSwipeRightAction(View& view, GestureBlock block) {
    setSwipeAction(view, platform::SwipeDirectionRight, std::move(block));
}
void setSwipeUpAction(View& view, GestureBlock block) {
    setSwipeAction(view, platform::SwipeDirectionUp, std::move(block));
}
void setSwipeDownAction(View& view, GestureBlock block) {
    setSwipeAction(view, platform::SwipeDirectionDown, std::move(block));
}
GestureBlock swipeLeftAction(const View& view) {
    return swipeAction(view, platform::SwipeDirectionLeft);
}
GestureBlock swipeRightAction(const View& view) {
    return swipeAction(view, platform::SwipeDirectionRight);
}
GestureBlock swipeUpAction(const View& view) {
    return swipeAction(view, platform::SwipeDirectionUp);
}
GestureBlock swipeDownAction(const View& view) {
    return swipeAction(view, platform::SwipeDirectionDown);
}
