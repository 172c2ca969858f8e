#pragma once
#include <optional>
#include <string>
#include <string_view>

// The app's text conveniences.

// Without leading and trailing white space and line breaks.
std::string trimValue(std::string_view text);
// The URL made from the text after percent-escaping what may not stand in a URL (UTF-8); nothing
// when no URL can be made (an empty text).
std::optional<std::string> urlValue(std::string_view text);
// 32 lower-case hex digits of the MD5 of the text's UTF-8 bytes.
std::string MD5Hash(std::string_view text);
