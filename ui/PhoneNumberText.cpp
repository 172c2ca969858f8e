/*
 * Walks the text once, cutting it at each separator and keeping the trimmed pieces that are not
 * empty.
 */
#include "ui/PhoneNumberText.h"

#include "ui/StringCategory.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 9> kSeparators{",", "，", ";", "；", "/", "、", "|", "\n", "\r"};

// The separator that starts at `at`, or none.
std::string_view separatorAt(std::string_view text, size_t at) {
    // No separator begins with another, so their order here doesn't matter.
    for (std::string_view separator : kSeparators) {
        if (text.substr(at).starts_with(separator)) return separator;
    }
    return {};
}

}  // namespace

std::vector<std::string> splitPhoneNumbers(std::string_view text) {
    std::vector<std::string> numbers;
    const auto keep = [&numbers](std::string_view piece) {
        std::string trimmed = trimValue(piece);
        if (!trimmed.empty()) numbers.push_back(std::move(trimmed));
    };
    size_t start = 0;
    for (size_t at = 0; at < text.size();) {
        const std::string_view separator = separatorAt(text, at);
        if (separator.empty()) {
            ++at;
            continue;
        }
        keep(text.substr(start, at - start));
        // Full-width separators take several bytes, so the step is the separator's own length.
        at += separator.size();
        start = at;
    }
    // The piece after the last separator, or the whole text if there was none. "120;;119" gives
    // "120", an empty piece that is dropped, and "119".
    keep(text.substr(start));
    return numbers;
}
