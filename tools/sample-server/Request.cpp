/*
 * Reads single values out of a recorded request: fields by exact name, headers in any letter case,
 * cookies by splitting the Cookie header that header() finds. An absent name gives nullopt, one
 * sent with an empty value an empty string.
 */
#include "tools/sample-server/Request.h"

#include <algorithm>
#include <cctype>

namespace sampleserver {

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        // tolower is undefined for negative values other than EOF, and a plain char may be
        // negative, hence the casts.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    // Text of spaces only ends here; substr would throw on npos.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::optional<std::string> Request::field(const std::string& name) const {
    const auto found = fields.find(name);
    if (found == fields.end()) return std::nullopt;
    return found->second;
}

std::optional<std::string> Request::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (equalsIgnoringCase(key, name)) return value;
    }
    return std::nullopt;
}

// "Cookie: a=1; b=2" holds every cookie of the request in one header.
std::optional<std::string> Request::cookie(std::string_view name) const {
    const std::optional<std::string> line = header("Cookie");
    if (!line) return std::nullopt;
    std::string_view rest = *line;
    while (!rest.empty()) {
        const size_t end = std::min(rest.find(';'), rest.size());
        const std::string_view pair = trimmed(rest.substr(0, end));
        const size_t equals = pair.find('=');
        // The first "=" splits, so "a=1=2" gives "1=2".
        if (equals != std::string_view::npos && pair.substr(0, equals) == name)
            return std::string(pair.substr(equals + 1));
        // The last pair has no ";" to skip: for "b=2" both end and size are 3, and min keeps the
        // step at 3.
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return std::nullopt;
}

}  // namespace sampleserver
