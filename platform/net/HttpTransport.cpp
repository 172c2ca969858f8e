#include "platform/net/HttpTransport.h"

#include "platform/core/Dispatch.h"
#include "platform/core/PercentEscape.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/core/WakeSignal.h"
#include "platform/net/UnfinishedTransfers.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

namespace platform {

namespace {

constexpr int kWorkerCount = 4;
// A body past this size is no answer this app could use; refusing it keeps a runaway server from
// filling memory.
constexpr size_t kMaxBodyBytes = 64u << 20;
// Picture addresses may be answered with a redirect, which the phone follows; a loop must still end.
constexpr long kMaxRedirects = 5;

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

// Cookies and resolved host names live here, shared by every handle of every worker. Connections
// stay in each worker's own handle: curl does not support one connection cache used by several
// threads at once.
class CurlShare {
public:
    CurlShare() : share_(curl_share_init()) {
        curl_share_setopt(share_, CURLSHOPT_LOCKFUNC, lock);
        curl_share_setopt(share_, CURLSHOPT_UNLOCKFUNC, unlock);
        curl_share_setopt(share_, CURLSHOPT_USERDATA, this);
        curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    }
    ~CurlShare() { curl_share_cleanup(share_); }
    CurlShare(const CurlShare&) = delete;
    CurlShare& operator=(const CurlShare&) = delete;

    CURLSH* handle() const { return share_; }

private:
    static void lock(CURL*, curl_lock_data data, curl_lock_access, void* self) {
        static_cast<CurlShare*>(self)->mutexes_[data].lock();
    }
    static void unlock(CURL*, curl_lock_data data, void* self) {
        static_cast<CurlShare*>(self)->mutexes_[data].unlock();
    }

    std::array<std::mutex, CURL_LOCK_DATA_LAST> mutexes_;
    CURLSH* share_;
};

using EasyHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

EasyHandle newEasyHandle() {
    return EasyHandle(curl_easy_init(), &curl_easy_cleanup);
}

bool hasHeader(const HttpHeaders& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        if (key.size() == name.size() && std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            return true;
    }
    return false;
}

HeaderList headerList(const HttpRequest& request) {
    curl_slist* list = nullptr;
    for (const auto& [name, value] : request.headers) {
        // "Name;" is curl's way to send a header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        list = curl_slist_append(list, line.c_str());
    }
    // curl would wait for "100 Continue" before sending a larger body (photos travel as Base64 form
    // fields), costing a round trip the server never asked for.
    list = curl_slist_append(list, "Expect:");
    // curl labels every POST as a form on its own; a request that names no type must go without one.
    if (request.method == HttpMethod::Post && !hasHeader(request.headers, "Content-Type"))
        list = curl_slist_append(list, "Content-Type:");
    return HeaderList(list, &curl_slist_free_all);
}

// Keeps the Location header as it came: curl cannot make an absolute address of every one ("http://?code=1"
// for a login's return), and the web view must still see it.
size_t keepLocation(char* data, size_t size, size_t count, void* target) {
    const std::string_view line(data, size * count);
    constexpr std::string_view kName = "location:";
    if (line.size() > kName.size() &&
        std::equal(kName.begin(), kName.end(), line.begin(),
                   [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); })) {
        std::string_view value = line.substr(kName.size());
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' '))
            value.remove_suffix(1);
        *static_cast<std::string*>(target) = value;
    }
    return size * count;
}

size_t appendBody(char* data, size_t size, size_t count, void* target) {
    auto* body = static_cast<std::string*>(target);
    const size_t length = size * count;
    if (body->size() + length > kMaxBodyBytes) return 0;  // curl ends the transfer with a write error
    body->append(data, length);
    return length;
}

// What a transfer in progress checks to know it is no longer wanted.
struct TransferWatch {
    const std::atomic<bool>& stopping;
    std::uint64_t generation;  // the run loop generation that asked for it
};

bool isStale(std::uint64_t generation) {
    return generation != RunLoop::main().generation();
}

// Ends a transfer when the transport shuts down or the run loop that asked for it has been reset.
int abortWhenUnwanted(void* watched, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* watch = static_cast<const TransferWatch*>(watched);
    return watch->stopping.load() || isStale(watch->generation) ? 1 : 0;
}

// curl reads 0 as "no limit of ours"; so do nonsense values (negative, NaN), and huge ones are capped.
long milliseconds(double seconds) {
    return seconds > 0 ? static_cast<long>(std::min(seconds, 1e6) * 1000) : 0;
}

