#pragma once
#include <functional>
#include <memory>

// A repeating tick on the main run loop: each tick schedules the next before it runs the callback,
// so the callback's own time adds no delay.
class ZelTimer {
public:
    ZelTimer() = default;
    ~ZelTimer();
    ZelTimer(const ZelTimer&) = delete;
    ZelTimer& operator=(const ZelTimer&) = delete;

    static std::unique_ptr<ZelTimer> createNewWithInterval(double seconds);

    void start();  // restarts the interval when running
    // Ticks at once when asked, then starts; a false flag starts without the immediate tick.
    void startWithPerformImmediately(bool performImmediately);
    void stop();  // a tick already running finishes
    void performAction();

    std::function<void()> tickBlock;
    double timerInterval = 1.0;  // applies from the next scheduling
};
