#pragma once
#include "platform/net/HttpTransport.h"

#include <map>
#include <string>

namespace platform {

// The transport opens a few connections to a host and a bounded number in all, as a phone's HTTP stack
// does; requests past the bound wait their turn for one of those connections.
inline constexpr int kConnectionsPerHost = 4;
inline constexpr int kConnectionsInAll = 16;
// Background transfers leave one connection to each host, and one host's worth in all, to the app's own
// requests, so that a request of the app's finds a connection at once however many pictures are under way.
inline constexpr int kBackgroundConnectionsPerHost = kConnectionsPerHost - 1;
inline constexpr int kBackgroundConnectionsInAll = kConnectionsInAll - kConnectionsPerHost;

// "scheme://host:port" of an address: the requests that may share a connection. Empty when the address
// does not parse (curl then fails the request itself).
std::string connectionHostOf(const std::string& url);

// Transfers under way, each holding one of its host's connections. One thread only.
class ConnectionSlots {
public:
    // False when the connections a transfer of this priority may hold, to the host or in all, are taken.
    bool take(const std::string& host, HttpPriority priority);
    void give(const std::string& host, HttpPriority priority);
    bool allTaken(HttpPriority priority) const;

private:
    struct Taken {
        int all = 0;
        int background = 0;
    };

    std::map<std::string, Taken> byHost_;
    Taken inAll_;
};

}  // namespace platform
