/*
 * Keeps the waiting requests as a stack of URL-building functions; an answer runs the latest and
 * hands its URL to the application. The static helpers write and read the query of such URLs, so
 * the sending and the reading side of a client agree on escaping and separators.
 */
#include "platform/services/share/SharingApps.h"

#include "platform/core/PercentEscape.h"
#include "platform/ui/application/Application.h"

#include <charconv>

namespace platform {

SharingApps& SharingApps::shared() {
    static SharingApps apps;
    return apps;
}

void SharingApps::expectAnswer(ReturningUrl returningUrl) {
    pending_.push_back(std::move(returningUrl));
}

bool SharingApps::answer(bool ok) {
    if (pending_.empty()) return false;
    // Taken off the stack before the URL is handed over, so a request sent during that call is not
    // mixed up with this one.
    const ReturningUrl returningUrl = std::move(pending_.back());
    pending_.pop_back();
    Application::shared().handOverURL(returningUrl(ok));
    return true;
}

std::map<std::string, std::string> SharingApps::queryOf(std::string_view url) {
    std::map<std::string, std::string> values;
    const size_t question = url.find('?');
    if (question == std::string_view::npos) return values;
    std::string_view rest = url.substr(question + 1);
    rest = rest.substr(0, rest.find('#'));
    while (!rest.empty()) {
        const std::string_view pair = rest.substr(0, rest.find('&'));
        // The extra 1 skips the '&', and min covers the last pair, which has none: "a=1&b=2" loses
        // 4 characters, then 3.
        rest.remove_prefix(std::min(rest.size(), pair.size() + 1));
        const size_t equals = pair.find('=');
        const auto name = percentDecode(pair.substr(0, equals));
        const auto value = percentDecode(equals == std::string_view::npos ? "" : pair.substr(equals + 1));
        // When a name occurs twice, the later value wins.
        if (name && value && !name->empty()) values[*name] = *value;
    }
    return values;
}

int SharingApps::numberOr(const std::map<std::string, std::string>& query, const std::string& name,
                          int fallback) {
    const auto found = query.find(name);
    if (found == query.end()) return fallback;
    const std::string& text = found->second;
    int value = fallback;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits an int: "12x" gives the fallback, not 12.
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

std::string SharingApps::queryText(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string text;
    for (const auto& [name, value] : pairs) {
        if (!text.empty()) text += '&';
        text += escapeUrlComponent(name) + "=" + escapeUrlComponent(value);
    }
    return text;
}

}  // namespace platform
