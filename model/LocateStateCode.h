#pragma once
#include <functional>

// The state codes both location services report (1 is not used), and the step between them.
struct LocateStateCode {
    static constexpr int kNoFix = 0;
    static constexpr int kLocated = 2;
    static constexpr int kFailed = 3;

    using Block = std::function<void(int state)>;

    // Runs the block with `next` when the code changes, then stores `next`. The block is copied
    // first, so one that replaces itself does not destroy the function it runs in.
    static void move(int& code, const Block& block, int next) {
        if (code != next) {
            if (Block copy = block) copy(next);
        }
        code = next;
    }
};
