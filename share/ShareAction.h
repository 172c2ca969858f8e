#pragma once
#include <functional>

// The wrappers' actions are optional: one that was never set is skipped.
inline void runShareAction(const std::function<void()>& action) {
    if (action) action();
}
