/*
 * Names the host a request connects to and counts the transfers under way against limits per host
 * and in all. A successful take needs one later give with the same host and priority, or the
 * counts drift.
 */
#include "platform/net/ConnectionSlots.h"

#include <curl/curl.h>

#include <memory>

namespace platform {

namespace {

using Url = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;
using UrlPart = std::unique_ptr<char, decltype(&curl_free)>;

std::string partOf(CURLU* url, CURLUPart which, unsigned int flags) {
    char* text = nullptr;
    if (curl_url_get(url, which, &text, flags) != CURLUE_OK) return {};
    return UrlPart(text, &curl_free).get();
}

}  // namespace

std::string connectionHostOf(const std::string& url) {
    const Url parsed(curl_url(), &curl_url_cleanup);
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return {};
    // The default port is filled in, so an https address without a port and one with :443 share a
    // key.
    return partOf(parsed.get(), CURLUPART_SCHEME, 0) + "://" + partOf(parsed.get(), CURLUPART_HOST, 0) + ":" +
           partOf(parsed.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
}

bool ConnectionSlots::take(const std::string& host, HttpPriority priority) {
    if (allTaken(priority)) return false;
    // May create the entry, but a new one has zero counts and passes both limits, so a refusal
    // leaves no empty entry.
    Taken& taken = byHost_[host];
    const bool background = priority == HttpPriority::Background;
    if (taken.all >= kConnectionsPerHost || (background && taken.background >= kBackgroundConnectionsPerHost))
        return false;
    for (Taken* count : {&taken, &inAll_}) {
        ++count->all;
        // Adds 1 for a background transfer and 0 otherwise.
        count->background += background;
    }
    return true;
}

void ConnectionSlots::give(const std::string& host, HttpPriority priority) {
    const auto found = byHost_.find(host);
    if (found == byHost_.end()) return;
    const bool background = priority == HttpPriority::Background;
    for (Taken* count : {&found->second, &inAll_}) {
        --count->all;
        count->background -= background;
    }
    // Dropping idle hosts keeps the map to those with transfers under way.
    if (found->second.all == 0) byHost_.erase(found);
}

bool ConnectionSlots::allTaken(HttpPriority priority) const {
    if (inAll_.all >= kConnectionsInAll) return true;
    return priority == HttpPriority::Background && inAll_.background >= kBackgroundConnectionsInAll;
}

}  // namespace platform
