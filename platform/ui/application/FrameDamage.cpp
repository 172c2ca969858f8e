/*
 * Compares running counts of the main run loop, the animator and the marked changes with the
 * values frameDrawn() saved. Only when steps and marks together explain all that ran can area()
 * name less than the whole screen: 5 runs from 3 steps and 2 marks do, a sixth run does not. The
 * area must be asked for before frameDrawn(), which brings the differences to zero.
 */
#include "platform/ui/application/FrameDamage.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/view/ChangedAreas.h"

namespace platform {
namespace {

Rect unionOf(const Rect& area, const Rect& other) {
    if (area.isEmpty()) return other;
    return other.isEmpty() ? area : area.unionWith(other);
}

}  // namespace

std::optional<Rect> FrameDamage::area() const {
    const std::uint64_t ran = RunLoop::main().activityCount() - activity_;
    const std::uint64_t stepped = Animator::shared().frameSteps() - frameSteps_;
    const std::uint64_t marked = ChangedAreas::shared().marks() - marks_;
    if (ran != stepped + marked) return std::nullopt;
    Rect area;
    if (stepped > 0) {
        const auto pulses = Animator::shared().pulseArea();
        if (!pulses) return std::nullopt;  // a view animation may move anything
        area = *pulses;
    }
    if (marked > 0) area = unionOf(area, ChangedAreas::shared().area().value_or(Rect{}));
    return area;
}

bool FrameDamage::isPulsesOnly() const {
    const std::uint64_t stepped = Animator::shared().frameSteps() - frameSteps_;
    return stepped > 0 && RunLoop::main().activityCount() - activity_ == stepped;
}

void FrameDamage::frameDrawn() {
    activity_ = RunLoop::main().activityCount();
    frameSteps_ = Animator::shared().frameSteps();
    marks_ = ChangedAreas::shared().marks();
    // Forgotten together with its count, or areas already drawn would join the next mark's.
    ChangedAreas::shared().forgetArea();
}

}  // namespace platform
