/*
 * Drives HTTP transfers through one curl multi handle on the run loop's thread; its state has no
 * lock, so calls must come on that thread. A started request queues until a connection is free for
 * it, then curl says through onSocket and onTimer what to watch. The loop's wake-ups return
 * through act and onTimerDue, and deliverFinished hands over what has ended. Refusals leave the
 * same way, so start never answers its own request before it returns.
 */
#include "platform/net/LoopTransfers.h"

#include "platform/core/MonotonicClock.h"

#include <poll.h>

#include <algorithm>

namespace platform {

namespace {

// Idle easy handles kept for reuse; when eight are waiting, a further one is freed with its
// transfer.
constexpr size_t kSpareHandles = 8;

int curlEvents(short ready) {
    int events = 0;
    // A hang-up counts as readable, so curl reads what is left and meets the end of the stream
    // itself.
    if (ready & (POLLIN | POLLHUP)) events |= CURL_CSELECT_IN;
    if (ready & POLLOUT) events |= CURL_CSELECT_OUT;
    if (ready & (POLLERR | POLLNVAL)) events |= CURL_CSELECT_ERR;
    return events;
}

short pollEvents(int what) {
    return static_cast<short>((what & CURL_POLL_IN ? POLLIN : 0) | (what & CURL_POLL_OUT ? POLLOUT : 0));
}

}  // namespace

LoopTransfers::LoopTransfers()
    : multi_(curl_multi_init()), timer_(RunLoop::main().watch(-1, 0, [this](short) { onTimerDue(); })) {
    if (!multi_) return;
    curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, onSocket);
    curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, onTimer);
    curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
    // The bound is kept before a transfer reaches curl; curl's own keeps a redirect to another host
    // within it, and its cache holds no more idle connections than the bound.
    curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, long{kConnectionsPerHost});
    curl_multi_setopt(multi_, CURLMOPT_MAX_TOTAL_CONNECTIONS, long{kConnectionsInAll});
    curl_multi_setopt(multi_, CURLMOPT_MAXCONNECTS, long{kConnectionsInAll});
}

// The queue is emptied first, because end calls startWaiting, which would otherwise begin queued
// requests on the connections being freed.
LoopTransfers::~LoopTransfers() {
    for (WaitingTransfer& waiting : waiting_.removeIf([](const WaitingTransfer&) { return true; }))
        deliverIn(waiting.settings.generation, waiting.deliver,
                  transportFailure("the transport has shut down"));
    // The keys are copied because end takes entries out of active_.
    std::vector<CURL*> ending;
    for (const auto& [easy, active] : active_) ending.push_back(easy);
    for (CURL* easy : ending) end(easy, transportFailure("the transport has shut down"));
    for (Refused& refused : std::exchange(refused_, {}))
        deliverIn(refused.generation, refused.deliver, transportFailure("the transport has shut down"));
    spare_.clear();
    // Cleanup may still call onSocket and onTimer, which use sockets_ and timer_, so the watches
    // go only afterwards.
    if (multi_) curl_multi_cleanup(multi_);
    RunLoop& loop = RunLoop::main();
    for (const auto& [socket, watch] : sockets_) loop.unwatch(watch);
    loop.unwatch(timer_);
}

void LoopTransfers::start(TransferId id, HttpRequest request, const CurlTransfer::Settings& settings,
                          Deliver deliver) {
    endUnwanted();
    if (settings.isUnwanted())
        return refuse(
            {settings.generation, std::move(deliver), "the run loop that asked for it has been reset"});
    std::string host = connectionHostOf(request.url);
    waiting_.push({id, std::move(request), settings, std::move(deliver), std::move(host)});
    startWaiting();
    // Beginning a transfer already lets curl work, and it may end there and then. Its result is
    // read only in deliverFinished, so a zero deadline makes the loop look on its next wake-up.
    lookAgain_ = true;
    armTimer();
}

// The completion goes only once the transport is whole again: its captures may cancel other transfers as
// they go.
void LoopTransfers::cancel(TransferId id) {
    if (const std::optional<WaitingTransfer> dropped = waiting_.remove(id)) return;
    const auto active = std::ranges::find(active_, id, [](const auto& entry) { return entry.second.id; });
    if (active == active_.end()) return;
    const std::optional<Active> dropped = detach(active->first);
    startWaiting();
}

