#include "platform/ui/animation/Animator.h"

#include "platform/ui/animation/AnimationInterpolation.h"
#include "platform/ui/view/Layer.h"
#include "platform/ui/view/LayerVisibility.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr double kFrameInterval = 1.0 / 60;

// Repeating layer animations are shown in steps of the pulse frame interval, counted on one grid of the
// clock: every cycle shows the same few pictures whenever its frames fall, so a host may keep them. A
// timer due on a step may read the clock a hair before it.
std::int64_t pulseGridStep(double time) {
    return std::int64_t(std::floor(time / Animator::kPulseFrameInterval + 1e-6));
}

double untilNextPulseGridStep(double now) {
    return double(pulseGridStep(now) + 1) * Animator::kPulseFrameInterval - now;
}

double nonNegativeSeconds(double seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
}

Rect scaledAboutCentre(const Rect& bounds, double scale) {
    return bounds.insetBy(-bounds.width() * (scale - 1) / 2, -bounds.height() * (scale - 1) / 2);
}

}  // namespace

Animator& Animator::shared() {
    static Animator animator;
    return animator;
}

void Animator::start(AnimationParameters parameters, std::vector<LayerChange> changes) {
    forgetIfLoopWasReset();
    const double now = RunLoop::main().now();
    std::vector<Track> tracks;
    for (LayerChange& change : changes) {
        if (!change.layer.expired())
            tracks.push_back(makeTrack(std::move(change), parameters.beginsFromCurrentState, now));
    }
    run(std::move(parameters), std::move(tracks));
}

void Animator::startFlip(AnimationParameters parameters, const std::shared_ptr<Layer>& layer, View* view,
                         FlipPictures pictures) {
    forgetIfLoopWasReset();
    if (!layer) return;
    const Track track{layer.get(),
                      layer,
                      view,
                      layer->values(),
                      layer->values(),
                      AnimatedContents,
                      std::make_shared<const FlipPictures>(std::move(pictures))};
    run(std::move(parameters), {track});
}

void Animator::run(AnimationParameters parameters, std::vector<Track> tracks) {
    RunLoop& loop = RunLoop::main();
    parameters.duration = nonNegativeSeconds(parameters.duration);
    parameters.delay = nonNegativeSeconds(parameters.delay);
    for (const Track& track : tracks) takeOver(track);
    finishEmptied();

    const std::uint64_t id = nextId_++;
    const double ends = parameters.delay + parameters.duration;
    Running running{id, loop.now(), std::move(parameters), std::move(tracks), 0, false};
    running.endTimer = loop.performAfterDelay(ends, [this, id] { finish(id); });
    running_.push_back(std::move(running));
    ensureTicking();
}

// Without "begin from current state" a property already moving starts again from its model value before the
// block, which is where the older animation was heading: the jump the phone shows in that case.
Animator::Track Animator::makeTrack(LayerChange change, bool fromCurrentState, double now) {
    const auto layer = change.layer.lock();
    Track track{layer.get(), change.layer, change.view, change.from, change.to, change.properties, nullptr};
    if (fromCurrentState) {
        copyProperties(track.from, presentationAt(*layer, now),
                       track.properties & animatedProperties(track.key));
    }
    return track;
}

unsigned Animator::animatedProperties(const Layer* key) const {
    unsigned properties = 0;
    for (const Running& running : running_) {
        for (const Track& track : running.tracks) {
            if (track.key == key && track.isAlive()) properties |= track.properties;
        }
    }
    return properties;
}

// Only the overlapping properties change hands; the older animation keeps moving the rest.
void Animator::takeOver(const Track& newer) {
    for (Running& running : running_) {
        for (Track& track : running.tracks) {
            if (track.key != newer.key || !track.isAlive() || !(track.properties & newer.properties))
                continue;
            track.properties &= ~newer.properties;
            running.lostProperties = true;
        }
        std::erase_if(running.tracks, [](const Track& t) { return t.properties == 0; });
    }
}

// An animation that lost properties and has nothing left to move ends now rather than at its end time.
void Animator::finishEmptied() {
    std::vector<std::uint64_t> emptied;
    for (const Running& running : running_) {
        if (running.lostProperties && std::none_of(running.tracks.begin(), running.tracks.end(),
                                                   [](const Track& t) { return t.isAlive(); }))
            emptied.push_back(running.id);
    }
    for (std::uint64_t id : emptied) finish(id);
}

