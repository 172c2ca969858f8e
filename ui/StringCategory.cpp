/*
 * Text helpers over UTF-8 strings whose positions are UTF-16 units. The three character getters
 * share characterAt, which converts the whole text on each call, so walking a long text with them
 * is costly; the rest mostly hand over to the platform.
 */
#include "ui/StringCategory.h"

#include "platform/core/Hash.h"
#include "platform/core/PercentEscape.h"
#include "platform/core/Text.h"
#include "platform/ui/draw/ImageNamed.h"

namespace {

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The character whose units cover the index, both halves of a surrogate pair together.
std::optional<std::string> characterAt(std::string_view text, long index) {
    const std::u16string units = platform::toUtf16(text);
    if (index < 0 || static_cast<size_t>(index) >= units.size()) return std::nullopt;
    size_t start = static_cast<size_t>(index);
    // An index on the second half of a pair steps back to the first, so indexes 0 and 1 of a text
    // that starts with a pair give the same character.
    if (isLowSurrogate(units[start]) && start > 0 && isHighSurrogate(units[start - 1])) --start;
    // A surrogate without its partner is taken as a single unit.
    const bool pair =
        isHighSurrogate(units[start]) && start + 1 < units.size() && isLowSurrogate(units[start + 1]);
    return platform::fromUtf16(std::u16string_view(units).substr(start, pair ? 2 : 1));
}

}  // namespace

long indexOf(std::string_view text, std::string_view sought) {
    // find would report an empty text at 0.
    if (sought.empty()) return -1;
    const size_t found = text.find(sought);
    if (found == std::string_view::npos) return -1;
    // Turns the byte position into units: in "éa" the "a" is at byte 2 but index 1.
    return static_cast<long>(platform::utf16Length(text.substr(0, found)));
}

std::optional<std::string> getFirstChar(std::string_view text) {
    return characterAt(text, 0);
}

std::optional<std::string> getLastChar(std::string_view text) {
    // An empty text gives index -1, which characterAt refuses.
    return characterAt(text, static_cast<long>(platform::utf16Length(text)) - 1);
}

std::optional<std::string> getSubStringAtIndex(std::string_view text, long index) {
    return characterAt(text, index);
}

std::string trimValue(std::string_view text) {
    return platform::trimWhitespaceAndNewlines(text);
}

std::shared_ptr<const platform::Image> imageValue(std::string_view name) {
    return platform::imageNamed(name);
}

std::optional<std::string> urlValue(std::string_view text) {
    if (text.empty()) return std::nullopt;
    return platform::escapeUrl(text);
}

std::string MD5Hash(std::string_view text) {
    return platform::md5Hex(text);
}