void LoopTransfers::startWaiting() {
    while (std::optional<WaitingTransfer> next = waiting_.takeNext(slots_)) begin(std::move(*next));
}

// Each connection taken for a request must come back exactly once: through detach, or through one
// of begin's two failure paths.
void LoopTransfers::giveConnection(const std::string& host, HttpPriority priority) {
    slots_.give(host, priority);
    waiting_.connectionFreed(host);
}

void LoopTransfers::begin(WaitingTransfer waiting) {
    EasyHandle easy = multi_ ? spareHandle() : EasyHandle(nullptr, &curl_easy_cleanup);
    const HttpPriority priority = waiting.request.priority;
    if (!easy) {
        giveConnection(waiting.host, priority);
        return refuse({waiting.settings.generation, std::move(waiting.deliver), "no curl handle"});
    }
    auto transfer =
        std::make_unique<CurlTransfer>(std::move(easy), std::move(waiting.request), waiting.settings);
    CURL* handle = transfer->handle();
    // The entry owns the transfer before curl sees the handle, since curl keeps pointers into it
    // while it runs. If curl refuses the handle, the entry is taken out again without detach,
    // which would remove a handle that was never added.
    active_.emplace(handle, Active{waiting.id, priority, std::move(transfer), waiting.host,
                                   waiting.settings.generation, std::move(waiting.deliver)});
    if (curl_multi_add_handle(multi_, handle) == CURLM_OK) {
        int running = 0;
        curl_multi_socket_action(multi_, CURL_SOCKET_TIMEOUT, 0, &running);  // the request leaves now
    } else {
        Active active = std::move(active_.extract(handle).mapped());
        giveConnection(active.host, active.priority);
        refuse({active.generation, std::move(active.deliver), "curl refused the transfer"});
    }
}

void LoopTransfers::refuse(Refused refused) {
    refused_.push_back(std::move(refused));
    lookAgain_ = true;
    armTimer();
}

// Waiting requests become unwanted only as the run loop is reset (start refuses one that comes unwanted),
// so they are looked at once per reset rather than at every turn.
void LoopTransfers::endUnwanted() {
    const std::uint64_t generation = RunLoop::main().generation();
    if (generation != waitingGeneration_) {
        waitingGeneration_ = generation;
        for (WaitingTransfer& waiting :
             waiting_.removeIf([](const WaitingTransfer& waiting) { return waiting.settings.isUnwanted(); }))
            deliverIn(waiting.settings.generation, waiting.deliver,
                      transportFailure("the run loop that asked for it has been reset"));
    }
    // Collected first, since end changes active_ and runs completions that may start or cancel
    // transfers.
    std::vector<CURL*> unwanted;
    for (const auto& [easy, active] : active_) {
        if (active.transfer->isUnwanted()) unwanted.push_back(easy);
    }
    for (CURL* easy : unwanted) end(easy, transportFailure("the run loop that asked for it has been reset"));
}

int LoopTransfers::onSocket(CURL*, curl_socket_t socket, int what, void* self, void*) {
    auto* transfers = static_cast<LoopTransfers*>(self);
    RunLoop& loop = RunLoop::main();
    const auto found = transfers->sockets_.find(socket);
    if (what == CURL_POLL_REMOVE) {
        if (found == transfers->sockets_.end()) return 0;
        // The watch must go with the socket: the system can give the same number to a later
        // connection, which then gets a watch of its own.
        loop.unwatch(found->second);
        transfers->sockets_.erase(found);
    } else if (found != transfers->sockets_.end()) {
        loop.setWatchEvents(found->second, pollEvents(what));
    } else {
        transfers->sockets_.emplace(
            socket, loop.watch(socket, pollEvents(what),
                               [transfers, socket](short ready) { transfers->act(socket, ready); }));
    }
    return 0;
}

