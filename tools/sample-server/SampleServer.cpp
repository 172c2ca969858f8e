#include "tools/sample-server/SampleServer.h"

#include "tools/sample-server/CountedConnections.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <string_view>
#include <thread>

namespace sampleserver {

namespace {

constexpr const char* kApiPath = "/QTLNKAPIServer/index.php";
constexpr int kHandlerThreads = 32;  // each open connection holds one
// An idle kept-alive connection holds a handler thread while it waits for its next request; it is let go
// after this. httplib waits as long for a new connection's first request, and a client on busy cores can
// take over a second between connecting and sending: that wait must not end the connection unanswered.
// The app keeps at most a few connections to a host, so idle ones hold only a few threads.
constexpr time_t kKeepAliveSeconds = 10;
// The log is for tests, which read their last few requests; a long run (uploads carry photos) keeps
// only the latest.
constexpr size_t kLoggedRequests = 1000;

// The query of ".../index.php?/poi/fetchCameraRoads" is the action itself, not key=value pairs.
std::string actionOf(const httplib::Request& request) {
    const size_t question = request.target.find('?');
    if (question == std::string::npos) return {};
    std::string action = request.target.substr(question + 1);
    if (action.starts_with('/')) action.erase(0, 1);
    return action;
}

// Decoded the way the server's PHP reads a form ("+" is a space); httplib's own decoder keeps this
// independent of the app's escaper, so the two cannot agree on a mistake.
std::map<std::string, std::string> formFields(const httplib::Request& request, std::string_view body) {
    std::map<std::string, std::string> fields;
    if (!request.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded"))
        return fields;
    std::string_view rest = body;
    while (!rest.empty()) {
        const std::string_view pair = rest.substr(0, rest.find('&'));
        rest.remove_prefix(std::min(pair.size() + 1, rest.size()));
        const size_t equals = pair.find('=');
        const std::string name(pair.substr(0, equals));
        const std::string value(equals == std::string_view::npos ? "" : pair.substr(equals + 1));
        if (!name.empty())
            fields[httplib::detail::decode_url(name, true)] = httplib::detail::decode_url(value, true);
    }
    return fields;
}

Request recorded(std::string path, const httplib::Request& request, std::string body) {
    Request entry;
    entry.method = request.method;
    entry.path = std::move(path);
    entry.fields = formFields(request, body);
    entry.headers.assign(request.headers.begin(), request.headers.end());
    entry.body = std::move(body);
    return entry;
}

// httplib refuses form bodies over 8 KB when it reads them itself, and photos travel as form fields,
// so API posts read their bodies through a content reader instead.
std::string bodyOf(const httplib::ContentReader& reader) {
    std::string body;
    reader([&](const char* data, size_t length) {
        body.append(data, length);
        return true;
    });
    return body;
}

// A multipart POST (a post with a picture) gives each part as a field, file parts with their bytes.
Request recordedMultipart(const httplib::Request& request, const httplib::ContentReader& reader) {
    Request entry = recorded(request.path, request, {});
    std::string name;
    reader(
        [&](const httplib::MultipartFormData& part) {
            name = part.name;
            entry.fields[name].clear();
            return true;
        },
        [&](const char* data, size_t length) {
            entry.fields[name].append(data, length);
            entry.body.append(data, length);
            return true;
        });
    return entry;
}

void write(const Answer& answer, httplib::Response& response) {
    response.status = answer.status;
    for (const std::string& cookie : answer.setCookies) response.set_header("Set-Cookie", cookie);
    if (!answer.location.empty()) response.set_header("Location", answer.location);
    if (answer.contentType.empty()) {
        response.body = answer.bodyText();
    } else {
        response.set_content(answer.bodyText(), answer.contentType);
    }
}

// httplib keeps an idle keep-alive connection waiting for its next request for seconds, and stop()
// waits for that. Shutting down the sockets we accepted (local port = ours; our own clients' sockets
// only have it as their peer port) ends those waits at once.
void shutDownAcceptedSockets(int port) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const std::string name = entry.path().filename().string();
        int fd = -1;
        if (std::from_chars(name.data(), name.data() + name.size(), fd).ec != std::errc()) continue;
        sockaddr_in local{};
        socklen_t length = sizeof local;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0) continue;
        if (local.sin_family != AF_INET || ntohs(local.sin_port) != port) continue;
        sockaddr_in peer{};
        length = sizeof peer;
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0) ::shutdown(fd, SHUT_RDWR);
    }
}

}  // namespace

struct SampleServer::Impl {
    struct FaultSetting {
        Fault fault = Fault::None;
        std::string message;
    };

    Impl() {
        http.new_task_queue = [this] { return new CountedConnections(kHandlerThreads, connections); };
        http.set_keep_alive_max_count(1'000'000);  // the client reuses its connections; so do we
        http.set_keep_alive_timeout(kKeepAliveSeconds);
        // Headers and body leave in separate writes; with Nagle's algorithm the body would wait for
        // the client's delayed acknowledgement, some 40 ms per answer.
        http.set_tcp_nodelay(true);
        // httplib's own options share the port with any other listener (SO_REUSEPORT), and the kernel
        // then hands each new connection to one of them: a client would meet a server that never served
        // its lists. SO_REUSEADDR alone takes again a port whose closed connections linger and refuses
        // one another server listens on, so scripts/with-sample-server moves to a free one.
        http.set_socket_options([](socket_t socket) {
            const int yes = 1;
            ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        http.Post(kApiPath, [this](const httplib::Request& request, httplib::Response& response,
                                   const httplib::ContentReader& reader) {
            serve(recorded(actionOf(request), request, bodyOf(reader)), response);
        });
        // Pages' forms and the open API's posts: any other path, form-encoded or multipart.
        http.Post(".*", [this](const httplib::Request& request, httplib::Response& response,
                               const httplib::ContentReader& reader) {
            serve(request.is_multipart_form_data() ? recordedMultipart(request, reader)
                                                   : recorded(request.path, request, bodyOf(reader)),
                  response);
        });
        http.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Request entry = recorded(request.path, request, request.body);
            for (const auto& [name, value] : request.params) entry.fields.emplace(name, value);  // the query
            serve(entry, response);
        });
    }

