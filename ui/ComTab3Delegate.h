#pragma once
#include <cstdint>

// What a ComTab3 tells the screen that owns it. The message is optional: a screen overrides it only when
// it wants to follow the selection.
class ComTab3Delegate {
public:
    virtual ~ComTab3Delegate() = default;

    // The newly selected tab; also sent for tab 0 while the strip is still being built.
    virtual void ComTab3SelectedChanged(std::int64_t /*index*/) {}
};