// curl calls this from inside its own functions and must not be re-entered, so it only notes the
// time and arms the watch. The time is kept as a moment: 250 ms asked for at 100.0 s becomes
// 100.25. A negative value means curl wants no timeout.
int LoopTransfers::onTimer(CURLM*, long milliseconds, void* self) {
    auto* transfers = static_cast<LoopTransfers*>(self);
    transfers->curlTimeoutAt_ =
        milliseconds < 0 ? std::nullopt : std::optional(monotonicSeconds() + double(milliseconds) / 1000);
    transfers->armTimer();
    return 0;
}

// One watch serves both reasons to wake. With curl's timeout at 100.25 and the clock at 100.1 the
// wait is 0.15 s, but lookAgain_ makes it 0; with neither, no deadline is set.
void LoopTransfers::armTimer() {
    std::optional<double> wait;
    if (curlTimeoutAt_) wait = *curlTimeoutAt_ - monotonicSeconds();
    if (lookAgain_) wait = 0.0;
    RunLoop::main().setWatchDeadline(timer_, wait);
}

void LoopTransfers::act(curl_socket_t socket, short ready) {
    int running = 0;
    curl_multi_socket_action(multi_, socket, curlEvents(ready), &running);
    deliverFinished();
}

void LoopTransfers::onTimerDue() {
    // Cleared before any work, so that a start or refusal made by a completion below sets it again
    // and the last armTimer honours it.
    lookAgain_ = false;
    // Forgotten before curl runs, because curl may set its next timeout through onTimer during the
    // call, and clearing afterwards would lose it. A timeout still ahead stays.
    if (curlTimeoutAt_ && *curlTimeoutAt_ <= monotonicSeconds()) curlTimeoutAt_.reset();  // served now
    if (multi_) {
        int running = 0;
        curl_multi_socket_action(multi_, CURL_SOCKET_TIMEOUT, 0, &running);
    }
    deliverFinished();
    armTimer();
}

void LoopTransfers::deliverFinished() {
    // The list is swapped out, so a refusal made by one of these completions goes into a fresh
    // list for a later wake-up instead of changing the one being walked.
    for (Refused& refused : std::exchange(refused_, {}))
        deliverIn(refused.generation, refused.deliver, transportFailure(refused.reason));
    int left = 0;
    while (CURLMsg* message = multi_ ? curl_multi_info_read(multi_, &left) : nullptr) {
        // The message does not outlive its handle's removal from the multi handle, so finish gets
        // copies of both fields.
        if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
    }
    endUnwanted();
}

void LoopTransfers::finish(CURL* easy, CURLcode code) {
    const auto found = active_.find(easy);
    if (found == active_.end()) return;
    // The response is read before end detaches the transfer, as release resets the handle that
    // holds the status and content type.
    end(easy, found->second.transfer->response(code));
}

// The handle leaves the multi handle, and the next waiting request takes its connection, before the
// completion runs, which may ask for another transfer.
void LoopTransfers::end(CURL* easy, HttpResponse response) {
    std::optional<Active> active = detach(easy);
    if (!active) return;
    startWaiting();
    deliverIn(active->generation, active->deliver, std::move(response));
}

// Taking the entry out of active_ means a transfer's completion is delivered at most once; a
// handle no longer there gives nothing.
std::optional<LoopTransfers::Active> LoopTransfers::detach(CURL* easy) {
    auto node = active_.extract(easy);
    if (node.empty()) return std::nullopt;
    Active& active = node.mapped();
    // This must come before the handle is reset or the transfer destroyed, as curl uses the
    // transfer's buffers and headers until the handle has left.
    curl_multi_remove_handle(multi_, easy);
    if (spare_.size() < kSpareHandles) spare_.push_back(active.transfer->release());
    active.transfer.reset();
    giveConnection(active.host, active.priority);
    return std::move(active);
}

// The completion's captures go within the scope too, so whatever they post belongs to its generation.
void LoopTransfers::deliverIn(std::uint64_t generation, Deliver& deliver, HttpResponse response) {
    RunLoop::GenerationScope scope(generation);
    deliver(std::move(response));
    deliver = nullptr;
}

// Can return an empty handle when curl cannot make a new one; begin turns that into a refusal.
EasyHandle LoopTransfers::spareHandle() {
    if (spare_.empty()) return newEasyHandle();
    EasyHandle easy = std::move(spare_.back());
    spare_.pop_back();
    return easy;
}

}  // namespace platform
