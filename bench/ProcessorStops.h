// On a virtual machine the host can stop a processor under a running thread, and the guest charges
// that spell to the thread's own processor time: a frame doing half a millisecond of work can read
// twenty. This finds the spells while the calling thread works: a tick every half millisecond of wall
// time interrupts it, and the processor time the thread gains between two ticks can be at most a tick's
// unless the processor stood still meanwhile (ticks come late only when nothing runs to take them; a
// spell in which another thread had the processor adds nothing to this thread's time). What the thread
// gained beyond a tick and a half in one gap is counted as stood still, less the one tick it may have run.
#pragma once
#include <pthread.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <ctime>

namespace bench {

class ProcessorStops {
public:
    // Sets up the tick for the calling thread; it runs only between `start` and `stop`.
    ProcessorStops() {
        struct sigaction action {};
        action.sa_handler = onTick;
        action.sa_flags = SA_RESTART;
        sigaction(SIGRTMIN, &action, nullptr);
        sigevent event{};
        event.sigev_notify = SIGEV_THREAD_ID;
        event.sigev_signo = SIGRTMIN;
        event._sigev_un._tid = int(syscall(SYS_gettid));
        if (timer_create(CLOCK_MONOTONIC, &event, &timer_) != 0) std::abort();
    }
    ~ProcessorStops() { timer_delete(timer_); }
    ProcessorStops(const ProcessorStops&) = delete;
    ProcessorStops& operator=(const ProcessorStops&) = delete;

    // Holds the thread on the processor it is on, so the tick, set on that processor, stops with it.
    void start() {
        pthread_getaffinity_np(pthread_self(), sizeof allowed_, &allowed_);
        cpu_set_t here;
        CPU_ZERO(&here);
        CPU_SET(sched_getcpu(), &here);
        pthread_setaffinity_np(pthread_self(), sizeof here, &here);
        stopped_ = 0;
        lastOwn_ = ownTime();
        const itimerspec every{{0, kTickNanoseconds}, {0, kTickNanoseconds}};
        timer_settime(timer_, 0, &every, nullptr);
    }

    // The seconds the processor stood still under the thread since `start`.
    double stop() {
        const itimerspec off{};
        timer_settime(timer_, 0, &off, nullptr);
        countStop();  // the time since the last tick
        pthread_setaffinity_np(pthread_self(), sizeof allowed_, &allowed_);
        return stopped_;
    }

private:
    static constexpr long kTickNanoseconds = 500'000;
    static constexpr double kTick = double(kTickNanoseconds) * 1e-9;

    static double ownTime() {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return double(time.tv_sec) + double(time.tv_nsec) * 1e-9;
    }

    static void countStop() {
        const double own = ownTime();
        if (own - lastOwn_ > 1.5 * kTick) stopped_ = stopped_ + (own - lastOwn_ - kTick);
        lastOwn_ = own;
    }
    static void onTick(int) { countStop(); }

    static inline volatile double stopped_ = 0;
    static inline volatile double lastOwn_ = 0;
    timer_t timer_{};
    cpu_set_t allowed_{};
};

}  // namespace bench
