#pragma once

namespace platform {

// Work the main thread started that ends on its own later, outside the background queue and the network
// transport (a page process's requests, a process not yet reaped): the headless host and tests wait for it
// as for any background work. Main thread only.
class PendingWork {
public:
    static void begin(int count = 1);
    static void end(int count = 1);
    static int count();
};

}  // namespace platform
