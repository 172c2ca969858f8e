#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The other apps a share or a login goes to. A client that sends one there waits for the app to come back
// with a returning URL; here the host (`share-answer ok|fail`) or a test answers in the app's place, and
// the URL comes in through the application's open-URL entry as it would on the phone. Main thread only.
class SharingApps {
public:
    // Builds the returning URL of one request for an answer (true: done, false: failed or cancelled).
    using ReturningUrl = std::function<std::string(bool ok)>;

    static SharingApps& shared();

    void expectAnswer(ReturningUrl returningUrl);
    bool hasPendingAnswer() const { return !pending_.empty(); }
    // Answers the latest request: its URL goes to the application. False when none waits.
    bool answer(bool ok);
    void reset() { pending_.clear(); }

    // The query of a returning URL as name → value, decoded; unreadable pairs are left out.
    static std::map<std::string, std::string> queryOf(std::string_view url);
    // A whole number of such a query; the fallback when it is missing or no number.
    static int numberOr(const std::map<std::string, std::string>& query, const std::string& name,
                        int fallback);
    // A query text from pairs, each escaped.
    static std::string queryText(const std::vector<std::pair<std::string, std::string>>& pairs);

private:
    SharingApps() = default;

    std::vector<ReturningUrl> pending_;
};

}  // namespace platform
