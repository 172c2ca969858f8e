// Base64 arrives from the server (pictures) and from stored items: decoding any text must not crash,
// both decoders must agree on canonical text, and encoding must always decode back.
#include "platform/core/Base64.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

namespace {

void require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const std::string encoded = platform::base64Encode(bytes);
    const auto decoded = platform::base64Decode(encoded);
    require(decoded && std::equal(decoded->begin(), decoded->end(), bytes.begin(), bytes.end()));
    require(platform::base64DecodeTolerant(encoded) == *decoded);
    require(platform::base64DecodeTolerant(platform::base64Encode(bytes, 76)) == *decoded);

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const platform::Bytes tolerant = platform::base64DecodeTolerant(text);
    if (const auto strict = platform::base64Decode(text)) {
        require(platform::base64Encode(*strict) == text);
        require(tolerant == *strict);
    }
    return 0;
}