    void serve(const Request& entry, httplib::Response& response) {
        const std::string& path = entry.path;
        Handler handler;
        FaultSetting setting;
        {
            std::lock_guard lock(mutex);
            log.push_back(entry);
            if (log.size() > kLoggedRequests) log.pop_front();
            if (auto found = handlers.find(path); found != handlers.end()) {
                handler = found->second;
            } else if (entry.method == "GET") {
                handler = prefixHandlerFor(path);
            }
            if (auto found = faults.find(path); found != faults.end()) setting = found->second;
        }
        if (stalls(setting.fault)) waitUntilStopping();
        Answer normal = handler ? handler(entry) : Answer::raw(404, "text/plain", "no such path: " + path);
        write(applyFault(setting.fault, std::move(normal), setting.message), response);
    }

    // Under the lock.
    Handler prefixHandlerFor(const std::string& path) const {
        Handler longest;
        size_t longestLength = 0;
        for (const auto& [prefix, handler] : prefixHandlers) {
            if (path.starts_with(prefix) && prefix.size() > longestLength) {
                longest = handler;
                longestLength = prefix.size();
            }
        }
        return longest;
    }

    void waitUntilStopping() {
        std::unique_lock lock(mutex);
        stopped.wait(lock, [&] { return stopping; });
    }

    CountedConnections::Count connections;  // outlives the server's handler threads
    httplib::Server http;
    std::thread listener;
    std::atomic<bool> listenerEnded = false;
    int port = 0;

    mutable std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    std::map<std::string, Handler> handlers;
    std::map<std::string, Handler> prefixHandlers;
    std::map<std::string, FaultSetting> faults;
    std::deque<Request> log;
};

SampleServer::SampleServer() : impl_(std::make_unique<Impl>()) {}

SampleServer::~SampleServer() {
    stop();
}

bool SampleServer::start(int port) {
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->stopping || impl_->listener.joinable()) return false;  // one run per server
    }
    httplib::Server& http = impl_->http;
    if (port == 0) {
        port = http.bind_to_any_port("127.0.0.1");
    } else if (!http.bind_to_port("127.0.0.1", port)) {
        port = -1;
    }
    if (port <= 0) return false;
    impl_->port = port;
    impl_->listener = std::thread([this] {
        impl_->http.listen_after_bind();
        impl_->listenerEnded = true;
    });
    // stop() can only end a server that has begun listening.
    while (!http.is_running() && !impl_->listenerEnded) std::this_thread::yield();
    return http.is_running();
}

void SampleServer::stop() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->stopped.notify_all();
    if (!impl_->listener.joinable()) return;
    impl_->http.stop();
    shutDownAcceptedSockets(impl_->port);
    impl_->listener.join();
}

int SampleServer::mostConnectionsAtOnce() const {
    std::lock_guard lock(impl_->connections.mutex);
    return impl_->connections.mostAtOnce;
}

int SampleServer::port() const {
    return impl_->port;
}

std::string SampleServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port);
}

std::string SampleServer::actionUrl(std::string_view action) const {
    return baseUrl() + kApiPath + "?/" + std::string(action);
}

void SampleServer::handle(const std::string& path, Handler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->handlers[path] = std::move(handler);
}

SampleServer::Handler SampleServer::handlerOf(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    const auto found = impl_->handlers.find(path);
    return found == impl_->handlers.end() ? Handler{} : found->second;
}

void SampleServer::handlePrefix(const std::string& prefix, Handler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->prefixHandlers[prefix] = std::move(handler);
}

void SampleServer::serveFile(const std::string& path, platform::Bytes bytes, std::string contentType) {
    handle(path, [body = platform::textOf(bytes), contentType = std::move(contentType)](const Request&) {
        return Answer::raw(200, contentType, body);
    });
}

void SampleServer::setFault(const std::string& path, Fault fault, std::string message) {
    std::lock_guard lock(impl_->mutex);
    if (fault == Fault::None) {
        impl_->faults.erase(path);
    } else {
        impl_->faults[path] = {fault, std::move(message)};
    }
}

void SampleServer::clearFaults() {
    std::lock_guard lock(impl_->mutex);
    impl_->faults.clear();
}

std::vector<Request> SampleServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    return {impl_->log.begin(), impl_->log.end()};
}

std::optional<Request> SampleServer::lastRequest() const {
    std::lock_guard lock(impl_->mutex);
    if (impl_->log.empty()) return std::nullopt;
    return impl_->log.back();
}

void SampleServer::clearRequests() {
    std::lock_guard lock(impl_->mutex);
    impl_->log.clear();
}

}  // namespace sampleserver
