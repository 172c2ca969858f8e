#include "ui/StringCategory.h"

#include "platform/core/Hash.h"
#include "platform/core/PercentEscape.h"
#include "platform/core/Text.h"

std::string trimValue(std::string_view text) {
    return platform::trimWhitespaceAndNewlines(text);
}

std::optional<std::string> urlValue(std::string_view text) {
    if (text.empty()) return std::nullopt;
    return platform::escapeUrl(text);
}

std::string MD5Hash(std::string_view text) {
    return platform::md5Hex(text);
}
