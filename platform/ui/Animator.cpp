/*
 * Runs block animations and named keyframe animations on layers. start() makes a track for each
 * changed layer and ends older animations that move the same properties. The values on screen are
 * worked out from the clock when asked for, not stored per frame; the repeating tick only calls
 * onFrame and drops finished keyframe animations, while block animations end through their own
 * timers. Both kinds live on the main run loop's clock and are forgotten together when that loop
 * is reset.
 */
#include "platform/ui/Animator.h"

#include "platform/ui/AnimationInterpolation.h"
#include "platform/ui/Layer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr double kFrameInterval = 1.0 / 60;

double nonNegativeSeconds(double seconds) {
    // NaN, infinity and negative values become 0, so the end timer and progress() get usable
    // numbers.
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
}

}  // namespace

Animator& Animator::shared() {
    static Animator animator;
    return animator;
}

void Animator::start(AnimationParameters parameters, std::vector<LayerChange> changes) {
    forgetIfLoopWasReset();
    RunLoop& loop = RunLoop::main();
    const double now = loop.now();
    parameters.duration = nonNegativeSeconds(parameters.duration);
    parameters.delay = nonNegativeSeconds(parameters.delay);
    Running running{nextId_++, now, std::move(parameters), {}, 0};

    std::vector<std::uint64_t> interrupted;
    for (LayerChange& change : changes) {
        if (change.layer.expired()) continue;
        // Reads the older animations while they are still in running_: a linear move from 0 to 100
        // caught halfway goes on from 50. So takeOver() only collects ids, and ending them waits
        // until every track is made.
        Track track = makeTrack(std::move(change), running.parameters.beginsFromCurrentState, now);
        takeOver(track.key, track.properties, interrupted);
        running.tracks.push_back(std::move(track));
    }
    // An older animation ends as a whole, even when only one of its properties is taken over.
    for (std::uint64_t id : interrupted) finish(id, false);

    const std::uint64_t id = running.id;
    // The timer is set even with no tracks or no duration, so the completion still comes.
    running.endTimer = loop.performAfterDelay(running.parameters.delay + running.parameters.duration,
                                              [this, id] { finish(id, true); });
    running_.push_back(std::move(running));
    ensureTicking();
}

// Without "begin from current state" a property already moving starts again from its model value before the
// block, which is where the older animation was heading: the jump the phone shows in that case.
Animator::Track Animator::makeTrack(LayerChange change, bool fromCurrentState, double now) {
    const auto layer = change.layer.lock();
    Track track{layer.get(), change.layer, change.view, change.from, change.to, change.properties};
    if (fromCurrentState) {
        // Only properties that are moving now take their present value; the others keep the start
        // value the change came with.
        copyProperties(track.from, presentationAt(*layer, now),
                       track.properties & animatedProperties(track.key));
    }
    return track;
}

// Joins the property bits of the live tracks on this layer, over all running animations.
unsigned Animator::animatedProperties(const Layer* key) const {
    unsigned properties = 0;
    for (const Running& running : running_) {
        for (const Track& track : running.tracks) {
            if (track.key == key && track.isAlive()) properties |= track.properties;
        }
    }
    return properties;
}

void Animator::takeOver(const Layer* key, unsigned properties, std::vector<std::uint64_t>& interrupted) {
    for (const Running& running : running_) {
        const bool overlaps = std::any_of(running.tracks.begin(), running.tracks.end(), [&](const Track& t) {
            return t.key == key && t.isAlive() && (t.properties & properties);
        });
        // An animation can overlap through several layers, but its id is listed once.
        if (overlaps && std::find(interrupted.begin(), interrupted.end(), running.id) == interrupted.end()) {
            interrupted.push_back(running.id);
        }
    }
}

// Completions go through the run loop's queue: never inside the block that interrupted an animation, always
// in the order the animations ended.
void Animator::finish(std::uint64_t id, bool finished) {
    auto found =
        std::find_if(running_.begin(), running_.end(), [id](const Running& r) { return r.id == id; });
    // An id that is not in the list has ended already, so a completion cannot be posted twice.
    if (found == running_.end()) return;
    RunLoop::main().cancel(found->endTimer);
    // Moved out first, because erasing the entry destroys it.
    auto completion = std::move(found->parameters.completion);
    running_.erase(found);
    if (completion)
        RunLoop::main().post([completion = std::move(completion), finished] { completion(finished); });
}

