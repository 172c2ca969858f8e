#pragma once
#include "platform/core/Bytes.h"

#include <cstddef>
#include <optional>
#include <string>

// Bytes of Base64 text as the server sends pictures (captcha, towing photos): characters outside the
// alphabet are skipped and "=" ends the data. A missing text gives no data.
std::optional<platform::Bytes> dataWithBase64EncodedString(const std::optional<std::string>& text);
// Base64 text of the bytes, with a line feed after each line of `lineLength` characters (0: one line).
std::string base64EncodingWithLineLength(const platform::Bytes& data, std::size_t lineLength);
