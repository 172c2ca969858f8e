#pragma once
#include "ui/ComTab3Delegate.h"
#include "ui/TabStripWithDelegate.h"

// ComTab2's twin on the dark strip: white titles, the selected one under a full-height highlight.
class ComTab3 : public TabStripWithDelegate<ComTab3, ComTab3Delegate> {
public:
    using TabStripWithDelegate::TabStripWithDelegate;

    static const Look kLooks[2];  // by style
    static void tell(ComTab3Delegate& delegate, std::int64_t index) {
        delegate.ComTab3SelectedChanged(index);
    }
};
