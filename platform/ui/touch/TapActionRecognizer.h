#pragma once
#include "platform/ui/touch/TapGestureRecognizer.h"

#include <functional>

namespace platform {

class View;

// The one tap recogniser a view keeps for its tap action: added with the first action and kept for the
// life of the view; each later action replaces the last.
class TapActionRecognizer : public TapGestureRecognizer {
public:
    using Block = std::function<void(GestureRecognizer* recognizer)>;

    TapActionRecognizer();

    // Turns on the view's touches, adds its recogniser on first use and stores the block.
    static void setAction(View& view, Block block);
    // The same with a block that needs no recogniser; an empty one leaves taps doing nothing.
    static void setPlainAction(View& view, std::function<void()> block);
    // The view's stored block; empty when it has none.
    static Block action(const View& view);

private:
    Block block_;
};

}  // namespace platform
