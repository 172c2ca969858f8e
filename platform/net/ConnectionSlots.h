#pragma once
#include <map>
#include <string>

namespace platform {

// The transport opens a few connections to a host and a bounded number in all, as a phone's HTTP stack
// does; requests past the bound wait their turn for one of those connections.
inline constexpr int kConnectionsPerHost = 4;
inline constexpr int kConnectionsInAll = 16;

// "scheme://host:port" of an address: the requests that may share a connection. Empty when the address
// does not parse (curl then fails the request itself).
std::string connectionHostOf(const std::string& url);

// Transfers under way, each holding one of its host's connections. One thread only.
class ConnectionSlots {
public:
    // False when the host's connections or all of them are taken.
    bool take(const std::string& host);
    void give(const std::string& host);
    bool allTaken() const { return inAll_ >= kConnectionsInAll; }

private:
    std::map<std::string, int> byHost_;
    int inAll_ = 0;
};

}  // namespace platform
