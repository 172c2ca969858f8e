#pragma once
#include "platform/core/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class HttpMethod { Get, Post };

// Background transfers (a page's pictures) wait while the app's own requests queue, and never hold every
// connection to a host, nor every connection in all: the app's next request finds one free.
enum class HttpPriority { Normal, Background };

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;
using FormFields = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;
    // POST only: sent as it stands. Without one the POST is empty and carries no Content-Type.
    std::optional<std::string> body;
    // A web view follows redirects itself, so it can show each address and stop at the ones it handles.
    bool followRedirects = true;
    HttpPriority priority = HttpPriority::Normal;
    // A body longer than this ends the transfer as it arrives; none: only the transport's own limit.
    std::optional<std::size_t> maxBodyLength = std::nullopt;
};

struct HttpResponse {
    std::optional<std::string> transportError;  // set when no HTTP answer arrived
    long status = 0;
    std::string contentType;  // as the server sent it, empty when it sent none
    std::string body;
    std::string redirectUrl = {};  // a 3xx answer's Location (made absolute when it can be)
    bool bodyTooLong = false;      // a transport failure because the body passed its limit

    bool isTransportFailure() const { return transportError.has_value(); }
    bool isSuccessStatus() const { return !isTransportFailure() && status >= 200 && status <= 299; }
};

struct HttpTimeouts {
    double connectSeconds = 15;
    double totalSeconds = 60;
};

// HTTP on libcurl. Transfers run on the main run loop, which watches their sockets: a request sent
// from the main thread leaves at once and its answer is read there, with no other thread in between.
// A few connections to each host stay open for reuse, and requests past them wait their turn; every
// client of the process shares one cookie store. Results come
// back on the main run loop.
class HttpTransport {
public:
    // A body past this is no answer this app could use; refusing it keeps a runaway server from filling
    // memory.
    static constexpr std::size_t kMaxBodyLength = std::size_t{64} << 20;

    // Names a transfer for cancel(); never 0, so 0 can stand for "none".
    using TransferId = std::uint64_t;

    static HttpTransport& shared();
    ~HttpTransport();

    TransferId send(HttpRequest request, std::function<void(HttpResponse)> completion);
    // As send, but the completion runs on another thread, for a caller that reads a large answer there
    // (parses JSON) and goes back to the main loop itself.
    TransferId sendCompletingOnWorker(HttpRequest request, std::function<void(HttpResponse)> completion);
    // Any thread: gives the transfer up. A queued one leaves the queue, one under way is aborted, and its
    // completion does not run unless it had already begun (only an off-main one can be running as this
    // returns on the main thread). A finished, cancelled or unknown id is ignored.
    void cancel(TransferId id);
    // Blocking form for code that already runs off the main thread: performed on the calling thread.
    HttpResponse sendAndWait(HttpRequest request);

    // Transfers asked for in the run loop's current generation that are queued, under way, or still
    // handing their answer over: until a main-loop completion has run (or been dropped), or an off-main
    // completion has returned. Transfers of an earlier generation are ended early and their answers
    // dropped.
    int transfersUnfinished() const;

    void setTimeouts(HttpTimeouts timeouts);
    HttpTimeouts timeouts() const;
    void clearCookies();

private:
    HttpTransport();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Form-encoded POST body from (name, value) pairs, each escaped with the form-body escaper.
std::string formBody(const FormFields& fields);
// A POST of the fields as a form. Without fields (nothing, or an empty list) it has no body, and so
// no Content-Type.
HttpRequest formPost(std::string url, const std::optional<FormFields>& fields, HttpHeaders headers);

// Convenience calls on the shared transport; completions run on the main run loop.
// The request is formPost's.
HttpTransport::TransferId httpPostForm(const std::string& url, const std::optional<FormFields>& fields,
                                       HttpHeaders headers, std::function<void(HttpResponse)> completion);
// Nothing when the fetch failed or the status was not 2xx.
HttpTransport::TransferId httpGetBytes(const std::string& url,
                                       std::function<void(std::optional<Bytes>)> completion,
                                       HttpPriority priority = HttpPriority::Normal);
// Nothing when the fetch failed, the status was not 2xx or the body is not valid UTF-8.
HttpTransport::TransferId httpGetText(const std::string& url,
                                      std::function<void(std::optional<std::string>)> completion);

}  // namespace platform
