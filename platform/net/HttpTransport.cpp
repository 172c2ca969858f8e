#include "platform/net/HttpTransport.h"

#include "platform/core/Dispatch.h"
#include "platform/core/PercentEscape.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/net/BlockingHandles.h"
#include "platform/net/CurlShare.h"
#include "platform/net/CurlTransfer.h"
#include "platform/net/LoopTransfers.h"
#include "platform/net/OffMainCompletions.h"
#include "platform/net/OpenTransfers.h"
#include "platform/net/UnfinishedTransfers.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>

namespace platform {

namespace {

// Threads for completions that read a large answer off the main thread.
constexpr int kOffMainThreads = 4;

}  // namespace

struct HttpTransport::Impl {
    using Unfinished = std::shared_ptr<UnfinishedTransfers::Mark>;
    // Runs where the transfer ended (the loop's thread); the transfer counts as unfinished while the mark
    // it is given lives, and its completion may run only if it can close the transfer first.
    using Deliver = std::function<void(TransferId, HttpResponse, Unfinished)>;

    ~Impl() {
        stopping = true;
        loopTransfers.reset();
    }

    CurlTransfer::Settings settings(std::uint64_t generation) const {
        return {share.handle(), timeouts(), &stopping, generation};
    }

    // On the loop's thread the request leaves at once; from another thread it goes over in one post, and
    // is left behind if cancelled meanwhile.
    TransferId start(HttpRequest request, Deliver deliver) {
        const std::uint64_t generation = RunLoop::main().workGeneration();
        const TransferId id = open->open();
        if (stopping) {
            deliver(id, transportFailure("the transport has shut down"), nullptr);
            return id;
        }
        auto begin = [this, id, request = std::move(request), deliver = std::move(deliver),
                      mark = unfinished->mark(generation), generation]() mutable {
            if (!open->isOpen(id)) return;
            transfersOnLoop().start(
                id, std::move(request), settings(generation),
                [id, deliver = std::move(deliver), mark = std::move(mark)](HttpResponse response) mutable {
                    deliver(id, std::move(response), std::move(mark));
                });
        };
        RunLoop& loop = RunLoop::main();
        if (loop.isLoopThread()) {
            begin();
        } else {
            loop.post(std::move(begin));
        }
        return id;
    }

    // Closed first, so no completion can run past this; the loop then lets the transfer go.
    void cancel(TransferId id) {
        if (!open->close(id)) return;
        auto letGo = [this, id] {
            if (loopTransfers) loopTransfers->cancel(id);
        };
        RunLoop& loop = RunLoop::main();
        if (loop.isLoopThread()) return letGo();
        loop.post(std::move(letGo));
    }

    // Made on the loop's thread, the only one that drives it.
    LoopTransfers& transfersOnLoop() {
        if (!loopTransfers) loopTransfers = std::make_unique<LoopTransfers>();
        return *loopTransfers;
    }

    // Performed on the calling thread with one of a host's worth of handles, and so over one of their
    // connections: callers past them wait for one to come back.
    HttpResponse perform(HttpRequest request) {
        const std::uint64_t generation = RunLoop::main().workGeneration();
        const Unfinished mark = unfinished->mark(generation);
        BlockingHandles::Lease lease(blockingHandles);
        EasyHandle easy = lease.take();
        if (!easy) return transportFailure("no curl handle");
        CurlTransfer transfer(std::move(easy), std::move(request), settings(generation));
        if (transfer.isUnwanted()) return transportFailure("the run loop that asked for it has been reset");
        HttpResponse response = transfer.response(curl_easy_perform(transfer.handle()));
        lease.giveBack(transfer.release());
        return response;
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
    HttpTimeouts limits;
    std::atomic<bool> stopping = false;
    const std::shared_ptr<UnfinishedTransfers> unfinished = std::make_shared<UnfinishedTransfers>();
    const std::shared_ptr<OpenTransfers> open = std::make_shared<OpenTransfers>();  // held by completions
    OffMainCompletions offMain{kOffMainThreads};  // outlives the loop's transfers, which hand over to it
    std::unique_ptr<LoopTransfers> loopTransfers;
    BlockingHandles blockingHandles;
};

HttpTransport& HttpTransport::shared() {
    static HttpTransport transport;
    return transport;
}

// The run loop is made first so that it outlives the transport at exit: the transport's watches are
// the loop's, and answers are posted to it.
HttpTransport::HttpTransport() {
    RunLoop::main();
    BackgroundQueue::shared();
    impl_ = std::make_unique<Impl>();
}

HttpTransport::~HttpTransport() = default;

// An answer that comes after the loop was reset, or while the transport shuts down, is dropped. The
// completion runs as a task of its own, in the same turn of the loop: the socket's callback that ended
// the transfer changes nothing on the screen and does not count as the loop's activity, the completion
// may and does. A cancel that comes between the two still keeps it from running.
HttpTransport::TransferId HttpTransport::send(HttpRequest request,
                                              std::function<void(HttpResponse)> completion) {
    return impl_->start(
        std::move(request), [impl = impl_.get(), completion = std::move(completion)](
                                TransferId id, HttpResponse response, Impl::Unfinished unfinished) mutable {
            RunLoop& loop = RunLoop::main();
            if (impl->stopping || loop.workGeneration() != loop.generation() || !completion) {
                impl->open->close(id);
                return;
            }
            loop.post([open = impl->open, id, completion = std::move(completion),
                       response = std::move(response), unfinished = std::move(unfinished)]() mutable {
                if (open->close(id)) completion(std::move(response));
            });
        });
}

HttpTransport::TransferId HttpTransport::sendCompletingOnWorker(
    HttpRequest request, std::function<void(HttpResponse)> completion) {
    return impl_->start(
        std::move(request), [impl = impl_.get(), completion = std::move(completion)](
                                TransferId id, HttpResponse response, Impl::Unfinished unfinished) mutable {
            impl->offMain.run([open = impl->open, id, completion = std::move(completion),
                               response = std::move(response),
                               unfinished = std::move(unfinished)]() mutable {  // ends with this job
                if (open->close(id) && completion) completion(std::move(response));
            });
        });
}

void HttpTransport::cancel(TransferId id) {
    impl_->cancel(id);
}

HttpResponse HttpTransport::sendAndWait(HttpRequest request) {
    return impl_->perform(std::move(request));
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

HttpTransport::TransferId httpPostForm(const std::string& url, const std::optional<FormFields>& fields,
                                       HttpHeaders headers, std::function<void(HttpResponse)> completion) {
    return HttpTransport::shared().send(formPost(url, fields, std::move(headers)), std::move(completion));
}

HttpTransport::TransferId httpGetBytes(const std::string& url,
                                       std::function<void(std::optional<Bytes>)> completion,
                                       HttpPriority priority) {
    HttpRequest request{HttpMethod::Get, url, {}, std::nullopt};
    request.priority = priority;
    return HttpTransport::shared().send(std::move(request),
                                        [completion = std::move(completion)](const HttpResponse& response) {
                                            if (!completion) return;
                                            if (!response.isSuccessStatus()) return completion(std::nullopt);
                                            completion(bytesOf(response.body));
                                        });
}

HttpTransport::TransferId httpGetText(const std::string& url,
                                      std::function<void(std::optional<std::string>)> completion) {
    return HttpTransport::shared().send({HttpMethod::Get, url, {}, std::nullopt},
                                        [completion = std::move(completion)](const HttpResponse& response) {
                                            if (!completion) return;
                                            if (!response.isSuccessStatus() || !isValidUtf8(response.body))
                                                return completion(std::nullopt);
                                            completion(response.body);
                                        });
}

}  // namespace platform
