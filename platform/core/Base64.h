#pragma once
#include "platform/core/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// Standard Base64 (A-Z a-z 0-9 + /, "=" padding). With a line length, a line feed follows every
// group of four characters that brings the line to that length or past it; 0 writes one line.
std::string base64Encode(std::span<const std::uint8_t> bytes, std::size_t lineLength = 0);

// Canonical Base64 only: no white space, padding to a multiple of four, unused bits zero.
std::optional<Bytes> base64Decode(std::string_view text);

// What pictures sent as Base64 text are decoded with, and it never fails: characters outside the
// alphabet (line breaks, blanks) are skipped and the first "=" ends the data; a last group left open
// without "=" and a lone sextet before "=" give no bytes, and text that is not ASCII decodes to nothing.
Bytes base64DecodeTolerant(std::string_view text);

}  // namespace platform
