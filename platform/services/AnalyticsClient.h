#pragma once
#include <map>
#include <optional>
#include <string>

namespace platform {

// The usage-analytics client: started once with the app's key, then counts events by id. Nothing
// leaves the device; the counts are kept for the host and for tests to read.
class AnalyticsClient {
public:
    static AnalyticsClient& shared();

    void startWithAppkey(std::string appKey);
    void event(const std::string& eventId);  // ignored until started

    const std::optional<std::string>& appKey() const { return appKey_; }
    int countOf(const std::string& eventId) const;
    void reset();

private:
    AnalyticsClient() = default;

    std::optional<std::string> appKey_;
    std::map<std::string, int> counts_;
};

}  // namespace platform
