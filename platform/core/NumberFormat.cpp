/*
 * Writes and reads numbers with to_chars and from_chars, which ignore the process locale. The
 * leading floating-point readers first scan the text to mark where the number starts and ends,
 * hand that slice without its sign to from_chars, and go back to the scanned parts when the result
 * does not fit the type. Leading integers go to from_chars directly, after white space and a plus
 * are skipped. The whole-text reader trims the text and then insists that everything was consumed.
 */
#include "platform/core/NumberFormat.h"

#include "platform/core/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace platform {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Gives 0 when pos is at or past the end, so callers may ask about the place after a point or a
// sign without checking it first.
std::size_t countDigits(std::string_view text, std::size_t pos) {
    std::size_t count = 0;
    while (pos + count < text.size() && isDigit(text[pos + count])) ++count;
    return count;
}

// The decimal number at the start of a text, after white space, split into what from_chars reads
// and what decides the direction of a result that does not fit the type.
struct LeadingNumber {
    bool isNegative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    std::string_view exponent;      // with its sign, empty when there is none
    std::string_view unsignedText;  // digits, fraction and exponent as written
};

std::optional<LeadingNumber> scanLeadingNumber(std::string_view text) {
    LeadingNumber number;
    std::size_t pos = leadingWhitespaceLength(text);
    // The sign is split off because from_chars takes a minus but no plus; parseLeading puts it
    // back.
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) number.isNegative = text[pos++] == '-';
    const std::size_t start = pos;

    number.integerDigits = text.substr(pos, countDigits(text, pos));
    pos += number.integerDigits.size();
    if (pos < text.size() && text[pos] == '.') {
        number.fractionDigits = text.substr(pos + 1, countDigits(text, pos + 1));
        // "5." and ".5" are both numbers and take the point with them; a lone "." has no digits on
        // either side and gives nothing below.
        if (!number.integerDigits.empty() || !number.fractionDigits.empty())
            pos += 1 + number.fractionDigits.size();
    }
    if (number.integerDigits.empty() && number.fractionDigits.empty()) return std::nullopt;

    // An "e" belongs to the number only when digits follow: "2em" reads as 2, while "2e-3x" yields
    // the exponent "-3" and stops at the "x".
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t digitsAt = pos + 1;
        if (digitsAt < text.size() && (text[digitsAt] == '+' || text[digitsAt] == '-')) ++digitsAt;
        if (const std::size_t digits = countDigits(text, digitsAt); digits > 0) {
            number.exponent = text.substr(pos + 1, digitsAt + digits - pos - 1);
            pos = digitsAt + digits;
        }
    }
    number.unsignedText = text.substr(start, pos - start);
    return number;
}

// Whether a number too far from 1 for the type is too large (rather than too small): its decimal
// magnitude is the position of its first significant digit plus the exponent.
bool isBeyondLargest(const LeadingNumber& number) {
    const auto significant = [](std::string_view digits) { return digits.find_first_not_of('0'); };
    long long magnitude = 0;
    // For "1e400" the magnitude is 1 and the sum 401, so too large. For "0.001e-400" the first
    // significant fraction digit is at index 2, giving -2 - 400 = -402, so too small.
    if (const auto at = significant(number.integerDigits); at != std::string_view::npos) {
        magnitude = static_cast<long long>(number.integerDigits.size() - at);
    } else {
        magnitude = -static_cast<long long>(significant(number.fractionDigits));
    }
    long long exponent = 0;
    std::string_view exponentText = number.exponent;
    const bool exponentNegative = !exponentText.empty() && exponentText.front() == '-';
    if (!exponentText.empty() && !isDigit(exponentText.front())) exponentText.remove_prefix(1);
    // Without an exponent the text is empty, from_chars reports an invalid argument and the
    // exponent stays 0.
    const auto [_, error] =
        std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    if (error == std::errc::result_out_of_range) exponent = std::numeric_limits<int>::max();
    return magnitude + (exponentNegative ? -exponent : exponent) > 0;
}

template <typename Float>
Float parseLeading(std::string_view text) {
    const std::optional<LeadingNumber> number = scanLeadingNumber(text);
    if (!number) return 0;
    const std::string_view digits = number->unsignedText;
    Float value = 0;
    const auto [_, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars leaves the value alone for both overflow and underflow, so the direction is
    // worked out from the digits.
    if (error == std::errc::result_out_of_range)
        value = isBeyondLargest(*number) ? std::numeric_limits<Float>::infinity() : 0;
    return number->isNegative ? -value : value;
}

}  // namespace

std::string formatInteger(std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters.
    char buffer[24];
    const auto [end, _] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

std::string formatFixed(double value, int decimals) {
    decimals = std::clamp(decimals, 0, 64);
    // The largest double has 309 integer digits; add the sign, the point and the decimals.
    std::string text(std::numeric_limits<double>::max_exponent10 + 3 + decimals + 2, '\0');
    const auto [end, _] =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
    text.resize(static_cast<std::size_t>(end - text.data()));
    return text;
}

std::optional<double> parseWholeDouble(std::string_view text) {
    const std::string trimmed = trimWhitespaceAndNewlines(text);
    double value = 0;
    const char* end = trimmed.data() + trimmed.size();
    const auto [stop, error] = std::from_chars(trimmed.data(), end, value);
    // The stop check turns away "12.5km"; "inf" and "nan" do parse and are turned away by
    // isfinite. A leading plus is not accepted here, so "+5" gives nothing.
    if (trimmed.empty() || error != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

double parseLeadingDouble(std::string_view text) {
    return parseLeading<double>(text);
}

float parseLeadingFloat(std::string_view text) {
    return parseLeading<float>(text);
}

std::int64_t parseLeadingInteger(std::string_view text) {
    std::size_t pos = leadingWhitespaceLength(text);
    const bool hasPlus = pos < text.size() && text[pos] == '+';
    if (hasPlus) ++pos;
    // After a plus a digit must follow, or "+-5" would be read as -5. Without a plus, from_chars
    // handles the minus itself.
    if (pos >= text.size() || (hasPlus && !isDigit(text[pos]))) return 0;

    std::int64_t value = 0;
    const auto [_, error] = std::from_chars(text.data() + pos, text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        return text[pos] == '-' ? std::numeric_limits<std::int64_t>::min()
                                : std::numeric_limits<std::int64_t>::max();
    }
    return error == std::errc() ? value : 0;
}

int parseLeadingInt(std::string_view text) {
    // Clamped before the cast, so "3000000000" gives 2147483647 and does not wrap.
    return static_cast<int>(std::clamp<std::int64_t>(
        parseLeadingInteger(text), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace platform
