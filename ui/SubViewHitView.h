#pragma once
#include "platform/ui/view/View.h"

// A container that takes touches only over its touchable direct subviews and lets every other touch
// through to whatever lies behind it.
class SubViewHitView : public platform::View {
public:
    using View::View;
    platform::View* hitTest(platform::Point point) override;
};
