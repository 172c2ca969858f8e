/*
 * Keeps the maker in a function-local static, constructed at first use, so start-up code can
 * assign it regardless of initialization order; until then it is empty.
 */
#include "ui/NearbyEventsPage.h"

NearbyEventsPage::Maker& NearbyEventsPage::maker() {
    static Maker made;
    return made;
}
