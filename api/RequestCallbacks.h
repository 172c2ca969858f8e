#pragma once
#include "platform/core/Json.h"

#include <functional>

// The four callbacks every data operation takes last. Exactly one of completed, failure and offline
// runs, then finally, all on the main thread; a callback left empty is skipped.
template <class Result>
struct RequestCallbacks {
    std::function<void(Result)> completed = {};
    std::function<void(platform::Json msg)> failure = {};  // the answer's "msg" as it came
    std::function<void()> offline = {};                    // no usable answer arrived
    std::function<void()> finally = {};
};

// Acknowledgements: completed carries nothing.
template <>
struct RequestCallbacks<void> {
    std::function<void()> completed = {};
    std::function<void(platform::Json msg)> failure = {};
    std::function<void()> offline = {};
    std::function<void()> finally = {};
};
