#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Image;
}

// The app's text conveniences. Locations and indexes count UTF-16 units, as the phone does; a character
// outside the basic plane (two units) is always given whole, never half of it.

// Where the first occurrence of `sought` starts; -1 when it does not occur or is empty.
long indexOf(std::string_view text, std::string_view sought);
// The one character at the start, at the end, or at an index; nothing for an empty text or an index
// outside it.
std::optional<std::string> getFirstChar(std::string_view text);
std::optional<std::string> getLastChar(std::string_view text);
std::optional<std::string> getSubStringAtIndex(std::string_view text, long index);
// Without leading and trailing white space and line breaks.
std::string trimValue(std::string_view text);
// The package image the text names; null when there is none.
std::shared_ptr<const platform::Image> imageValue(std::string_view name);
// The URL made from the text after percent-escaping what may not stand in a URL (UTF-8); nothing
// when no URL can be made (an empty text).
std::optional<std::string> urlValue(std::string_view text);
// 32 lower-case hex digits of the MD5 of the text's UTF-8 bytes.
std::string MD5Hash(std::string_view text);
