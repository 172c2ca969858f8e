#pragma once
#include <cstdint>

// What a ComTab tells the screen that owns it. The message is optional: a screen overrides it only when
// it wants to follow the selection.
class ComTabDelegate {
public:
    virtual ~ComTabDelegate() = default;

    // The newly selected tab; also sent for tab 0 while the strip is still being built.
    virtual void ComTabSelectedChanged(std::int64_t /*index*/) {}
};
