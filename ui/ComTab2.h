#pragma once
#include "ui/ComTab2Delegate.h"
#include "ui/TabStripWithDelegate.h"

// Text tabs on a light strip with a thin marker bar under the selected title; style 1 greys the
// unselected titles and whitens the selected one and its bar.
class ComTab2 : public TabStripWithDelegate<ComTab2, ComTab2Delegate> {
public:
    using TabStripWithDelegate::TabStripWithDelegate;

    static const Look kLooks[2];  // by style
    static void tell(ComTab2Delegate& delegate, std::int64_t index) {
        delegate.ComTab2SelectedChanged(index);
    }
};
