#pragma once
#include "platform/core/RunLoop.h"
#include "platform/net/ConnectionSlots.h"
#include "platform/net/CurlTransfer.h"
#include "platform/net/WaitingTransfers.h"

#include <curl/curl.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Transfers run by the main run loop on one curl multi handle: a request leaves on the thread that
// starts it, with no hand-off, and its answer is read and delivered on the loop's thread as its socket
// becomes ready. curl tells which sockets and when it needs (its socket and timer callbacks); the loop
// watches them. Connections stay open in the multi handle for the next request. A request finding its
// host's connections all busy waits here, outside curl, so its time-out runs from when it leaves. Loop
// thread only.
class LoopTransfers {
public:
    using Deliver = WaitingTransfer::Deliver;
    using TransferId = HttpTransport::TransferId;

    LoopTransfers();
    ~LoopTransfers();  // ends every transfer still under way with a failure
    LoopTransfers(const LoopTransfers&) = delete;
    LoopTransfers& operator=(const LoopTransfers&) = delete;

    // `deliver` runs on the loop's thread, never within start(). Background requests wait while normal
    // ones do.
    void start(TransferId id, HttpRequest request, const CurlTransfer::Settings& settings, Deliver deliver);
    // The transfer leaves the queue, or is aborted, and `deliver` is dropped unrun. Unknown ids are ignored.
    void cancel(TransferId id);
    // Transfers asked for before the run loop's last reset end at once with a failure.
    void endUnwanted();

private:
    struct Active {
        TransferId id = 0;
        HttpPriority priority = HttpPriority::Normal;
        std::unique_ptr<CurlTransfer> transfer;
        std::string host;
        std::uint64_t generation = 0;
        Deliver deliver;
    };
    struct Refused {
        std::uint64_t generation = 0;
        Deliver deliver;
        std::string reason;
    };

    // Starts the waiting requests whose hosts have a connection free, normal ones first.
    void startWaiting();
    void begin(WaitingTransfer waiting);
    void giveConnection(const std::string& host, HttpPriority priority);
    // Delivered with a failure on the next turn.
    void refuse(Refused refused);
    static int onSocket(CURL*, curl_socket_t socket, int what, void* self, void*);
    static int onTimer(CURLM*, long milliseconds, void* self);
    void act(curl_socket_t socket, short ready);
    void onTimerDue();
    // The timer watch falls due when curl asked, or at the next turn when finished transfers may wait.
    void armTimer();
    void deliverFinished();
    void finish(CURL* easy, CURLcode code);
    void end(CURL* easy, HttpResponse response);
    // Out of the multi handle and off its connection; the next waiting request is yet to start.
    std::optional<Active> detach(CURL* easy);
    static void deliverIn(std::uint64_t generation, Deliver& deliver, HttpResponse response);
    EasyHandle spareHandle();

    CURLM* multi_;
    WaitingTransfers waiting_;
    // The run loop's generation when the waiting requests were last looked at.
    std::uint64_t waitingGeneration_ = 0;
    ConnectionSlots slots_;  // held by the active transfers
    std::map<CURL*, Active> active_;
    std::vector<Refused> refused_;
    std::vector<EasyHandle> spare_;  // handles of finished transfers, for the next ones
    std::map<curl_socket_t, WatchId> sockets_;
    WatchId timer_;
    std::optional<double> curlTimeoutAt_;  // when curl asked to be called (steady-clock seconds)
    bool lookAgain_ = false;  // a transfer may have finished where no callback of the loop could see it
};

}  // namespace platform
