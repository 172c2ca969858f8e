#pragma once

#include <chrono>

namespace platform {

// Seconds on the steady clock: for deadlines that must not jump when the wall-clock date is set.
inline double monotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace platform