HttpResponse transportFailure(std::string text) {
    HttpResponse response;
    response.transportError = std::move(text);
    return response;
}

}  // namespace

struct HttpTransport::Impl {
    using Unfinished = std::shared_ptr<UnfinishedTransfers::Mark>;
    struct Job {
        HttpRequest request;
        // Runs on the worker thread; the transfer counts as unfinished while the mark it is given lives.
        std::function<void(HttpResponse, Unfinished)> deliver;
        std::uint64_t generation = 0;  // set when queued
        Unfinished unfinished = {};    // set when queued
    };

    Impl() {
        for (int i = 0; i < kWorkerCount; ++i) workers.emplace_back([this] { workerLoop(); });
    }

    ~Impl() {
        std::deque<Job> dropped;
        {
            std::lock_guard lock(mutex);
            stopping = true;
            dropped.swap(jobs);
        }
        wake.notifyAll();
        for (auto& worker : workers) worker.join();
        for (Job& job : dropped)
            job.deliver(transportFailure("the transport has shut down"), std::move(job.unfinished));
    }

    void enqueue(Job job) {
        job.generation = RunLoop::main().workGeneration();
        std::unique_lock lock(mutex);
        if (stopping) {
            lock.unlock();
            return job.deliver(transportFailure("the transport has shut down"), nullptr);
        }
        job.unfinished = unfinished->mark(job.generation);
        jobs.push_back(std::move(job));
        lock.unlock();
        wake.notifyOne();
    }

    // A worker takes the next queued job straight away and sleeps only when there is none: spinning a
    // while first to catch the next one cost each post some 40 us of processor time on two busy cores
    // and did not make it any faster.
    std::optional<Job> nextJob() {
        for (;;) {
            const std::uint32_t ticket = wake.ticket();
            {
                std::lock_guard lock(mutex);
                if (stopping) return std::nullopt;
                if (!jobs.empty()) {
                    Job job = std::move(jobs.front());
                    jobs.pop_front();
                    return job;
                }
            }
            wake.wait(ticket);
        }
    }

    // Each worker keeps one handle for its whole life: its connections stay open between requests.
    void workerLoop() {
        EasyHandle easy = newEasyHandle();
        while (std::optional<Job> job = nextJob()) finish(*job, easy.get());
    }

    // A job of a reset run loop is not sent: what it would deliver is dropped anyway.
    void finish(Job& job, CURL* curl) {
        RunLoop::GenerationScope scope(job.generation);
        HttpResponse response = isStale(job.generation)
                                    ? transportFailure("the run loop that asked for it has been reset")
                                : curl ? perform(curl, job.request, job.generation)
                                       : transportFailure("no curl handle");
        job.deliver(std::move(response), std::move(job.unfinished));
        job.deliver = nullptr;  // its captures go within the scope too
    }

    HttpResponse perform(CURL* curl, const HttpRequest& request, std::uint64_t generation) {
        curl_easy_reset(curl);  // keeps the handle's open connections
        std::string body;
        std::array<char, CURL_ERROR_SIZE> error{};
        const HeaderList headers = headerList(request);
        const TransferWatch watch{stopping, generation};
        configure(curl, request, headers.get(), watch);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        std::string location;
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, keepLocation);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &location);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error.data());

        const CURLcode code = curl_easy_perform(curl);
        // curl_easy_reset forgets the list of cookie files without freeing it; letting go of it here
        // keeps the shared cookies and stops that leak.
        curl_easy_setopt(curl, CURLOPT_COOKIEFILE, nullptr);
        if (code != CURLE_OK) return transportFailure(error[0] ? error.data() : curl_easy_strerror(code));
        HttpResponse response;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
        char* contentType = nullptr;
        curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &contentType);
        if (contentType) response.contentType = contentType;
        char* redirect = nullptr;
        curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &redirect);
        if (redirect) {
            response.redirectUrl = redirect;
        } else if (response.status / 100 == 3) {
            response.redirectUrl = location;
        }
        response.body = std::move(body);
        return response;
    }

    void configure(CURL* curl, const HttpRequest& request, curl_slist* headers, const TransferWatch& watch) {
        const HttpTimeouts limits = timeouts();
        curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        // Like the phone, a POST answered 301, 302 or 303 goes on as a GET; 307 and 308 post again.
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_PROXY, "");  // always direct: no proxy picked up from the environment
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_SHARE, share.handle());
        curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");  // turns the cookie engine on, reading no file
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(limits.connectSeconds));
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, milliseconds(limits.totalSeconds));
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenUnwanted);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &watch);
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        if (request.method == HttpMethod::Post) {
            const std::string_view body = request.body ? std::string_view(*request.body) : "";
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        }
    }

    HttpTimeouts timeouts() const {
        std::lock_guard lock(mutex);
        return limits;
    }

    void clearCookies() {
        EasyHandle easy = newEasyHandle();
        if (!easy) return;
        curl_easy_setopt(easy.get(), CURLOPT_SHARE, share.handle());
        curl_easy_setopt(easy.get(), CURLOPT_COOKIELIST, "ALL");
    }

    // Declared first so curl is set up before, and torn down after, everything below.
    CurlGlobal global;
    CurlShare share;
    mutable std::mutex mutex;
    WakeSignal wake;  // idle workers sleep on it
    std::deque<Job> jobs;
    HttpTimeouts limits;
    std::atomic<bool> stopping = false;
    const std::shared_ptr<UnfinishedTransfers> unfinished = std::make_shared<UnfinishedTransfers>();
    std::vector<std::thread> workers;
};

