#pragma once
#include "platform/core/RunLoop.h"
#include "platform/ui/animation/AnimationCurve.h"
#include "platform/ui/animation/AnimationKeyframes.h"
#include "platform/ui/animation/AnimationRecord.h"
#include "platform/ui/view/AnimatableValues.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Image;
class Layer;
class View;

struct AnimationParameters {
    double duration = 0.2;
    double delay = 0;
    AnimationCurve curve = AnimationCurve::EaseInOut;
    bool beginsFromCurrentState = false;
    bool allowsUserInteraction = false;
    std::function<void(bool finished)> completion;
};

// Pictures of a layer's contents before and after a change, which a flip shows in their place.
struct FlipPictures {
    std::shared_ptr<const Image> before;
    std::shared_ptr<const Image> after;
};

// A flip as the screen shows it now: how far it has come, 0 ... 1 along its curve.
struct FlipFrame {
    std::shared_ptr<const FlipPictures> pictures;
    double progress = 0;
};

// The animations running on the main run loop's clock. Model values have already changed when an animation
// starts; each animation keeps the start and end values of the layers it moves, and the presentation is
// worked out from them at the clock's time, so it is exact whenever it is read. A 60 Hz frame timer runs
// while anything animates where it can be seen (on the virtual clock, advance() drives it) to tell the
// host to redraw; while only repeating pulses run, it runs at their own rate.
class Animator {
public:
    // A pulse changes slowly, over seconds a cycle, and may run for as long as the map is open: it steps
    // at a quarter of the display's rate. The map's halo in the desktop window (37.5 device pixels of
    // radius, grown in 2.5 s) grows a pixel a step, which the eye sees as smooth; each step costs a
    // wake-up and a send to the window, and more of them would show frames that hardly differ.
    static constexpr double kPulseFrameInterval = 1.0 / 15;

    static Animator& shared();
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;

    // Starts an animation of the changes. It takes over the changed properties from animations already
    // running on them; an older animation left with nothing to move ends at once, and one that lost only
    // some keeps moving the rest; both report finished = false. Its completion runs after the delay and
    // duration, also when nothing changed.
    void start(AnimationParameters parameters, std::vector<LayerChange> changes);
    // Starts a flip of the layer's contents from one picture to the other, shown in place of drawing them;
    // it takes over an older flip of the layer, and the view takes no touches meanwhile unless allowed.
    void startFlip(AnimationParameters parameters, const std::shared_ptr<Layer>& layer, View* view,
                   FlipPictures pictures);

    // What the screen shows of a layer now: its model values where nothing animates it.
    AnimatableValues presentation(const Layer& layer);
    // The flip shown in place of the layer's contents now, if one runs.
    std::optional<FlipFrame> flip(const Layer& layer);
    // True while an animation that does not allow user interaction moves the view (delay included).
    bool isUnderBlockingAnimation(const View& view);
    // View animations only: repeating layer animations never end.
    bool hasRunningAnimations();

    // Repeating layer animations under a key; adding under a used key replaces the older one.
    void addLayerAnimation(const std::shared_ptr<Layer>& layer, const std::string& key,
                           KeyframeAnimation animation);
    void removeLayerAnimation(const Layer& layer, const std::string& key);
    void removeAllLayerAnimations(const Layer& layer);
    bool hasLayerAnimation(const Layer& layer, const std::string& key);

    // Repeating layer animations that cannot be seen (off the screen, under another screen, hidden) stop
    // the frame timer; a host calls this after anything but frame steps may have moved them, into sight
    // or out of it.
    void resumeIfShown();
    // Whether the frame timer runs: something animates where it can be seen.
    bool isTicking() const { return tick_ != 0; }

    // Called after every frame step, for a host to redraw.
    std::function<void()> onFrame;
    // Frame steps so far: a host that saw nothing else run since its last frame redraws only pulseArea().
    std::uint64_t frameSteps() const { return frameSteps_; }
    // While only repeating layer animations run, the box in screen points that their layers covered in
    // the last frame drawn and cover now (at any point of their cycle when that frame is not known); none
    // while a view animation may move anything.
    std::optional<Rect> pulseArea();
    // A repeating layer animation shows its cycle in a fixed number of steps, the same in every cycle.
    struct CycleStep {
        std::int64_t step = 0;
        std::int64_t steps = 1;
    };
    // The one repeating layer animation while nothing else animates, with the box in its layer's bounds
    // space that the layer covers at any point of its cycle and the step it shows now; none otherwise.
    struct Pulse {
        std::shared_ptr<Layer> layer;
        Rect reach;
        CycleStep shown;
    };
    std::optional<Pulse> lonePulse();

    // A host draws each frame between these two: the frame shows every layer at the one instant it
    // began, and its end notes where the pulses were drawn, so the next pulseArea() leaves out the rest
    // of their cycle.
    void beginFrame();
    void endFrame();

private:
    Animator() = default;

    struct Track {
        const Layer* key = nullptr;
        std::weak_ptr<Layer> layer;
        View* view = nullptr;
        AnimatableValues from;
        AnimatableValues to;
        unsigned properties = 0;
        std::shared_ptr<const FlipPictures> flip;  // set on a flip's track only
        bool isAlive() const { return !layer.expired(); }
    };
    struct Running {
        std::uint64_t id = 0;
        double start = 0;
        AnimationParameters parameters;
        std::vector<Track> tracks;
        TimerId endTimer = 0;
        bool lostProperties = false;  // a newer animation took some of them over
    };
    struct LayerAnimation {
        const Layer* key = nullptr;
        std::weak_ptr<Layer> layer;
        std::string name;
        KeyframeAnimation animation;
        double start = 0;
        std::int64_t startStep = 0;       // on the clock's grid of pulse steps
        std::optional<Rect> drawnExtent;  // in the layer's bounds, as the last frame drew it
    };

    void forgetIfLoopWasReset();
    Track makeTrack(LayerChange change, bool fromCurrentState, double now);
    unsigned animatedProperties(const Layer* key) const;
    void run(AnimationParameters parameters, std::vector<Track> tracks);
    void takeOver(const Track& newer);
    void finishEmptied();
    void finish(std::uint64_t id);
    double progress(const Running& running, double now) const;
    AnimatableValues presentationAt(const Layer& layer, double now) const;
    void ensureTicking();
    void tick();
    bool anyLayerAnimationOnScreen() const;
    bool pulsesStillShown();
    double clockNow() const;
    static CycleStep cycleStepAt(const LayerAnimation& entry, double now);
    static void applyShown(const LayerAnimation& entry, double now, AnimatableValues& values);
    static Rect largestExtent(const Layer& layer, const KeyframeAnimation& animation);
    static Rect extentAt(const Layer& layer, const LayerAnimation& entry, double now);

    std::vector<Running> running_;  // in start order
    std::vector<LayerAnimation> layerAnimations_;
    std::uint64_t nextId_ = 1;
    TimerId tick_ = 0;
    double tickInterval_ = 0;
    std::uint64_t loopGeneration_ = 0;
    std::uint64_t frameSteps_ = 0;
    std::optional<double> frameTime_;  // while a frame is drawn
    // When a pulse was last seen on the screen: the run loop's activity and the frame steps then.
    struct ShownCheck {
        std::uint64_t activity = 0;
        std::uint64_t frameSteps = 0;
    };
    std::optional<ShownCheck> shownCheck_;
};

}  // namespace platform
