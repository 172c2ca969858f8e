#pragma once
#include <cstdint>

// One user of the shared location service (the home page's weather, a diagram screen, the report
// form): whether it wants updates, and its callbacks, are its own, so one client starting or stopping
// never changes what another asked for. A client that goes away withdraws. Main thread only.
class LocationClient {
public:
    LocationClient();
    ~LocationClient();
    LocationClient(const LocationClient&) = delete;
    LocationClient& operator=(const LocationClient&) = delete;

    std::uint64_t id() const { return id_; }

private:
    std::uint64_t id_;
};
