#pragma once
#include "platform/net/ConnectionSlots.h"
#include "platform/net/CurlTransfer.h"
#include "platform/net/HttpTransport.h"

#include <array>
#include <deque>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

// A request waiting for a connection, with what it needs to start.
struct WaitingTransfer {
    using Deliver = std::function<void(HttpResponse)>;

    HttpTransport::TransferId id = 0;
    HttpRequest request;
    CurlTransfer::Settings settings;
    Deliver deliver;
    std::string host;  // connectionHostOf the address
};

// The requests waiting for a connection: a line per host and priority, and the hosts whose lines a free
// connection could serve, so that queueing, starting and cancelling a request each take the same few
// steps however many wait (a page may queue thousands of pictures at once). A host's requests start in
// the order they came, normal ones first; hosts take turns. One thread only.
class WaitingTransfers {
public:
    using TransferId = HttpTransport::TransferId;

    void push(WaitingTransfer waiting);
    // Out of its line; nothing when it does not wait here.
    std::optional<WaitingTransfer> remove(TransferId id);
    // The next request that may start now, with its connection taken from the slots: a normal one while
    // any may start, else a background one.
    std::optional<WaitingTransfer> takeNext(ConnectionSlots& slots);
    // One of the host's connections was given back: its waiting requests may take it.
    void connectionFreed(const std::string& host);
    // Every waiting request the predicate picks, out of its line.
    std::vector<WaitingTransfer> removeIf(const std::function<bool(const WaitingTransfer&)>& picks);

private:
    using Line = std::list<WaitingTransfer>;
    struct Host {
        std::array<Line, 2> lines;    // by priority
        std::array<bool, 2> ready{};  // listed in ready_ for that priority
    };
    struct Place {
        Line* line = nullptr;
        Line::iterator at;
    };

    void markReady(const std::string& name, Host& host, HttpPriority priority);
    // Forgets a host with nothing waiting and listed nowhere.
    void forgetIfIdle(const std::string& name);

    std::unordered_map<std::string, Host> hosts_;  // nodes stay put, so places may point into them
    std::unordered_map<TransferId, Place> places_;
    // By priority: hosts with requests waiting that a free connection may serve, in turn. A host leaves
    // when it has no connection left for them, and comes back when one is freed.
    std::array<std::deque<std::string>, 2> ready_;
};

}  // namespace platform
