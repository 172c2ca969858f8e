/*
 * Gathers marked screen areas into one growing box, and counts even the marks that show nothing.
 */
#include "platform/ui/view/ChangedAreas.h"

namespace platform {

ChangedAreas& ChangedAreas::shared() {
    static ChangedAreas areas;
    return areas;
}

void ChangedAreas::markOnlyChange(std::optional<Rect> screenArea) {
    ++marks_;
    if (!screenArea || screenArea->isEmpty()) return;
    area_ = area_ ? area_->unionWith(*screenArea) : *screenArea;
}

}  // namespace platform
