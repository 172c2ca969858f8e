#include "platform/services/web/process/PageConnection.h"

#include "platform/core/MonotonicClock.h"
#include "platform/core/PendingWork.h"
#include "platform/services/web/process/PageProcess.h"
#include "platform/services/web/wire/PageBounds.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// How often the memory a process holds is looked at while it works.
constexpr double kMemoryCheckSeconds = 0.05;

}  // namespace

std::shared_ptr<PageConnection> PageConnection::open(std::function<void()> ended) {
    auto process = PageProcess::take();
    if (!process) return nullptr;
    std::shared_ptr<PageConnection> connection(new PageConnection(std::move(process), std::move(ended)));
    connection->watchSocket();
    return connection;
}

PageConnection::PageConnection(std::unique_ptr<PageProcess> process, std::function<void()> ended)
    : process_(std::move(process)),
      ended_(std::move(ended)),
      channel_(process_->socket(), PageMessageLimits::kMaxFromProcess) {}

PageConnection::~PageConnection() {
    PendingWork::end(int(requests_.size()));
    if (watch_) RunLoop::main().unwatch(watch_);
}

// The process first says it is ready; it has its start-up's time for that.
void PageConnection::watchSocket() {
    auto weak = weak_from_this();
    watch_ = RunLoop::main().watch(process_->socket(), POLLIN, [weak](short ready) {
        if (const auto self = weak.lock()) self->onSocket(ready);
    });
    deadline_ = monotonicSeconds() + PageBounds::kStartSeconds;
    armTimer();
}

void PageConnection::request(PageMessage message, PageMessageType answer, double seconds, Answered answered) {
    if (isEnded()) {
        // Told on the next turn, as any answer would come.
        RunLoop::main().post([answered = std::move(answered)] { answered(nullptr); });
        return;
    }
    PendingWork::begin();
    requests_.push_back({std::move(message), answer, seconds, std::move(answered)});
    if (ready_ && !inFlight_) sendNext();
}

std::shared_ptr<SliceMemory> PageConnection::slices() const {
    return process_ ? process_->slices() : nullptr;
}

void PageConnection::sendNext() {
    if (requests_.empty()) return keepSpareOnce();
    Request& next = requests_.front();
    inFlight_ = true;
    deadline_ = monotonicSeconds() + next.seconds;
    channel_.queue(std::move(next.message));
    if (!channel_.flush()) return end();
    RunLoop::main().setWatchEvents(watch_, channel_.hasUnsent() ? POLLIN | POLLOUT : POLLIN);
    armTimer();
}

// Wakes for the deadline, or sooner to look at the memory the process holds while it works.
void PageConnection::armTimer() {
    const bool working = !ready_ || inFlight_;
    const double left = deadline_ - monotonicSeconds();
    RunLoop::main().setWatchDeadline(
        watch_, working ? std::optional(std::clamp(left, 0.0, kMemoryCheckSeconds)) : std::nullopt);
}

void PageConnection::onSocket(short ready) {
    const auto keep = shared_from_this();  // an answer's owner may let go of the connection
    if (ready == 0) return onDeadlineOrCheck();
    if (ready & POLLOUT) {
        if (!channel_.flush()) return end();
        if (!channel_.hasUnsent()) RunLoop::main().setWatchEvents(watch_, POLLIN);
    }
    if (!(ready & (POLLIN | POLLHUP | POLLERR))) return;
    const PageChannel::ReadState state = channel_.readAvailable();
    takeMessages();
    if (!isEnded() && state != PageChannel::ReadState::Open) end();
}

void PageConnection::onDeadlineOrCheck() {
    const auto resident = process_->residentBytes();
    if (monotonicSeconds() >= deadline_ || !resident || *resident > PageBounds::kMaxResident) return end();
    armTimer();
}

void PageConnection::takeMessages() {
    while (!isEnded()) {
        auto message = channel_.next();
        if (!message) return;
        if (!take(std::move(*message))) return end();
    }
}

// False for what was not asked: a second hello, an answer with nothing asked, or the wrong answer.
bool PageConnection::take(PageMessage message) {
    if (!ready_) {
        if (message.type != PageMessageType::Ready || !message.payload.empty()) return false;
        ready_ = true;
        armTimer();
        sendNext();
        return true;
    }
    if (!inFlight_ || requests_.empty() || message.type != requests_.front().answer) return false;
    Request answered = std::move(requests_.front());
    requests_.pop_front();
    PendingWork::end();
    inFlight_ = false;
    armTimer();
    if (!answered.answered(&message.payload)) return false;
    if (!isEnded() && !inFlight_) sendNext();
    return true;
}

void PageConnection::end() {
    if (isEnded()) return;
    RunLoop::main().unwatch(std::exchange(watch_, 0));
    process_.reset();
    auto open = std::move(requests_);
    requests_.clear();
    PendingWork::end(int(open.size()));
    for (Request& request : open) request.answered(nullptr);
    keepSpareOnce();
    if (ended_) ended_();
}

// Once the page's first screen is drawn (or it failed) the spare's start-up no longer competes with it.
void PageConnection::keepSpareOnce() {
    if (std::exchange(spareKept_, true)) return;
    PageProcess::keepSpare();
}

}  // namespace platform
