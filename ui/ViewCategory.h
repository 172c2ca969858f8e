#pragma once
#include "platform/ui/TapActionRecognizer.h"

#include <functional>

namespace platform {
class View;
}

// The app's view conveniences.

// Runs the block with the recogniser on each tap of the view; the view keeps one tap recogniser for it
// and turns its touches on. A later action replaces this one.
void setTapAction(platform::View& view, platform::TapActionRecognizer::Block block);
// The same with a block that takes nothing.
void setTapActionDirect(platform::View& view, std::function<void()> block);
