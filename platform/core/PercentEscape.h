#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Percent-escaping of UTF-8 texts, byte by byte, with upper-case hexadecimal digits.

// A name or value in a form body: everything but letters, digits and "-_*'," is escaped, so
// ":/.?&=;+!@$()~", "%", the space (as %20) and all non-ASCII bytes are.
std::string escapeFormComponent(std::string_view text);
// A text put into a URL as one component: everything but letters, digits and "-._~" is escaped.
std::string escapeUrlComponent(std::string_view text);
// A whole URL: only what may never stand in a URL is escaped (blanks, control characters, non-ASCII
// bytes, '"<>\^`{|}' and a "%" that starts no escape); delimiters and existing escapes are kept.
std::string escapeUrl(std::string_view text);

// Replaces every escape by its byte; nothing when an escape is malformed ("%zz", a trailing "%4") or
// the bytes are not UTF-8. "+" stays "+".
std::optional<std::string> percentDecode(std::string_view text);
// The same for bytes that need not be text (a data: address's picture).
std::optional<std::string> percentDecodeBytes(std::string_view text);
// A component of a form body as servers read it: "+" is a space, then as percentDecode.
std::optional<std::string> decodeFormComponent(std::string_view text);

}  // namespace platform
