#pragma once
#include <functional>
#include <memory>

namespace platform {

class View;

// One view replacing another in its superview, shown as a flip: the views under it take no touches
// while it runs, and the replacement happens when it ends.
class ViewTransition {
public:
    using Completion = std::function<void(bool finished)>;

    // False, and nothing happens, when `from` has no superview or `to` is null, `from` itself or an
    // ancestor of `from`. Without `flips` nothing moves on the screen until the replacement.
    static bool replace(const std::shared_ptr<View>& from, const std::shared_ptr<View>& to, double duration,
                        bool flips, Completion completion);
};

}  // namespace platform