// Completions go through the run loop's queue: never inside the block that interrupted an animation, always
// in the order the animations ended.
void Animator::finish(std::uint64_t id) {
    auto found =
        std::find_if(running_.begin(), running_.end(), [id](const Running& r) { return r.id == id; });
    if (found == running_.end()) return;
    RunLoop::main().cancel(found->endTimer);
    auto completion = std::move(found->parameters.completion);
    const bool finished = !found->lostProperties;
    running_.erase(found);
    if (completion)
        RunLoop::main().post([completion = std::move(completion), finished] { completion(finished); });
}

double Animator::progress(const Running& running, double now) const {
    const AnimationParameters& p = running.parameters;
    const double elapsed = now - running.start - p.delay;
    if (p.duration <= 0) return elapsed >= 0 ? 1.0 : 0.0;
    return animationCurveProgress(p.curve, elapsed / p.duration);
}

AnimatableValues Animator::presentationAt(const Layer& layer, double now) const {
    AnimatableValues values = layer.values();
    for (const Running& running : running_) {
        for (const Track& track : running.tracks) {
            if (track.key != &layer || !track.isAlive()) continue;
            interpolateProperties(values, track.from, track.to, progress(running, now), track.properties);
        }
    }
    for (const LayerAnimation& entry : layerAnimations_) {
        if (entry.key == &layer && !entry.layer.expired()) applyShown(entry, now, values);
    }
    return values;
}

AnimatableValues Animator::presentation(const Layer& layer) {
    forgetIfLoopWasReset();
    return presentationAt(layer, clockNow());
}

std::optional<FlipFrame> Animator::flip(const Layer& layer) {
    forgetIfLoopWasReset();
    const double now = clockNow();
    for (const Running& running : running_) {
        for (const Track& track : running.tracks) {
            if (track.key == &layer && track.flip && track.isAlive())
                return FlipFrame{track.flip, progress(running, now)};
        }
    }
    return std::nullopt;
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
    return !running_.empty();
}

void Animator::addLayerAnimation(const std::shared_ptr<Layer>& layer, const std::string& key,
                                 KeyframeAnimation animation) {
    if (!layer) return;
    removeLayerAnimation(*layer, key);
    const double now = RunLoop::main().now();
    layerAnimations_.push_back({layer.get(), layer, key, std::move(animation), now, pulseGridStep(now), {}});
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
        return e.key == &layer && e.name == key && !e.layer.expired() &&
               !e.animation.isFinishedAt(now - e.start);
    });
}

// A run loop switched to a new clock has dropped every timer, so nothing here would ever end: start empty.
void Animator::forgetIfLoopWasReset() {
    RunLoop& loop = RunLoop::main();
    const bool reset = loop.generation() != loopGeneration_ || (tick_ != 0 && !loop.isPending(tick_));
    loopGeneration_ = loop.generation();
    if (!reset) return;
    running_.clear();
    layerAnimations_.clear();
    tick_ = 0;
    shownCheck_.reset();
}

double Animator::clockNow() const {
    return frameTime_ ? *frameTime_ : RunLoop::main().now();
}

// The bounds grown by the largest scale the animation reaches; it scales about the bounds' centre.
Rect Animator::largestExtent(const Layer& layer, const KeyframeAnimation& animation) {
    double largest = 1;
    for (const Keyframes& track : animation.tracks) {
        if (track.property != KeyframeProperty::Scale) continue;
        for (double value : track.values)
            if (std::isfinite(value)) largest = std::max(largest, std::abs(value));
    }
    return scaledAboutCentre(layer.bounds(), largest);
}

Animator::CycleStep Animator::cycleStepAt(const LayerAnimation& entry, double now) {
    const double perCycle = entry.animation.duration / kPulseFrameInterval;
    const std::int64_t steps = perCycle >= 1 ? std::int64_t(std::lround(std::min(perCycle, 1e6))) : 1;
    return {std::max<std::int64_t>(pulseGridStep(now) - entry.startStep, 0) % steps, steps};
}

// The step of its cycle the animation shows then; nothing once it has finished.
void Animator::applyShown(const LayerAnimation& entry, double now, AnimatableValues& values) {
    if (entry.animation.isFinishedAt(now - entry.start)) return;
    const CycleStep at = cycleStepAt(entry, now);
    entry.animation.applyAt(entry.animation.duration * double(at.step) / double(at.steps), values);
}

