#pragma once
#include "platform/ui/view/View.h"

#include <functional>
#include <memory>

// The near-by panel's events page. The events screens make it, and they are built after the panel,
// so they hand the panel their maker when the program starts; without one the panel has no events page.
class NearbyEventsPage : public platform::View {
public:
    using Maker = std::function<std::shared_ptr<NearbyEventsPage>()>;

    virtual void setStart() = 0;  // the first call loads the page; later calls do nothing

    static Maker& maker();
};
