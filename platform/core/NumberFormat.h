#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Numbers written into requests and read from server texts, the same in every process locale: the
// decimal point is always ".", whatever LC_NUMERIC says.

std::string formatInteger(std::int64_t value);  // as "%d"
std::string formatFixed(double value, int decimals);
inline std::string formatFixed6(double value) {  // as "%f": 121.5 -> "121.500000"
    return formatFixed(value, 6);
}

// The number at the start of a text, as the phone's floatValue and doubleValue read it: white space
// skipped, then an optional sign, digits with an optional fraction and exponent; reading stops at
// the first character that does not fit ("12.5km" -> 12.5), and a text without a number gives 0.
// Overflow gives an infinity of the right sign, underflow 0.
double parseLeadingDouble(std::string_view text);
float parseLeadingFloat(std::string_view text);

// A text that is one finite number and nothing else, white space around it allowed ("  12.5 " -> 12.5);
// anything else ("", "12.5km", "inf") gives nothing.
std::optional<double> parseWholeDouble(std::string_view text);

// The whole number at the start of a text, as intValue and longLongValue read it ("42abc" -> 42,
// "3.9" -> 3); a value beyond the type's range gives its limit.
std::int64_t parseLeadingInteger(std::string_view text);
int parseLeadingInt(std::string_view text);

}  // namespace platform
