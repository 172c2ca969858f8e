#pragma once

namespace platform {

// How much less than the main thread background work asks of the scheduler: enough that on a machine
// with few cores the frame work gets the core first, while the work still runs whenever one is free.
constexpr int kBackgroundNiceness = 10;

// Lowers the calling thread (only it: Linux keeps a nice value per thread) by kBackgroundNiceness;
// false when the system refuses.
bool lowerCurrentThreadToBackground();
// The calling thread's nice value.
int currentThreadNiceness();

}  // namespace platform
