#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Texts are UTF-8, but the phone counts and cuts them in UTF-16 units, so lengths and ranges in edits
// are measured that way here too. Invalid UTF-8 reads as U+FFFD (one per maximal bad sequence), and
// every text these helpers return is valid UTF-8.

std::size_t utf16Length(std::string_view text);
// The units [location, location + length), clamped to the text. A boundary that falls inside a
// surrogate pair moves back to the start of that pair, so a character is never cut in half.
std::string utf16Slice(std::string_view text, std::size_t location, std::size_t length);
// The text with the units [location, location + length) replaced, clamped and snapped as in the slice.
std::string utf16ReplaceRange(std::string_view text, std::size_t location, std::size_t length,
                              std::string_view replacement);

std::u16string toUtf16(std::string_view text);
std::string fromUtf16(std::u16string_view text);  // a lone surrogate becomes U+FFFD

// Trims Unicode white space (line breaks included) from both ends.
std::string trimWhitespaceAndNewlines(std::string_view text);
bool isWhitespaceOrNewline(char32_t c);
// The length in bytes of the white space and line breaks at the start of the text.
std::size_t leadingWhitespaceLength(std::string_view text);

bool isValidUtf8(std::string_view text);

}  // namespace platform
