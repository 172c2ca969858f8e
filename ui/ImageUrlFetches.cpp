/*
 * Shares one GET per address among its waiters. fetch files the answer under a new waiter id and
 * sends a request only when the address has no entry yet. The entry ends either in answer, which
 * serves the waiters, or in withdraw, when the last ticket goes and the transfer is cancelled.
 */
#include "ui/ImageUrlFetches.h"

#include "platform/net/HttpTransport.h"

ImageUrlFetches::Ticket::Ticket(std::weak_ptr<ImageUrlFetches> fetches, std::string url, std::uint64_t waiter)
    : fetches_(std::move(fetches)), url_(std::move(url)), waiter_(waiter) {}

ImageUrlFetches::Ticket::~Ticket() {
    // The ticket holds the registry weakly, so it may outlive it and then has nothing to withdraw.
    if (const auto fetches = fetches_.lock()) fetches->withdraw(url_, waiter_);
}

ImageUrlFetches& ImageUrlFetches::shared() {
    static const std::shared_ptr<ImageUrlFetches> fetches = create();
    return *fetches;
}

std::shared_ptr<ImageUrlFetches> ImageUrlFetches::create() {
    return std::shared_ptr<ImageUrlFetches>(new ImageUrlFetches());
}

std::unique_ptr<ImageUrlFetches::Ticket> ImageUrlFetches::fetch(const std::string& url, Answer answer) {
    const std::uint64_t waiter = ++lastId_;
    auto [entry, isNew] = fetches_.try_emplace(url);
    // Filed before the request is sent, so that a transport answering at once finds its waiter.
    entry->second.waiters.emplace(waiter, std::move(answer));
    if (isNew) {
        // Serials and waiter ids share one counter: a first fetch takes waiter 1 and serial 2, a
        // view joining it waiter 3. If all withdraw, the next fetch of the address has serial 5,
        // and a late answer carrying 2 is dropped.
        const std::uint64_t serial = entry->second.serial = ++lastId_;
        const auto transfer = platform::HttpTransport::shared().send(
            {platform::HttpMethod::Get, url, {}, std::nullopt},
            [weak = weak_from_this(), url, serial](platform::HttpResponse response) {
                const auto self = weak.lock();
                if (!self) return;
                self->answer(url, serial,
                             response.isSuccessStatus()
                                 ? std::make_shared<const std::string>(std::move(response.body))
                                 : nullptr);
            });
        // Looked up again: a transport that answers at once has ended the fetch already.
        if (const auto started = fetches_.find(url);
            started != fetches_.end() && started->second.serial == serial)
            started->second.transfer = transfer;
    }
    return std::unique_ptr<Ticket>(new Ticket(weak_from_this(), url, waiter));
}

void ImageUrlFetches::withdraw(const std::string& url, std::uint64_t waiter) {
    const auto found = fetches_.find(url);
    // A ticket whose answer has run finds no entry, or a later fetch's entry without its id;
    // either way that fetch goes on.
    if (found == fetches_.end() || !found->second.waiters.erase(waiter) || !found->second.waiters.empty())
        return;
    const std::uint64_t transfer = found->second.transfer;
    // The entry goes before the cancel, so a callback run by the cancel would find nothing to
    // answer.
    fetches_.erase(found);
    platform::HttpTransport::shared().cancel(transfer);
}

// The waiters are taken out first: an answer may start another fetch of the same address.
void ImageUrlFetches::answer(const std::string& url, std::uint64_t serial,
                             std::shared_ptr<const std::string> body) {
    const auto found = fetches_.find(url);
    if (found == fetches_.end() || found->second.serial != serial) return;
    const auto waiters = std::move(found->second.waiters);
    fetches_.erase(found);
    for (const auto& [waiter, answer] : waiters) answer(body);
}
