// Two pieces of work timed side by side under the same load: each iteration runs both, taking turns
// going first, and each side's median iteration stands for it, which a stall on a loaded machine does
// not move.
#pragma once
#include "bench/Median.h"

#include <chrono>
#include <vector>

namespace bench {

class TakingTurns {
public:
    // Runs both sides once, in the order of this turn, and keeps the seconds each took.
    template <typename First, typename Second>
    void run(First first, Second second) {
        if (firstGoesFirst_) {
            firstSeconds_.push_back(secondsOf(first));
            secondSeconds_.push_back(secondsOf(second));
        } else {
            secondSeconds_.push_back(secondsOf(second));
            firstSeconds_.push_back(secondsOf(first));
        }
        firstGoesFirst_ = !firstGoesFirst_;
    }

    double firstMedian() const { return medianOf(firstSeconds_); }
    double secondMedian() const { return medianOf(secondSeconds_); }
    double ratio() const { return secondMedian() > 0 ? firstMedian() / secondMedian() : 0; }

private:
    template <typename Work>
    static double secondsOf(Work work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    bool firstGoesFirst_ = true;
    std::vector<double> firstSeconds_;
    std::vector<double> secondSeconds_;
};

}  // namespace bench
