#pragma once
#include "platform/ui/animation/AnimationCurve.h"

#include <any>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class View;

// Options of a block animation, as bits; the curve takes two bits and defaults to ease-in-out.
enum AnimationOption : unsigned {
    AnimationOptionNone = 0,
    AnimationOptionAllowUserInteraction = 1,
    AnimationOptionBeginFromCurrentState = 2,
    AnimationOptionCurveEaseInOut = 0,
    AnimationOptionCurveEaseIn = 4,
    AnimationOptionCurveEaseOut = 8,
    AnimationOptionCurveLinear = 12,
    AnimationOptionTransitionFlipFromLeft = 1u << 20,
};

// View animations the way screens write them. Inside an animation block, changes to frame, centre, bounds,
// alpha, transform, background colour and layer border width of views in a window (and of their plain
// sublayers) take effect at once and animate on the screen from the old values to the new. Blocks nest;
// an inner block keeps what it animated.
class ViewAnimation {
public:
    using Completion = std::function<void(bool finished)>;
    using DidStop =
        std::function<void(const std::string& animationId, bool finished, const std::any& context)>;

    // The block form. The completion runs once, after the delay and duration; with finished = false when a
    // later animation took over some of its properties, and at once when it took over all of them.
    static void animate(double duration, const std::function<void()>& animations, Completion completion = {});
    static void animate(double duration, double delay, unsigned options,
                        const std::function<void()>& animations, Completion completion = {});

    // The older form: changes between begin and commit animate together with the settings made in between
    // (0.2 s, ease-in-out, no delay unless set). Settings outside a begin ... commit pair are ignored.
    static void beginAnimations(std::string animationId = {}, std::any context = {});
    static void setAnimationDuration(double seconds);
    static void setAnimationDelay(double seconds);
    static void setAnimationCurve(AnimationCurve curve);
    static void setAnimationBeginsFromCurrentState(bool fromCurrentState);
    static void setAnimationDidStop(DidStop didStop);
    static void commitAnimations();

    // Runs `animations` at once and shows their result on the screen as the transition the options name
    // (1.25 s on the phone's flips): a picture of the view before them turning into one after them. The
    // view takes no touches meanwhile unless the options allow them; the completion runs once at the end.
    static void transitionWithView(const std::shared_ptr<View>& view, double duration, unsigned options,
                                   const std::function<void()>& animations, Completion completion = {});
    // Replaces `from` in its superview by `to` at once, the superview showing the transition around it.
    // False, with no completion, when `from` has no superview or `to` is null, `from` or its ancestor.
    static bool transitionFromView(const std::shared_ptr<View>& from, const std::shared_ptr<View>& to,
                                   double duration, unsigned options, Completion completion = {});

    // Views moved by an animation without "allow user interaction" take no touches until it ends.
    static bool isUnderBlockingAnimation(const View& view);
};

}  // namespace platform
