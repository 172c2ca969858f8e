#pragma once
#include "platform/ui/touch/TapActionRecognizer.h"

#include <functional>

namespace platform {
class View;
}

// The app's tap and swipe actions on views. Each block takes the recogniser that fired it, or null when
// the action is raised from code. A view keeps one recogniser per kind (tap, and each swipe direction),
// made with the first action of that kind; a later action of the kind replaces the earlier one, and
// setting one turns the view's touches on.

using GestureBlock = platform::TapActionRecognizer::Block;

void setTapAction(platform::View& view, GestureBlock block);
// The same with a block that takes nothing.
void setTapActionDirect(platform::View& view, std::function<void()> block);
GestureBlock tapAction(const platform::View& view);  // empty when none was set
// The tap action of a pop-up's backdrop: a tap on it closes what stands in front of it, so it is also
// what a desktop's Escape key taps.
void setBackdropTapAction(platform::View& view, std::function<void()> block);
// A tap raised from code: runs the tap block, when there is one, without a recogniser.
void raiseTapActionDirection(platform::View& view);

void setSwipeLeftAction(platform::View& view, GestureBlock block);
void setSwipeRightAction(platform::View& view, GestureBlock block);
void setSwipeUpAction(platform::View& view, GestureBlock block);
void setSwipeDownAction(platform::View& view, GestureBlock block);
GestureBlock swipeLeftAction(const platform::View& view);  // empty when none was set
GestureBlock swipeRightAction(const platform::View& view);
GestureBlock swipeUpAction(const platform::View& view);
GestureBlock swipeDownAction(const platform::View& view);
