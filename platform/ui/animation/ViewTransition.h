#pragma once
#include "platform/ui/animation/Animator.h"

#include <functional>
#include <memory>

namespace platform {

class View;

// A change to a view's tree that takes effect at once and shows on the screen as a flip of the view: a
// picture of it before the change turns into one of it after, drawn in its place outside the view tree, so
// subview order, counts and tags read the new state throughout.
class ViewTransition {
public:
    // Without `flips`, a null view or no duration the change simply happens; the completion in the
    // parameters runs after the duration either way.
    static void run(const std::shared_ptr<View>& view, AnimationParameters parameters, bool flips,
                    const std::function<void()>& change);

    // `to` takes the place of `from` in its superview at once, the superview flipping around the change.
    // False, and nothing happens, when `from` has no superview or `to` is null, `from` itself or an
    // ancestor of `from`.
    static bool replace(const std::shared_ptr<View>& from, const std::shared_ptr<View>& to,
                        AnimationParameters parameters, bool flips);
};

}  // namespace platform
