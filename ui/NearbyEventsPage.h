#pragma once
#include "ui/NearbyListPage.h"

#include <functional>
#include <memory>

// The near-by panel's events page. The events screens make it, and they are built after the panel,
// so they hand the panel their maker when the program starts; without one the panel has no events page.
class NearbyEventsPage : public NearbyListPage {
public:
    using Maker = std::function<std::shared_ptr<NearbyEventsPage>()>;

    static Maker& maker();
};
