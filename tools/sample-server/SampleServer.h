#pragma once
#include "platform/core/Bytes.h"
#include "tools/sample-server/Answer.h"
#include "tools/sample-server/Fault.h"
#include "tools/sample-server/Request.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sampleserver {

// The traffic-information server's wire format on loopback, for tests and for running the app
// locally. API calls are form POSTs to "/QTLNKAPIServer/index.php?/module/action", answered by the
// handler registered for "module/action"; pictures and pages are GETs of registered paths, and posts to
// other paths (page forms, the Weibo open API) go to the handler of their URL path.
class SampleServer {
public:
    using Handler = std::function<Answer(const Request&)>;

    SampleServer();
    ~SampleServer();  // stops
    SampleServer(const SampleServer&) = delete;
    SampleServer& operator=(const SampleServer&) = delete;

    // Listens on 127.0.0.1 in its own thread; port 0 takes a free one. False when it cannot listen.
    bool start(int port = 0);
    // Returns promptly, even while a handler is stalling.
    void stop();
    int port() const;
    std::string baseUrl() const;                           // "http://127.0.0.1:PORT"
    std::string actionUrl(std::string_view action) const;  // the POST URL of "module/action"
    // The most connections the server has held open at once since it started.
    int mostConnectionsAtOnce() const;

    // `path` is an action ("poi/fetchCameraRoads", answering POSTs) or a URL path ("/pictures/a.jpg",
    // answering GETs and other POSTs). A later registration replaces an earlier one.
    void handle(const std::string& path, Handler handler);
    // The handler registered for exactly `path`; empty when there is none.
    Handler handlerOf(const std::string& path) const;
    // GETs of every path under `prefix` ("/maptiles/") that has no handler of its own; the longest
    // prefix wins.
    void handlePrefix(const std::string& prefix, Handler handler);
    void serveFile(const std::string& path, platform::Bytes bytes, std::string contentType);

    // Every later request to `path` misbehaves this way; Fault::None puts it right again.
    void setFault(const std::string& path, Fault fault, std::string message = "操作失败");
    void clearFaults();

    std::vector<Request> requests() const;  // the latest thousand, oldest first
    std::optional<Request> lastRequest() const;
    void clearRequests();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sampleserver