HttpTransport& HttpTransport::shared() {
    static HttpTransport transport;
    return transport;
}

// The run loop and the background queue are made first so that they outlive the transport at exit:
// workers post to the loop, and background jobs may be waiting for a transfer.
HttpTransport::HttpTransport() {
    RunLoop::main();
    BackgroundQueue::shared();
    impl_ = std::make_unique<Impl>();
}

HttpTransport::~HttpTransport() = default;

void HttpTransport::send(HttpRequest request, std::function<void(HttpResponse)> completion) {
    impl_->enqueue({std::move(request), [completion = std::move(completion)](
                                            HttpResponse response, Impl::Unfinished unfinished) mutable {
                        dispatchMain([completion = std::move(completion), response = std::move(response),
                                      unfinished = std::move(unfinished)] {  // ends with this task
                            if (completion) completion(response);
                        });
                    }});
}

void HttpTransport::sendCompletingOnWorker(HttpRequest request,
                                           std::function<void(HttpResponse)> completion) {
    impl_->enqueue(
        {std::move(request), [completion = std::move(completion)](HttpResponse response, Impl::Unfinished) {
             if (completion) completion(std::move(response));
         }});
}

HttpResponse HttpTransport::sendAndWait(HttpRequest request) {
    std::promise<HttpResponse> promise;
    std::future<HttpResponse> result = promise.get_future();
    impl_->enqueue({std::move(request), [&promise](HttpResponse response, Impl::Unfinished) {
                        promise.set_value(std::move(response));
                    }});
    return result.get();
}

void HttpTransport::setTimeouts(HttpTimeouts timeouts) {
    std::lock_guard lock(impl_->mutex);
    impl_->limits = timeouts;
}

HttpTimeouts HttpTransport::timeouts() const {
    return impl_->timeouts();
}

int HttpTransport::transfersUnfinished() const {
    return impl_->unfinished->of(RunLoop::main().generation());
}

void HttpTransport::clearCookies() {
    impl_->clearCookies();
}

std::string formBody(const FormFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += escapeFormComponent(name) + '=' + escapeFormComponent(value);
    }
    return body;
}

HttpRequest formPost(std::string url, const std::optional<FormFields>& fields, HttpHeaders headers) {
    HttpRequest request{HttpMethod::Post, std::move(url), std::move(headers), std::nullopt};
    if (fields && !fields->empty()) {
        request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded; charset=utf-8");
        request.body = formBody(*fields);
    }
    return request;
}

void httpPostForm(const std::string& url, const std::optional<FormFields>& fields, HttpHeaders headers,
                  std::function<void(HttpResponse)> completion) {
    HttpTransport::shared().send(formPost(url, fields, std::move(headers)), std::move(completion));
}

void httpGetBytes(const std::string& url, std::function<void(std::optional<Bytes>)> completion) {
    HttpTransport::shared().send({HttpMethod::Get, url, {}, std::nullopt},
                                 [completion = std::move(completion)](const HttpResponse& response) {
                                     if (!completion) return;
                                     if (!response.isSuccessStatus()) return completion(std::nullopt);
                                     completion(bytesOf(response.body));
                                 });
}

void httpGetText(const std::string& url, std::function<void(std::optional<std::string>)> completion) {
    HttpTransport::shared().send({HttpMethod::Get, url, {}, std::nullopt},
                                 [completion = std::move(completion)](const HttpResponse& response) {
                                     if (!completion) return;
                                     if (!response.isSuccessStatus() || !isValidUtf8(response.body))
                                         return completion(std::nullopt);
                                     completion(response.body);
                                 });
}

}  // namespace platform
