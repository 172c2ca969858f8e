/*
 * Turns Base64 text into bytes and back through the platform codec, keeping absent text distinct
 * from empty text.
 */
#include "ui/DataCategory.h"

#include "platform/core/Base64.h"

std::optional<platform::Bytes> dataWithBase64EncodedString(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return platform::base64DecodeTolerant(*text);
}

std::string base64EncodingWithLineLength(const platform::Bytes& data, std::size_t lineLength) {
    return platform::base64Encode(data, lineLength);
}
