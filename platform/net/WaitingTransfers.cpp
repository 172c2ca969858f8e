/*
 * Keeps three structures in step: the lines of requests per host, an index from transfer id to its
 * place in a line, and a queue of host names per priority. push() appends to a line and lists the
 * host; takeNext() pops a name, takes a slot for it and lists the host again at the back if more
 * wait. A host refused a slot drops off the queue, so connectionFreed() has to follow the return
 * of a slot, or its requests wait until another push lists it.
 */
#include "platform/net/WaitingTransfers.h"

namespace platform {

namespace {

constexpr std::array kPriorities = {HttpPriority::Normal, HttpPriority::Background};

size_t indexOf(HttpPriority priority) {
    return static_cast<size_t>(priority);
}

}  // namespace

void WaitingTransfers::push(WaitingTransfer waiting) {
    // Copied out first, because the request is moved into the line before these are last used.
    const std::string name = waiting.host;
    const HttpPriority priority = waiting.request.priority;
    const TransferId id = waiting.id;
    Host& host = hosts_[name];
    Line& line = host.lines[indexOf(priority)];
    line.push_back(std::move(waiting));
    places_[id] = {&line, std::prev(line.end())};
    markReady(name, host, priority);
}

std::optional<WaitingTransfer> WaitingTransfers::remove(TransferId id) {
    const auto found = places_.find(id);
    if (found == places_.end()) return std::nullopt;
    const Place place = found->second;
    places_.erase(found);
    // Moved out before the erase destroys the node; forgetIfIdle() comes last, as it may destroy
    // the host that owns the line.
    WaitingTransfer removed = std::move(*place.at);
    place.line->erase(place.at);
    forgetIfIdle(removed.host);
    return removed;
}

std::optional<WaitingTransfer> WaitingTransfers::takeNext(ConnectionSlots& slots) {
    for (const HttpPriority priority : kPriorities) {
        std::deque<std::string>& ready = ready_[indexOf(priority)];
        while (!ready.empty() && !slots.allTaken(priority)) {
            const std::string name = std::move(ready.front());
            ready.pop_front();
            Host& host = hosts_.at(name);  // listed hosts are never forgotten
            host.ready[indexOf(priority)] = false;
            Line& line = host.lines[indexOf(priority)];
            // remove() can empty a line while its host stays listed, so emptiness is tested first
            // and no slot is taken for nothing.
            if (line.empty() || !slots.take(name, priority)) {
                forgetIfIdle(name);
                continue;
            }
            WaitingTransfer next = std::move(line.front());
            line.pop_front();
            places_.erase(next.id);
            // With two requests for host A and one for B, the order is A, B, A.
            markReady(name, host, priority);  // its next request, after the other hosts'
            forgetIfIdle(name);
            return next;
        }
    }
    return std::nullopt;
}

void WaitingTransfers::connectionFreed(const std::string& name) {
    const auto found = hosts_.find(name);
    if (found == hosts_.end()) return;
    for (const HttpPriority priority : kPriorities) markReady(name, found->second, priority);
}

std::vector<WaitingTransfer> WaitingTransfers::removeIf(
    const std::function<bool(const WaitingTransfer&)>& picks) {
    // Ids are collected first, since remove() erases from places_ and would invalidate this loop's
    // iterator.
    std::vector<TransferId> picked;
    for (const auto& [id, place] : places_) {
        if (picks(*place.at)) picked.push_back(id);
    }
    std::vector<WaitingTransfer> removed;
    for (const TransferId id : picked) removed.push_back(*remove(id));
    return removed;
}

void WaitingTransfers::markReady(const std::string& name, Host& host, HttpPriority priority) {
    const size_t index = indexOf(priority);
    if (host.ready[index] || host.lines[index].empty()) return;
    host.ready[index] = true;
    ready_[index].push_back(name);
}

void WaitingTransfers::forgetIfIdle(const std::string& name) {
    const auto found = hosts_.find(name);
    if (found == hosts_.end()) return;
    const Host& host = found->second;
    for (size_t index = 0; index < kPriorities.size(); ++index) {
        // A listed name must keep its host, because takeNext() looks it up with at().
        if (host.ready[index] || !host.lines[index].empty()) return;
    }
    hosts_.erase(found);
}

}  // namespace platform