// The bounds as the animation scales them at that time.
Rect Animator::extentAt(const Layer& layer, const LayerAnimation& entry, double now) {
    AnimatableValues values;
    applyShown(entry, now, values);
    const AffineTransform& t = values.transform;
    const double scale = std::max(std::hypot(t.a, t.b), std::hypot(t.c, t.d));
    return std::isfinite(scale) ? scaledAboutCentre(layer.bounds(), scale)
                                : largestExtent(layer, entry.animation);
}

// At the display's rate while a view animation runs, at the pulses' own rate while only they do.
void Animator::ensureTicking() {
    const double interval = running_.empty() ? kPulseFrameInterval : kFrameInterval;
    if (tick_ != 0 && interval == tickInterval_) return;
    if (tick_ != 0) RunLoop::main().cancel(tick_);
    tickInterval_ = interval;
    // Pulse frames fall on the grid of their steps: a frame a little late still shows its own step.
    const double now = RunLoop::main().now();
    const double firstDelay = interval == kPulseFrameInterval ? untilNextPulseGridStep(now) : interval;
    tick_ = RunLoop::main().addRepeatingTimer(firstDelay, interval, [this] { tick(); });
}

bool Animator::anyLayerAnimationOnScreen() const {
    return std::any_of(layerAnimations_.begin(), layerAnimations_.end(), [](const LayerAnimation& e) {
        const auto layer = e.layer.lock();
        return layer && isLayerOnScreen(*layer);
    });
}

// Frame steps move no layer: while nothing else ran since a pulse was last seen, it still is, and the
// walk through the window's views is not made again.
bool Animator::pulsesStillShown() {
    const std::uint64_t activity = RunLoop::main().activityCount();
    const bool onlySteps =
        shownCheck_ && activity - shownCheck_->activity == frameSteps_ - shownCheck_->frameSteps;
    if (!onlySteps && !anyLayerAnimationOnScreen()) {
        shownCheck_.reset();
        return false;
    }
    shownCheck_ = ShownCheck{activity, frameSteps_};
    return true;
}

void Animator::resumeIfShown() {
    forgetIfLoopWasReset();
    shownCheck_.reset();
    if (tick_ == 0 && anyLayerAnimationOnScreen()) ensureTicking();
}

void Animator::tick() {
    const double now = RunLoop::main().now();
    std::erase_if(layerAnimations_, [now](const LayerAnimation& e) {
        return e.layer.expired() || e.animation.isFinishedAt(now - e.start);
    });
    // View animations end by themselves; a repeating pulse nobody can see would draw frames for ever.
    if (running_.empty() && !pulsesStillShown()) {
        RunLoop::main().cancel(tick_);
        tick_ = 0;
    } else {
        ensureTicking();  // the last view animation may have ended
    }
    ++frameSteps_;
    if (onFrame) onFrame();
}

std::optional<Rect> Animator::pulseArea() {
    forgetIfLoopWasReset();
    if (!running_.empty()) return std::nullopt;
    const double now = clockNow();
    std::optional<Rect> area;
    for (const LayerAnimation& e : layerAnimations_) {
        const auto layer = e.layer.lock();
        if (!layer) continue;
        const Rect covered = e.drawnExtent ? e.drawnExtent->unionWith(extentAt(*layer, e, now))
                                           : largestExtent(*layer, e.animation);
        const auto shown = areaOnScreen(*layer, covered);
        if (shown) area = area ? area->unionWith(*shown) : *shown;
    }
    return area ? area : Rect{};
}

std::optional<Animator::Pulse> Animator::lonePulse() {
    forgetIfLoopWasReset();
    if (!running_.empty() || layerAnimations_.size() != 1) return std::nullopt;
    const LayerAnimation& only = layerAnimations_.front();
    auto layer = only.layer.lock();
    if (!layer) return std::nullopt;
    const Rect reach = largestExtent(*layer, only.animation);
    return Pulse{std::move(layer), reach, cycleStepAt(only, clockNow())};
}

void Animator::beginFrame() {
    frameTime_ = RunLoop::main().now();
}

void Animator::endFrame() {
    forgetIfLoopWasReset();
    const double now = clockNow();
    for (LayerAnimation& e : layerAnimations_) {
        if (const auto layer = e.layer.lock()) e.drawnExtent = extentAt(*layer, e, now);
    }
    frameTime_.reset();
}

}  // namespace platform
