/*
 * Escapes and decodes percent sequences one byte at a time. The public escapers differ only in the
 * rule they hand to escape: which punctuation stays, and whether a percent sign that already
 * starts an escape does. The decoders share decodeBytes, which gives up at the first malformed
 * escape; the text versions then check the result for UTF-8.
 */
#include "platform/core/PercentEscape.h"

#include "platform/core/Text.h"

namespace platform {

namespace {

// Which characters an escaper leaves as they are, besides ASCII letters and digits.
struct EscapeRule {
    std::string_view kept;
    bool keepsExistingEscapes;
};

constexpr EscapeRule kFormComponent{"-_*',", false};
constexpr EscapeRule kUrlComponent{"-._~", false};
constexpr EscapeRule kWholeUrl{"-._~:/?#[]@!$&'()*+,;=", true};

bool isAsciiAlphanumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isEscapeAt(std::string_view text, std::size_t pos) {
    // Both digits must lie inside the text: for "%4" pos + 2 equals the size, so it is no escape.
    return pos + 2 < text.size() && text[pos] == '%' && hexValue(text[pos + 1]) >= 0 &&
           hexValue(text[pos + 2]) >= 0;
}

std::string escape(std::string_view text, const EscapeRule& rule) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Of a kept escape only the percent sign needs the last test, as its digits pass as
        // alphanumeric. Under kWholeUrl "%20%" becomes "%20%25".
        if (isAsciiAlphanumeric(c) || rule.kept.find(c) != std::string_view::npos ||
            (rule.keepsExistingEscapes && isEscapeAt(text, i))) {
            out += c;
        } else {
            // Made unsigned first, since a signed char of 0xC3 would shift to a negative index
            // into kHex.
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

std::optional<std::string> decodeBytes(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            if (!isEscapeAt(text, i)) return std::nullopt;
            // "%2B" gives 2 * 16 + 11 = 43, a plus that stays a plus even when plusIsSpace is set.
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += plusIsSpace && c == '+' ? ' ' : c;
        }
    }
    return out;
}

std::optional<std::string> decode(std::string_view text, bool plusIsSpace) {
    auto out = decodeBytes(text, plusIsSpace);
    // Checked on the decoded whole, because one character may span several escapes.
    if (!out || !isValidUtf8(*out)) return std::nullopt;
    return out;
}

}  // namespace

std::string escapeFormComponent(std::string_view text) {
    return escape(text, kFormComponent);
}

std::string escapeUrlComponent(std::string_view text) {
    return escape(text, kUrlComponent);
}

std::string escapeUrl(std::string_view text) {
    return escape(text, kWholeUrl);
}

std::optional<std::string> percentDecode(std::string_view text) {
    return decode(text, false);
}

std::optional<std::string> percentDecodeBytes(std::string_view text) {
    return decodeBytes(text, false);
}

std::optional<std::string> decodeFormComponent(std::string_view text) {
    return decode(text, true);
}

}  // namespace platform
