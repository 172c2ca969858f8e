#pragma once
#include "platform/core/RunLoop.h"
#include "platform/services/web/wire/PageChannel.h"

#include <deque>
#include <functional>
#include <memory>

namespace platform {

class PageProcess;
class SliceMemory;

// The app's side of one page process: requests go out one at a time, in order, each with the answer it
// expects and a deadline on the real clock; the socket is watched on the main run loop, so nothing here
// waits; each request counts as PendingWork until it is answered. The process is ended (and every request
// still open answered with nothing) when it passes a deadline or its memory bound, dies, or answers what was
// not asked. The first time it has nothing to ask, or ends, a spare process is started for the next page.
// Main thread only.
class PageConnection : public std::enable_shared_from_this<PageConnection> {
public:
    // The answer's payload, or null when the process ended first; false when the payload makes no sense,
    // which ends the process.
    using Answered = std::function<bool(const Bytes* payload)>;

    // Null when no process can be started. `ended` runs once, when the process is ended for a fault.
    static std::shared_ptr<PageConnection> open(std::function<void()> ended);
    ~PageConnection();  // ends the process
    PageConnection(const PageConnection&) = delete;
    PageConnection& operator=(const PageConnection&) = delete;

    void request(PageMessage message, PageMessageType answer, double seconds, Answered answered);
    bool isEnded() const { return process_ == nullptr; }
    // What the process draws slices into; null once it has ended.
    std::shared_ptr<SliceMemory> slices() const;

private:
    struct Request {
        PageMessage message;
        PageMessageType answer;
        double seconds;
        Answered answered;
    };

    PageConnection(std::unique_ptr<PageProcess> process, std::function<void()> ended);
    void watchSocket();
    void onSocket(short ready);
    void onDeadlineOrCheck();
    void sendNext();
    void takeMessages();
    bool take(PageMessage message);
    void armTimer();
    void end();
    void keepSpareOnce();

    std::unique_ptr<PageProcess> process_;
    std::function<void()> ended_;
    PageChannel channel_;
    WatchId watch_ = 0;
    bool ready_ = false;
    bool inFlight_ = false;
    double deadline_ = 0;  // monotonic seconds
    bool spareKept_ = false;
    std::deque<Request> requests_;
};

}  // namespace platform
