/*
 * Keeps a per-id tally in one process-wide object, counting only while a key is set; `reset` drops
 * both key and tally, so counting stops until the next start.
 */
#include "platform/services/AnalyticsClient.h"

namespace platform {

AnalyticsClient& AnalyticsClient::shared() {
    static AnalyticsClient client;
    return client;
}

void AnalyticsClient::startWithAppkey(std::string appKey) {
    appKey_ = std::move(appKey);
}

void AnalyticsClient::event(const std::string& eventId) {
    if (appKey_) ++counts_[eventId];
}

int AnalyticsClient::countOf(const std::string& eventId) const {
    const auto found = counts_.find(eventId);
    // Looking up with `find` keeps a mere question from adding a zero entry.
    return found == counts_.end() ? 0 : found->second;
}

void AnalyticsClient::reset() {
    appKey_.reset();
    counts_.clear();
}

}  // namespace platform