double Animator::progress(const Running& running, double now) const {
    const AnimationParameters& p = running.parameters;
    // Negative during the delay. With a start at 10, a delay of 0.5 and a duration of 2, the time
    // 11.5 gives 1 elapsed, halfway along the curve.
    const double elapsed = now - running.start - p.delay;
    // Without a duration there is nothing to divide by: the value jumps to its end once the delay
    // is over.
    if (p.duration <= 0) return elapsed >= 0 ? 1.0 : 0.0;
    return animationCurveProgress(p.curve, elapsed / p.duration);
}

AnimatableValues Animator::presentationAt(const Layer& layer, double now) const {
    // Starts from the model values, so properties without an animation keep them. Keyframe
    // animations are applied last and work on top of the block animations' result.
    AnimatableValues values = layer.values();
    for (const Running& running : running_) {
        for (const Track& track : running.tracks) {
            if (track.key != &layer || !track.isAlive()) continue;
            interpolateProperties(values, track.from, track.to, progress(running, now), track.properties);
        }
    }
    for (const LayerAnimation& entry : layerAnimations_) {
        // The key is a bare address that a new layer may get after the old one is gone; the
        // expired check keeps an old entry from moving it.
        if (entry.key == &layer && !entry.layer.expired()) entry.animation.applyAt(now - entry.start, values);
    }
    return values;
}

AnimatableValues Animator::presentation(const Layer& layer) {
    forgetIfLoopWasReset();
    return presentationAt(layer, RunLoop::main().now());
}

bool Animator::isUnderBlockingAnimation(const View& view) {
    forgetIfLoopWasReset();
    return std::any_of(running_.begin(), running_.end(), [&](const Running& running) {
        return !running.parameters.allowsUserInteraction &&
               std::any_of(running.tracks.begin(), running.tracks.end(),
                           [&](const Track& t) { return t.view == &view && t.isAlive(); });
    });
}

bool Animator::hasRunningAnimations() {
    forgetIfLoopWasReset();
    // Counts block animations only, not keyframe animations.
    return !running_.empty();
}

void Animator::addLayerAnimation(const std::shared_ptr<Layer>& layer, const std::string& key,
                                 KeyframeAnimation animation) {
    if (!layer) return;
    // An animation with the same name is replaced and starts from its beginning. This call also
    // does the check for a reset loop before the new entry goes in.
    removeLayerAnimation(*layer, key);
    layerAnimations_.push_back({layer.get(), layer, key, std::move(animation), RunLoop::main().now()});
    ensureTicking();
}

void Animator::removeLayerAnimation(const Layer& layer, const std::string& key) {
    forgetIfLoopWasReset();
    std::erase_if(layerAnimations_,
                  [&](const LayerAnimation& e) { return e.key == &layer && e.name == key; });
}

void Animator::removeAllLayerAnimations(const Layer& layer) {
    forgetIfLoopWasReset();
    std::erase_if(layerAnimations_, [&](const LayerAnimation& e) { return e.key == &layer; });
}

bool Animator::hasLayerAnimation(const Layer& layer, const std::string& key) {
    forgetIfLoopWasReset();
    const double now = RunLoop::main().now();
    return std::any_of(layerAnimations_.begin(), layerAnimations_.end(), [&](const LayerAnimation& e) {
        // A finished animation stays in the list until the next tick, so its time is checked here
        // as well.
        return e.key == &layer && e.name == key && !e.layer.expired() &&
               !e.animation.isFinishedAt(now - e.start);
    });
}

// A run loop switched to a new clock has dropped every timer, so nothing here would ever end: start empty.
void Animator::forgetIfLoopWasReset() {
    // The tick repeats until tick() cancels it and sets the id to 0, so an id that is set but no
    // longer pending means the loop dropped it.
    if (tick_ == 0 || RunLoop::main().isPending(tick_)) return;
    running_.clear();
    layerAnimations_.clear();
    tick_ = 0;
}

void Animator::ensureTicking() {
    if (tick_ == 0) tick_ = RunLoop::main().addTimer(kFrameInterval, true, [this] { tick(); });
}

void Animator::tick() {
    const double now = RunLoop::main().now();
    std::erase_if(layerAnimations_, [now](const LayerAnimation& e) {
        return e.layer.expired() || e.animation.isFinishedAt(now - e.start);
    });
    // Stops the timer once both lists are empty; ensureTicking() starts it again with the next
    // animation.
    if (running_.empty() && layerAnimations_.empty()) {
        RunLoop::main().cancel(tick_);
        tick_ = 0;
    }
    // Called on the last tick too, so the state after the final animation gets its frame.
    if (onFrame) onFrame();
}

}  // namespace platform
